/*
 * Pick-ups settle their content when they are placed, not when they are taken: AfterSetCube draws
 * it and shows it as picture and count, and InteractWithPlayer hands those same stored values to
 * the run before destroying the cube. The save floor draws nothing and only posts a message.
 * Without a run nothing is handed over, but the cube still goes.
 */
#include "board/kinds/PickUpCubes.h"

#include <algorithm>

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/DungeonData.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/TextFormat.h"
#include "platform/UiNode.h"

namespace Vostrel {

namespace {
// The picture a pick-up chooses for itself when it is placed.
void ShowSprite(Cube& cube, const std::string& key) {
    // A cube is itself a SpriteRenderer, so it carries the picture when no main renderer is set.
    SpriteRenderer* main = cube._CubeTool._MainSpriteRendr != nullptr
                               ? cube._CubeTool._MainSpriteRendr
                               : static_cast<SpriteRenderer*>(&cube);
    main->Sprite = key;
}

IBoardRun* Run(const Cube& cube) {
    const BoardContext* board = cube.Board();
    return board != nullptr ? board->_Run : nullptr;
}

// Without a board or a dungeon the struct's default values stand in, so callers need no null
// check.
Chest_EtcContents Contents(const Cube& cube) {
    const BoardContext* board = cube.Board();
    const DungeonScriptableObj* dungeon = board != nullptr ? board->_NowDungeonScObj : nullptr;
    return dungeon != nullptr ? dungeon->_Chest_EtcContents : Chest_EtcContents{};
}

// The count of a pick-up: a world-space text that rides on the cube.
UINode* CountText(Cube& cube) {
    // Made once, in the pick-up's constructor; AfterSetCube later only rewrites its text.
    UINode& node = cube.AddChild<UINode>("CountTex", RectTransform::Fixed({90.0f, 60.0f}));
    node.SetLocalPosition({0.28f, -0.3f, -0.1f});
    Text& text = node.AddText();
    text.FontSize = 40.0f;
    text.Alignment = TextAlignment::MiddleRight;
    text.WordWrap = false;
    return &node;
}
}  // namespace

// ----- game item

Cube_GameItem::Cube_GameItem() : Cube("Cube_GameItem"), _Tex(CountText(*this)) {}

void Cube_GameItem::AfterSetCube() {
    // Both draws come from one stream, index before number, so swapping them or adding one changes
    // what the later draws give.
    Random& random = GameRandom();
    index = random.Range(0, 4);
    ShowSprite(*this, "gameitem_" + std::to_string(index));
    const Chest_EtcContents contents = Contents(*this);
    number = random.Range(contents.MinGameItemNum, contents.MaxGameItmeNum);
    _Tex->GetText()->Value = Util::Format("x{0}", number);
}

void Cube_GameItem::InteractWithPlayer(int, bool) {
    if (IBoardRun* run = Run(*this)) {
        run->EarnGameItem(index, number, Position());
    }
    DestroyCube();
}

// ----- scroll

Cube_Scroll::Cube_Scroll() : Cube("Cube_Scroll"), _Tex(CountText(*this)) {}

void Cube_Scroll::AfterSetCube() {
    Random& random = GameRandom();
    index = random.Range(0, 4);
    ShowSprite(*this, "material_" + std::to_string(index));
    const Chest_EtcContents contents = Contents(*this);
    number = random.Range(contents.MinScrollNum, contents.MaxScrollNum);
    _Tex->GetText()->Value = Util::Format("x{0}", number);
}

void Cube_Scroll::InteractWithPlayer(int, bool) {
    if (IBoardRun* run = Run(*this)) {
        run->EarnScroll(index, number, Position());
    }
    DestroyCube();
}

// ----- equipment

void Cube_Equipment::AfterSetCube() {
    Random& random = GameRandom();
    // Qualified because the member EquipmentData hides the type of the same name inside this
    // class.
    Vostrel::EquipmentData data;
    data._Level = 1;
    data._type = random.Range(0, 4);
    const Chest_EtcContents contents = Contents(*this);
    int total = 0;
    for (const EQUIPMENTRAREWITHPERCENT& entry : contents.EquipmentRareWithPerentLists) {
        total += entry.PERCENT;
    }
    // Weighted draw over the listed rarities, whose percents need not add up to 100. With 70, 25
    // and 5, an r of 72 passes the first (70) and stops at the second (95). An entry of 0 percent
    // is not picked, and with an empty list _rare keeps its initial value.
    const int r = random.Range(0, total);
    int running = 0;
    for (const EQUIPMENTRAREWITHPERCENT& entry : contents.EquipmentRareWithPerentLists) {
        running += entry.PERCENT;
        if (running > r) {
            data._rare = static_cast<int>(entry._EQUIPMENTRARE);
            break;
        }
    }
    data._equipmentindex = random.Range(0, 4);
    EquipmentData = data;
    // Type 2 with index 3 gives "equipment_2_3"; the rarity has no part in the picture's key.
    EquipmentTool =
        "equipment_" + std::to_string(data._type) + "_" + std::to_string(data._equipmentindex);
    ShowSprite(*this, EquipmentTool);
}

void Cube_Equipment::InteractWithPlayer(int, bool) {
    if (IBoardRun* run = Run(*this)) {
        run->GetEquipment(EquipmentData, Position());
    }
    DestroyCube();
}

// ----- relic

void Cube_Relic::AfterSetCube() {
    IBoardRun* run = Run(*this);
    const auto list =
        run != nullptr ? run->GetRelicScObjs() : std::vector<const RelicScriptableObject*>{};
    // Drawn even when the list is empty; the index is then not used.
    index = GameRandom().Range(0, static_cast<int>(list.size()));
    // With every relic at its cap there is nothing to show: the pick-up is then empty.
    ChosenRelic = list.empty() ? nullptr : list[static_cast<std::size_t>(index)];
    // A chosen relic implies a run, since without one the list is empty, so run is not checked
    // again here.
    ShowSprite(*this, ChosenRelic != nullptr ? run->GetRelicFace(*ChosenRelic).Sprite
                                             : std::string("relic_empty"));
}

void Cube_Relic::InteractWithPlayer(int, bool) {
    // An empty pick-up gives nothing but is still cleared away.
    if (ChosenRelic != nullptr) {
        if (IBoardRun* run = Run(*this)) {
            run->GetRelic(ChosenRelic);
        }
    }
    DestroyCube();
}

// ----- save floor

void Cube_SaveFloor::InteractWithPlayer(int, bool) {
    if (IBoardRun* run = Run(*this)) {
        // The message names the floor after the current one: on floor 49 it says 50.
        run->SetInGameLog("BreakThroughFloor", {Util::FormatArg(run->GetFloor() + 1)}, 2.0f);
    }
    DestroyCube();
}

}  // namespace Vostrel

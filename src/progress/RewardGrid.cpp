/*
 * Shows a reward as a grid of cells that pop in one after another. Build creates a hidden cell for
 * each counted kind, and equipment uses displays that are made on demand and reused. Set clears
 * the previous reveal, loads the counts and starts CoReveal, which shows cells through Pop and
 * finally runs the callback. Layout places whatever is active, so a cell must be switched on
 * before it is laid out.
 */
#include "progress/RewardGrid.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/UiTween.h"
#include "progress/EquipmentTool.h"

namespace Vostrel {

RewardGridElement::RewardGridElement(std::string name, std::string iconSprite)
    : UINode(std::move(name),
             RectTransform::Fixed({RewardGrid::kCellSize, RewardGrid::kCellSize})) {
    _IconImg = &AddNode("_IconImg", RectTransform::Stretch(16.0f));
    Image& icon = _IconImg->AddImage();
    icon.Sprite = std::move(iconSprite);
    icon.PreserveAspect = true;
    // The icon lets taps pass through, as counted cells have nothing to tap.
    icon.RaycastTarget = false;
    _NumberTex = &AddNode("_NumberTex", RectTransform::Fixed({RewardGrid::kCellSize, 56.0f},
                                                             {0.0f, 20.0f}, {0.5f, 0.0f}));
    Text& text = _NumberTex->AddText();
    text.FontSize = 40.0f;
    text.Alignment = TextAlignment::MiddleRight;
}

void RewardGridElement::SetCount(int count) {
    // Only marks the cell; CoReveal reads the mark and does the showing. At 0 or below the old
    // text stays, unseen because the cell is skipped.
    canactive = count > 0;
    if (canactive) {
        _NumberTex->GetText()->Value = "x" + std::to_string(count);
    }
}

RewardGrid::RewardGrid(std::string name)
    : RewardGrid(std::move(name), RectTransform::Fixed({1000.0f, 820.0f})) {}

RewardGrid::RewardGrid(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    Build();
}

void RewardGrid::Build() {
    // The order of these calls is the order in AllRewardGridElement, and so the order in which
    // cells appear and are laid out.
    auto make = [this](const char* name, const char* sprite) {
        auto& element = AddChild<RewardGridElement>(name, sprite);
        element.SetActive(false);
        AllRewardGridElement.push_back(&element);
        return &element;
    };
    Gold = make("Gold", "Reward_Gold");
    Dia = make("Dia", "Reward_Dia");
    NormalChestKey = make("NormalChestKey", "Reward_NormalChestKey");
    RareChestKey = make("RareChestKey", "Reward_RareChestKey");
    FreeRevival = make("FreeRevival", "Reward_FreeRevival");
    const std::array<const char*, 4> scrollNames{"Scroll_Weapon", "Scroll_Shield",
                                                 "Scroll_Accessory", "Scroll_Marble"};
    const std::array<const char*, 4> itemNames{"GameItem_MaxHp", "GameItem_GodsFavor",
                                               "GameItem_FirstCombo", "GameItem_Teleport"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The temporary string lives until the call ends, and the element takes the name as its
        // own std::string, so no pointer to it is kept.
        Scroll[i] = make(scrollNames[i], (std::string("Reward_") + scrollNames[i]).c_str());
    }
    for (std::size_t i = 0; i < 4; ++i) {
        GameItem[i] = make(itemNames[i], (std::string("Reward_") + itemNames[i]).c_str());
    }
}

bool RewardGrid::Set(const GameReward& reward, std::function<void()> callback) {
    // The old reveal is stopped before its cells are hidden, or it could switch some back on. Its
    // callback is dropped with it.
    StopRoutine(reveal_);
    reveal_ = {};
    for (RewardGridElement* element : AllRewardGridElement) {
        // A scale tween left from the last reveal would otherwise go on changing a cell that is
        // about to be reused.
        element->KillTweens();
        element->SetActive(false);
    }
    for (EquipmentTool* display : EquipmentToolList) {
        display->KillTweens();
        display->SetActive(false);
    }

    // The counts must be in place before the routine starts, because it picks its cells by
    // canactive.
    Gold->SetCount(reward.Gold);
    Dia->SetCount(reward.Dia);
    NormalChestKey->SetCount(reward.NormalChestKey);
    RareChestKey->SetCount(reward.RareChestKey);
    FreeRevival->SetCount(reward.FreeRevival);
    for (std::size_t i = 0; i < 4; ++i) {
        Scroll[i]->SetCount(reward.Scroll[i]);
        GameItem[i]->SetCount(reward.GameItem[i]);
    }

    // On this path the old reward is already cleared, the cells stay hidden and the callback is
    // not run.
    if (!ActiveInHierarchy()) {
        Log::Error("RewardGrid: cannot reveal a reward while the grid is switched off");
        return false;
    }
    reveal_ = StartRoutine(CoReveal(reward, std::move(callback)));
    return static_cast<bool>(reveal_);
}

void RewardGrid::Pop(UINode& node) {
    node.SetActive(true);
    // Runs after the node is switched on, so that it gets a place; the cells already shown in its
    // row move over to keep the row centred.
    Layout();
    node.SetLocalScale(kRevealScale);
    TweenScale(node, 1.0f, kSettleSeconds);
}

// Both arguments are taken by value because the routine outlives the call to Set, whose reward
// reference may no longer be valid after the first wait.
Routine RewardGrid::CoReveal(GameReward reward, std::function<void()> callback) {
    for (RewardGridElement* element : AllRewardGridElement) {
        if (!element->canactive) {
            continue;
        }
        Pop(*element);
        OnPlaySfx.Raise(SetRewardClip);
        co_await Wait(kStepSeconds);
    }
    for (const EquipmentData& item : reward.EquipmentDataList) {
        // The display counts as free until Pop switches it on, so Pop must come before the next
        // TakeDisplay or the same one would be handed out twice.
        EquipmentTool& display = TakeDisplay();
        display.Set(item, false, false, false);
        // Tappable only where someone describes the item; the frame then takes the tap, so a
        // finger anywhere on the picture reaches it.
        const bool tappable = !OnEquipmentTapped.Empty();
        display._Button->Interactable = tappable;
        display._ToolImg->GetImage()->RaycastTarget = tappable;
        Pop(display);
        co_await Wait(kStepSeconds);
    }
    // An empty reward also gets here, so its callback runs after this wait alone.
    co_await Wait(kEndSeconds);
    if (callback) {
        callback();
    }
}

EquipmentTool& RewardGrid::TakeDisplay() {
    // Set hides all displays, so a new reward reuses them from the front, and more are made only
    // when it has more equipment than any before it.
    for (EquipmentTool* display : EquipmentToolList) {
        if (!display->ActiveSelf()) {
            return *display;
        }
    }
    auto& made =
        AddChild<EquipmentTool>("EquipmentTool_" + std::to_string(EquipmentToolList.size()));
    made.SetSizeDelta({kCellSize, kCellSize});
    // Added once, when the display is made. It reads _data at the moment of the tap, so a reused
    // display reports the item it shows now.
    made._Button->AddListener([this, &made] { OnEquipmentTapped.Raise(made._data); });
    made.SetActive(false);
    EquipmentToolList.push_back(&made);
    return made;
}

void RewardGrid::Layout() {
    std::vector<UINode*> shown;
    for (RewardGridElement* element : AllRewardGridElement) {
        if (element->ActiveSelf()) {
            shown.push_back(element);
        }
    }
    for (EquipmentTool* display : EquipmentToolList) {
        if (display->ActiveSelf()) {
            shown.push_back(display);
        }
    }
    const float pitch = kCellSize + kSpacing;
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        // The last row may be shorter: with 4 columns and 6 cells, row 1 holds 2.
        const int inRow = std::min(kColumns, count - row * kColumns);
        // Centres the row on x = 0: three cells sit at -1, 0 and 1 pitch, two at -0.5 and 0.5.
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * pitch;
        // Measured down from the top edge: row 0 lies half a cell below it, and each further row
        // one pitch lower.
        const float y = -(static_cast<float>(row) * pitch + kCellSize * 0.5f);
        UINode& node = *shown[static_cast<std::size_t>(i)];
        // Anchored to the top centre of the grid, which is the origin the x and y above are worked
        // out from.
        node.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        node.SetAnchoredPosition({x, y});
    }
}

}  // namespace Vostrel

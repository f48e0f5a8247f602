/*
 * Shows the player's loadout, totals, scrolls and remaining equipment, and opens the windows that
 * change them. The saved data is the single source: SetAll and SetIngredient redraw from it, and
 * the pane itself stores little more than the sort type. Items are named throughout by their index
 * in the owned list, which ties together the loadout slots, the grid and the click handler. A
 * press marks the item as seen, updates the badge and hands the index to the selection window;
 * UnSet marks the whole list as seen.
 */
#include "shell/menu/MainElement_Equipment.h"

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "platform/TextFormat.h"
#include "progress/EquipmentTool.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "shell/menu/EquipmentPager.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/SelectEquipmentPopUp.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kFrameSize = 112.0f;
// Brings a tool of EquipmentTool::kSize to 112 units; the frame behind it is 120, which leaves a
// border of 4 on each side.
constexpr float kFrameScale = kFrameSize / EquipmentTool::kSize;
constexpr float kFrameColumn = 236.0f;
constexpr std::array<float, 3> kFrameRows{432.0f, 312.0f, 192.0f};
// Frames by loadout slot: weapon and shield on top, then the accessories, then the marbles.
constexpr std::array<int, 6> kSlotType{0, 1, 2, 2, 3, 3};

// Points into the live data, so it is meant for use within one call: a change to the list may move
// the records. Null without a data manager.
const std::vector<EquipmentData>* Owned() {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? &data->GameData._BasicData.EquipmentDataList : nullptr;
}

}  // namespace

IngredientTool::IngredientTool(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    _IconImg = &MenuParts::Picture(*this, "Icon", {48.0f, 48.0f}, {-42.0f, 0.0f}, "");
    _NumberTex = &MenuParts::Plain(*this, "NumberTex", {100.0f, 44.0f}, {28.0f, 0.0f}, 30.0f, "",
                                   TextAlignment::MiddleLeft, MenuParts::kGold);
}

MainElement_Equipment::MainElement_Equipment(std::string name)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})) {
    // The character on a stage between the two columns of loadout frames.
    UINode& stage = MenuParts::Panel(*this, "Stage", {660.0f, 380.0f}, {0.0f, 312.0f});
    stage.GetImage()->Color = Color(0.55f, 0.50f, 0.62f, 1.0f);
    // The stage is a backdrop and must not take presses.
    stage.GetImage()->RaycastTarget = false;
    _CostumeImg =
        &MenuParts::Picture(stage, "_CostumeImg", {160.0f, 320.0f}, {0.0f, 0.0f}, "costume_0");
    _CostumeImg->GetImage()->PreserveAspect = true;
    // Under the character, between the frames: the way to its wardrobe.
    UINode& costume = MenuParts::Button(stage, "CostumeButton", {220.0f, 68.0f}, {0.0f, -144.0f},
                                        MenuParts::kBlueButton, [this] { Buttton_Costume(); });
    MenuParts::Picture(costume, "Icon", {44.0f, 44.0f}, {-78.0f, 2.0f}, "icon_hanger");
    MenuParts::Label(costume, "Label", {150.0f, 56.0f}, {22.0f, 2.0f}, 28.0f, "Costume_Button");
    // Six slots share four kinds: slot 4 maps through kSlotType to 3 and so gets the marble icon.
    for (int slot = 0; slot < 6; ++slot) {
        const Vector2 at = FramePosition(slot);
        UINode& frame = MenuParts::Picture(*this, "Frame", {kFrameSize + 8.0f, kFrameSize + 8.0f},
                                           at, MenuParts::kPanel);
        // The empty frame shows the kind it takes, dimmed.
        MenuParts::Picture(
            frame, "Kind", {56.0f, 56.0f}, {0.0f, 0.0f},
            std::string("icon_equip_") +
                std::array{
                    "weapon", "shield", "accessory",
                    "marble"}[static_cast<std::size_t>(kSlotType[static_cast<std::size_t>(slot)])],
            Color(1.0f, 1.0f, 1.0f, 0.3f));
        // The tool has the frame's position and is added after it, so an equipped item covers the
        // dimmed kind icon; while the tool is hidden the icon shows.
        EquipmentTool& tool = AddChild<EquipmentTool>("NowEquipped_" + std::to_string(slot));
        tool.SetAnchoredPosition(at);
        tool.SetLocalScale(kFrameScale);
        tool.SetActive(false);
        _NowEquippedTool[static_cast<std::size_t>(slot)] = &tool;
    }

    // Hit points and attack of the loadout.
    MenuParts::Picture(*this, "HeartIcon", {48.0f, 48.0f}, {-250.0f, 88.0f}, "icon_heart");
    _HeartTex = &MenuParts::Plain(*this, "_HeartTex", {220.0f, 50.0f}, {-106.0f, 88.0f}, 36.0f, "0",
                                  TextAlignment::MiddleLeft);
    MenuParts::Picture(*this, "AttackIcon", {48.0f, 48.0f}, {50.0f, 88.0f}, "icon_equip_weapon");
    _AttackTex = &MenuParts::Plain(*this, "_AttackTex", {220.0f, 50.0f}, {194.0f, 88.0f}, 36.0f,
                                   "0", TextAlignment::MiddleLeft);

    // The scrolls owned, one counter per kind that has any.
    _EquipmentIngredientLineObj = &AddNode("_EquipmentIngredientLineObj",
                                           RectTransform::Fixed({680.0f, 56.0f}, {0.0f, 32.0f}));
    // The counters stand 170 apart and centred on the line: x is -255, -85, 85 and 255.
    for (int kind = 0; kind < 4; ++kind) {
        auto& counter = _EquipmentIngredientLineObj->AddChild<IngredientTool>(
            "IngredientTool_" + std::to_string(kind),
            RectTransform::Fixed({160.0f, 56.0f},
                                 {-255.0f + 170.0f * static_cast<float>(kind), 0.0f}));
        _IngredientToolElementList.push_back(&counter);
    }

    UINode& sort = MenuParts::Button(
        *this, "SortButton", {300.0f, 76.0f}, {-170.0f, -26.0f}, MenuParts::kBlueButton,
        [this] { Button_ToggleSort(); }, "Main_Equipment_SortbyGetted", 28.0f);
    _ToggleSortLocalizingTex = MenuParts::ButtonLabel(sort);
    MenuParts::Button(
        *this, "MergeButton", {300.0f, 76.0f}, {170.0f, -26.0f}, MenuParts::kGoldButton,
        [this] { Button_MergeEqupment(); }, "Main_Equipment_Merge", 30.0f);

    _EquipmentGrid = &AddChild<EquipmentPager>("_EquipmentGrid");
    _EquipmentGrid->SetAnchoredPosition({0.0f, -290.0f});
    // Grid and frames share one handler, since both give indexes into the owned list.
    _EquipmentGrid->OnClick = [this](int index) { Button_EquipmentClick(index); };
    _EmptyTex =
        &MenuParts::Label(*this, "_EmptyTex", {560.0f, 160.0f}, {0.0f, -260.0f}, 30.0f,
                          "Main_Equipment_Empty", TextAlignment::MiddleCenter, MenuParts::kDimText);
}

Vector2 MainElement_Equipment::FramePosition(int slot) const {
    // Left column: weapon, first accessory, first marble; right: shield and the second ones.
    const bool right = slot == 1 || slot == 3 || slot == 5;
    // Slot 3 gives the right column and row 1, so (236, 312); slot 4 gives the left column and row
    // 2, so (-236, 192).
    const int row = slot < 2 ? 0 : (slot < 4 ? 1 : 2);
    return {right ? kFrameColumn : -kFrameColumn, kFrameRows[static_cast<std::size_t>(row)]};
}

void MainElement_Equipment::Set() {
    SetAll();
    SetIngredient();
}

void MainElement_Equipment::UnSet() {
    // Leaving the pane counts as having looked at everything in it.
    if (GameDataManager* data = GameDataManager::Instance()) {
        bool changed = false;
        for (EquipmentData& record : data->GameData._BasicData.EquipmentDataList) {
            // The flag is noted before it is cleared; the other way round, changed would stay
            // false and nothing would be saved.
            changed = changed || record.IfNew;
            record.IfNew = false;
        }
        if (changed) {
            data->SaveBasicData();
        }
    }
    // Runs after the flags are cleared, so that IfHasNew already counts the new state when the
    // badge is worked out.
    UpdateBadge();
}

// Redraws the pane but leaves the badge alone; after a change to the equipment itself,
// EquipmentChange does both.
void MainElement_Equipment::Refresh() {
    SetAll();
    SetIngredient();
}

int MainElement_Equipment::IfHasUpgrade() {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? EquipmentInventory::CountUpgradableEquipped(*data) : 0;
}

int MainElement_Equipment::IfHasNew() {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? EquipmentInventory::CountNew(*data) : 0;
}

// Covers costume, totals, frames, grid and sort label, but not the scrolls: where scroll counts
// may have changed, SetIngredient has to be called as well.
void MainElement_Equipment::SetAll() {
    CostumeChange();
    _HeartTex->GetText()->Value = Util::GeneralUtil::GoldString(GameConstProperty::GetHeart());
    _AttackTex->GetText()->Value = Util::GeneralUtil::GoldString(GameConstProperty::GetAttack());
    SetEquipment();
    if (_ToggleSortLocalizingTex != nullptr) {
        _LocalizationTexExtension::SetTex(*_ToggleSortLocalizingTex,
                                          EquipmentInventory::SortLabelKey(_EquipmentSortType));
    }
}

void MainElement_Equipment::EquipmentChange() {
    SetAll();
    SetIngredient();
    UpdateBadge();
}

void MainElement_Equipment::CostumeChange() {
    const GameDataManager* data = GameDataManager::Instance();
    const AssetContainer* assets = AssetContainer::Instance();
    if (data != nullptr && assets != nullptr) {
        const std::string sprite = assets->WornCostumeSprite(data->GameData._BasicData.NowCostume);
        // An empty answer keeps the picture already shown instead of blanking the character.
        if (!sprite.empty()) {
            _CostumeImg->GetImage()->Sprite = sprite;
        }
    }
}

void MainElement_Equipment::Buttton_Costume() {
    SoundManager::Button();
    Main_PopUpManagement::Toggle(MAINPOPUPTYPE::COSTUME);
}

void MainElement_Equipment::SetIngredient() {
    const GameDataManager* data = GameDataManager::Instance();
    const AssetContainer* assets = AssetContainer::Instance();
    for (int kind = 0; kind < static_cast<int>(_IngredientToolElementList.size()); ++kind) {
        IngredientTool& counter = *_IngredientToolElementList[static_cast<std::size_t>(kind)];
        const int owned = data != nullptr ? EquipmentInventory::ScrollsOwned(*data, kind) : 0;
        // A hidden counter leaves a gap, since the others have fixed positions and do not close
        // up.
        counter.SetActive(owned > 0);
        counter._NumberTex->GetText()->Value = "x" + Util::GeneralUtil::GoldString(owned);
        if (assets != nullptr) {
            counter._IconImg->GetImage()->Sprite = assets->GetEquipmentMaterialSprite(kind);
        }
    }
}

void MainElement_Equipment::SetEquipment() {
    const std::vector<EquipmentData>* owned = Owned();
    const GameDataManager* data = GameDataManager::Instance();
    if (owned == nullptr || data == nullptr) {
        return;
    }
    const auto& loadout = data->GameData._BasicData.NowEquipmentArray;
    // The equipped items sit in their frames, with the upgrade mark when one is affordable.
    for (int slot = 0; slot < 6; ++slot) {
        EquipmentTool& tool = *_NowEquippedTool[static_cast<std::size_t>(slot)];
        const int index = loadout[static_cast<std::size_t>(slot)];
        // An index below 0 or past the end of the list means an empty frame: the tool is hidden
        // and its old contents are left untouched.
        const bool shown = index >= 0 && static_cast<std::size_t>(index) < owned->size();
        tool.SetActive(shown);
        if (!shown) {
            continue;
        }
        tool.Set((*owned)[static_cast<std::size_t>(index)], true, true, true);
        // SetListener and not AddListener: this runs on each redraw, and a press must open the
        // record now in the slot, without handlers from earlier redraws answering too.
        tool._Button->SetListener([this, index] { Button_EquipmentClick(index); });
    }
    // The grid holds the rest, in the order of the sort.
    std::vector<int> order;
    // Equipped records are left out, but the indexes remain those of the whole list. With a sort
    // order of 4, 2, 0, 1, 3 and records 2 and 0 equipped, the grid gets 4, 1, 3.
    for (const int index : EquipmentInventory::SortOrder(*owned, _EquipmentSortType)) {
        if (EquipmentInventory::EquippedSlot(data->GameData._BasicData, index) < 0) {
            order.push_back(index);
        }
    }
    // The whole list is passed because the order refers to it; the empty decorate leaves the
    // pager's default look.
    _EquipmentGrid->Show(*owned, order, {});
    _EmptyTex->SetActive(order.empty());
}

void MainElement_Equipment::UpdateBadge() {
    if (MainManager* menu = MainManager::Instance()) {
        menu->UpdateSomeThingNew(static_cast<int>(MAINELEMENTENUM::EQUIPMENT));
    }
}

void MainElement_Equipment::Button_EquipmentClick(int index) {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    // Checked against the list as it is now, because a listener holds the index from the time it
    // was made.
    if (data == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= data->GameData._BasicData.EquipmentDataList.size()) {
        return;
    }
    data->CheckEquipment(index);
    // The marks are hidden directly, which spares a new layout of the grid. The tool can be null,
    // since an equipped record may never have had a picture there.
    if (EquipmentTool* tool = _EquipmentGrid->Tool(index)) {
        tool->_NewImg->SetActive(false);
    }
    const auto& loadout = data->GameData._BasicData.NowEquipmentArray;
    for (std::size_t slot = 0; slot < loadout.size(); ++slot) {
        if (loadout[slot] == index) {
            _NowEquippedTool[slot]->_NewImg->SetActive(false);
        }
    }
    UpdateBadge();
    Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    if (popUps == nullptr || _SelectEquipmentPopUp == nullptr) {
        return;
    }
    // DynamicPopUp also serves to close a window, as in the Back button of the game item window,
    // so it is called only when this one is not open. Pressing another item then just gives the
    // open window a new index.
    if (!popUps->PopUpIsOpened(MAINPOPUPTYPE::SELECTEQUIPMENT)) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::SELECTEQUIPMENT);
    }
    _SelectEquipmentPopUp->Set(index);
}

void MainElement_Equipment::Button_ToggleSort() {
    SoundManager::Button();
    _EquipmentSortType = EquipmentInventory::NextSort(_EquipmentSortType);
    // The page is kept, so pictures that remain on it slide to their new cells.
    SetAll();
}

void MainElement_Equipment::Button_MergeEqupment() {
    SoundManager::Button();
    // Treats the move to the merge window like leaving the pane: the new marks in the data and the
    // badge are settled before it opens.
    UnSet();
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::MERGEEQUIPMENT);
    }
}

}  // namespace Vostrel

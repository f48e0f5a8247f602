/*
 * Builds and runs two windows around one owned item: the first shows it and lets the player equip
 * or upgrade it, the second asks which of two equipped items it should replace. Both work from an
 * index into the owned list, given through Set. The first keeps a copy of the record and draws
 * from it, so it has to be set again after an upgrade. Changes go through EquipmentInventory,
 * which works on the game data, and the equipment pane is then redrawn. If a slot must be chosen,
 * the first window closes and hands its index to the second.
 */
#include "shell/menu/SelectEquipmentPopUp.h"

#include "framework/AssetContainer.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/TextLogger.h"
#include "items/EquipmentScriptableObj.h"
#include "items/EquipmentTexts.h"
#include "platform/Audio.h"
#include "platform/UiTween.h"
#include "progress/EquipmentInventory.h"
#include "progress/EquipmentTool.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralUtil.h"
#include "shell/menu/MainElement_Equipment.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr Color kShort{1.0f, 0.45f, 0.40f, 1.0f};
// Indexed by the item's _type, so the order of the keys matters. SetMain checks that the type is 0
// to 3 before it reads from here.
constexpr std::array<const char*, 4> kScrollHasKeys{"WeaponScrollHas", "ShieldScrollHas",
                                                    "AccessoryScrollHas", "MarbleScrooHas"};

// The one call both opens and closes: the item window uses it to bring up the replace window, and
// the replace window's own buttons use it to go away.
void Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

}  // namespace

SelectEquipmentPopUp::SelectEquipmentPopUp()
    : PopUp("SelectEquipmentPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    panel_ = &MenuParts::Window(*this, {640.0f, 1000.0f});
    UINode& panel = *panel_;
    _NameTex = &MenuParts::Label(panel, "_NameTex", {560.0f, 64.0f}, {0.0f, 420.0f}, 44.0f, "",
                                 TextAlignment::MiddleCenter, MenuParts::kGold);
    _EquipmentTool = &panel.AddChild<EquipmentTool>("_EquipmentTool");
    _EquipmentTool->SetAnchoredPosition({-170.0f, 250.0f});
    // The big picture only shows; its own button would take the keyboard's focus.
    _EquipmentTool->RemoveButton();
    // Cleared together with the button, so the tool keeps no pointer to one it no longer has.
    _EquipmentTool->_Button = nullptr;
    _RareTex = &MenuParts::Plain(panel, "_RareTex", {320.0f, 52.0f}, {110.0f, 310.0f}, 36.0f, "",
                                 TextAlignment::MiddleLeft);
    _LvTex = &MenuParts::Plain(panel, "_LvTex", {320.0f, 52.0f}, {110.0f, 250.0f}, 36.0f, "",
                               TextAlignment::MiddleLeft);
    _IntroduceTex = &MenuParts::Label(panel, "_IntroduceTex", {580.0f, 96.0f}, {0.0f, 92.0f}, 26.0f,
                                      "", TextAlignment::MiddleCenter, MenuParts::kDimText);
    UINode& statBack =
        MenuParts::Picture(panel, "StatBack", {590.0f, 210.0f}, {0.0f, -70.0f}, MenuParts::kPanel);
    _StatTex = &MenuParts::Plain(statBack, "_StatTex", {560.0f, 190.0f}, {0.0f, 0.0f}, 28.0f, "",
                                 TextAlignment::MiddleLeft);

    _UpgradeMaterialimg =
        &MenuParts::Picture(panel, "_UpgradeMaterialimg", {56.0f, 56.0f}, {-250.0f, -212.0f}, "");
    _UpgradeMaterialNumberTex =
        &MenuParts::Plain(panel, "_UpgradeMaterialNumberTex", {100.0f, 48.0f}, {-168.0f, -212.0f},
                          32.0f, "", TextAlignment::MiddleLeft);
    _UpgradeMaterialDetailTex =
        &MenuParts::Label(panel, "_UpgradeMaterialDetailTex", {380.0f, 48.0f}, {90.0f, -212.0f},
                          26.0f, "", TextAlignment::MiddleRight);

    _EquipToggleBtn = &MenuParts::Button(
        panel, "_EquipToggleBtn", {260.0f, 100.0f}, {-148.0f, -320.0f}, MenuParts::kBlueButton,
        [this] { Button_EquipToggle(); }, "Equip", 36.0f);
    _EquipToggleBtn->GetButton()->FocusFirst = true;
    _EquipToggleTex = MenuParts::ButtonLabel(*_EquipToggleBtn);

    // Made without a caption, since it carries its own label in the upper half and the gold icon
    // with the price below. _MaxLevelTex has the same size and place, and SetUpgrade shows just
    // one of the two.
    _UpgradeBtn = &MenuParts::Button(panel, "_UpgradeBtn", {260.0f, 100.0f}, {148.0f, -320.0f},
                                     CanUpgradeSprite, [this] { Button_Upgrade(); });
    MenuParts::Label(*_UpgradeBtn, "Label", {230.0f, 44.0f}, {0.0f, 20.0f}, 30.0f,
                     "Equipment_Upgrade");
    MenuParts::Picture(*_UpgradeBtn, "GoldIcon", {34.0f, 34.0f}, {-74.0f, -22.0f}, "icon_gold");
    _UpgradePriceTex = &MenuParts::Plain(*_UpgradeBtn, "_UpgradePriceTex", {150.0f, 40.0f},
                                         {24.0f, -22.0f}, 28.0f, "", TextAlignment::MiddleLeft);
    _MaxLevelTex =
        &MenuParts::Label(panel, "_MaxLevelTex", {260.0f, 100.0f}, {148.0f, -320.0f}, 32.0f,
                          "Equipment_MaxLevel", TextAlignment::MiddleCenter, MenuParts::kGold);

    MenuParts::Button(
        panel, "BackButton", {260.0f, 80.0f}, {0.0f, -432.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 32.0f);
    SetActive(false);
}

// Takes only the index of an existing record: with three owned items 0 to 2 pass, while -1 and 3
// return early and leave the window as it was.
void SelectEquipmentPopUp::Set(int at) {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || at < 0 ||
        static_cast<std::size_t>(at) >= data->GameData._BasicData.EquipmentDataList.size()) {
        return;
    }
    index = at;
    // This is a copy, so later changes to the list do not show here until Set runs again. It and
    // _scobj must be in place before the three calls below, which draw from them.
    _data = data->GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(at)];
    const AssetContainer* assets = AssetContainer::Instance();
    _scobj =
        assets != nullptr ? assets->GetEquipmentScObj(_data._type, _data._equipmentindex) : nullptr;
    SetMain();
    SetEquipLabel();
    SetUpgrade();
}

void SelectEquipmentPopUp::SetMain() {
    const GameDataManager* data = GameDataManager::Instance();
    const AssetContainer* assets = AssetContainer::Instance();
    if (data == nullptr) {
        return;
    }
    // The cap depends on the rarity: level 3 under a cap of 20 reads "Lv.3/20".
    _LvTex->GetText()->Value = "Lv." + std::to_string(_data._Level) + "/" +
                               std::to_string(GCP_Equipment::GetMaxEquipmentLv(_data._rare));
    _EquipmentTool->Set(_data, false, false, true);
    std::string rare = LocalizationUtil::GetRareString(_data._rare);
    const int legend = static_cast<int>(EQUIPMENTRARE::LEGEND);
    // Rarities above LEGEND count as steps on top of it, so LEGEND + 2 adds " +2" to the name. The
    // colour is looked up with the rarity held at LEGEND, so those steps share its colour.
    if (_data._rare > legend) {
        rare += " +" + std::to_string(_data._rare - legend);
    }
    MenuParts::Composed(*_RareTex, rare);
    _RareTex->GetText()->Color =
        assets != nullptr ? assets->GetRareTexColor(std::min(_data._rare, legend)) : Color::White();
    if (_scobj != nullptr) {
        _LocalizationTexExtension::SetTex(*_NameTex, _scobj->Name);
        _LocalizationTexExtension::SetTex(*_IntroduceTex, _scobj->Introduce);
        std::string stat = EquipmentTexts::GetEquipmentStatTex(
            *_scobj, _data._type, _data._equipmentindex, _data._rare, _data._Level,
            EquipmentInventory::CanUpgrade(*data, _data));
        // Line breaks at the end would count as empty lines and could push the vertically centred
        // text off its middle: "A\nB\n\n" becomes "A\nB". The empty test comes first because
        // back() on an empty string is undefined.
        while (!stat.empty() && stat.back() == '\n') {
            stat.pop_back();
        }
        MenuParts::Composed(*_StatTex, stat);
    }
    // What the next level costs in scrolls, and how many of them are owned.
    const int need = GCP_Equipment::GetEquipmentUpgradeNeedMaterial(_data._Level);
    const int owned = EquipmentInventory::ScrollsOwned(*data, _data._type);
    if (assets != nullptr) {
        _UpgradeMaterialimg->GetImage()->Sprite = assets->GetEquipmentMaterialSprite(_data._type);
    }
    _UpgradeMaterialNumberTex->GetText()->Value = "\u00d7" + Util::GeneralUtil::GoldString(need);
    // Keeps the key lookup inside its four entries; for another type the detail text is left as it
    // is.
    if (_data._type >= 0 && _data._type < 4) {
        _LocalizationTexExtension::SetTex(*_UpgradeMaterialDetailTex,
                                          kScrollHasKeys[static_cast<std::size_t>(_data._type)],
                                          Util::GeneralUtil::GoldString(owned));
    }
    // Having exactly enough is not short: with a need of 5, owning 4 turns both texts to the
    // warning colour and owning 5 does not.
    const Color scrollColor = owned < need ? kShort : MenuParts::kPanelText;
    _UpgradeMaterialNumberTex->GetText()->Color = scrollColor;
    _UpgradeMaterialDetailTex->GetText()->Color = scrollColor;
}

// A slot below zero means the item is not equipped, and having no game data is treated the same
// way. The label names what the next press does, so an equipped item shows "UnEquip" on the grey
// button.
void SelectEquipmentPopUp::SetEquipLabel() {
    const GameDataManager* data = GameDataManager::Instance();
    const bool equipped =
        data != nullptr && EquipmentInventory::EquippedSlot(data->GameData._BasicData, index) >= 0;
    if (_EquipToggleTex != nullptr) {
        _LocalizationTexExtension::SetTex(*_EquipToggleTex, equipped ? "UnEquip" : "Equip");
    }
    _EquipToggleBtn->GetImage()->Sprite =
        equipped ? MenuParts::kGreyButton : MenuParts::kBlueButton;
}

void SelectEquipmentPopUp::SetUpgrade() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) {
        return;
    }
    // A level at or above the cap swaps the button and the scroll line for the cap text. The
    // method then returns, as there is no next level to price. Both states set the visibility of
    // all five nodes, so the window can move from a capped item to another and back.
    const bool capped = _data._Level >= GCP_Equipment::GetMaxEquipmentLv(_data._rare);
    _UpgradeBtn->SetActive(!capped);
    _MaxLevelTex->SetActive(capped);
    _UpgradeMaterialimg->SetActive(!capped);
    _UpgradeMaterialNumberTex->SetActive(!capped);
    _UpgradeMaterialDetailTex->SetActive(!capped);
    if (capped) {
        return;
    }
    const int price = GCP_Equipment::GetEquipmentUpgradePrice(_data._Level);
    _UpgradePriceTex->GetText()->Value = Util::GeneralUtil::GoldString(price);
    // This colour looks at gold alone, while the button below follows CanUpgrade. The price can
    // therefore be in the normal colour on a button that cannot be pressed.
    _UpgradePriceTex->GetText()->Color =
        data->GameData._BasicData.Gold < price ? kShort : MenuParts::kPanelText;
    const bool can = EquipmentInventory::CanUpgrade(*data, _data);
    // The picture and the ability to press come from the same answer, so a grey button is also a
    // dead one.
    _UpgradeBtn->GetImage()->Sprite = can ? CanUpgradeSprite : CantUpgradeSprite;
    _UpgradeBtn->GetButton()->Interactable = can;
}

// DynamicPopUp would open the window if it were closed, so it is called only when the window is
// known to be open.
void SelectEquipmentPopUp::Close() {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
        popUps != nullptr && popUps->PopUpIsOpened(MAINPOPUPTYPE::SELECTEQUIPMENT)) {
        popUps->DynamicPopUp(MAINPOPUPTYPE::SELECTEQUIPMENT);
    }
}

void SelectEquipmentPopUp::Button_EquipToggle() {
    SoundManager::Button();
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || index < 0) {
        return;
    }
    // There are three ways on from here. Refused leaves the window open and unchanged, ChooseSlot
    // leads on to the replace window, and any other result just refreshes the pane and closes.
    const EquipToggleResult result = EquipmentInventory::EquipToggle(*data, index);
    if (result == EquipToggleResult::Refused) {
        return;
    }
    SetEquipLabel();
    if (_Pane != nullptr) {
        _Pane->EquipmentChange();
    }
    Close();
    // The replace window comes up only after this one has closed. It is opened first and then
    // given the index, which Set uses to place its frames and start its arrows.
    if (result == EquipToggleResult::ChooseSlot && _SelectChange != nullptr) {
        Toggle(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE);
        _SelectChange->Set(index);
    }
}

void SelectEquipmentPopUp::Button_Upgrade() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || index < 0) {
        return;
    }
    // The button may have been drawn from an older state: the operation checks every cost
    // again and takes all of them or none.
    if (!EquipmentInventory::Upgrade(*data, index)) {
        SoundManager::Button();
        TextLogger::Message("Equipment_CantUpgrade");
        // Reads the record again, so the costs and the button match the present state after a
        // refusal.
        Set(index);
        return;
    }
    SoundManager::Play(AudioClips::Upgrade);
    // The upgrade changed the record in the list, not the copy held in _data, so the window has to
    // be filled anew to show the new level and the next price.
    Set(index);
    // The item's picture swells once, so the new level is seen to arrive.
    pulse_.Kill();
    // Jumps to 1.25 and shrinks back to 1.0 over 0.3 seconds. The previous tween is killed first,
    // because on a second press within that time two tweens would write the same scale.
    _EquipmentTool->SetLocalScale(1.25f);
    pulse_ = TweenScale(*_EquipmentTool, 1.0f, 0.3f);
    if (_Pane != nullptr) {
        _Pane->EquipmentChange();
    }
}

void SelectEquipmentPopUp::Button_Back() {
    SoundManager::Button();
    Close();
    if (_Pane != nullptr) {
        _Pane->EquipmentChange();
    }
}

// ----- the replace window

Equipment_SelectChange::Equipment_SelectChange()
    : PopUp("Equipment_SelectChange", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHA;
    UINode& backdrop = AddNode("Backdrop", RectTransform::Stretch());
    backdrop.AddImage().Color = Color(0.0f, 0.0f, 0.0f, 0.7f);
    // The dark sheet covers the whole window and takes presses itself, so they do not reach the
    // pane behind it.
    backdrop.GetImage()->RaycastTarget = true;
    UINode& hint = MenuParts::Panel(*this, "Hint", {560.0f, 120.0f}, {0.0f, 40.0f});
    MenuParts::Label(hint, "Tex", {520.0f, 100.0f}, {0.0f, 0.0f}, 32.0f,
                     "Main_Equipment_ChooseReplace");
    for (int choice = 0; choice < 2; ++choice) {
        // No position is given here, as Set moves each button over its frame. The choice is
        // captured by value, since the loop variable is gone by the time a button is pressed.
        UINode& tap =
            MenuParts::Button(*this, "TapToChoice", {150.0f, 150.0f}, {}, MenuParts::kPanel,
                              [this, choice] { Button_Choice(choice); });
        EquipmentTool& tool = tap.AddChild<EquipmentTool>("Shown");
        tool.SetLocalScale(0.6f);
        tool.RemoveButton();
        tool._Button = nullptr;
        Shown[static_cast<std::size_t>(choice)] = &tool;
        UINode& arrow =
            MenuParts::Picture(tap, "Arrow", {64.0f, 64.0f}, {0.0f, 110.0f}, "ui_btn_down");
        TapToChoice[static_cast<std::size_t>(choice)] = &tap;
        Arrow[static_cast<std::size_t>(choice)] = &arrow;
    }
    TapToChoice[0]->GetButton()->FocusFirst = true;
    MenuParts::Button(
        *this, "BackButton", {260.0f, 80.0f}, {0.0f, -80.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Cancel", 32.0f);
    SetActive(false);
}

// Needs _Pane as well as a valid index, because the frame positions come from the pane. Without
// them it returns and the earlier selection stays.
void Equipment_SelectChange::Set(int at) {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr || _Pane == nullptr || at < 0 ||
        static_cast<std::size_t>(at) >= data->GameData._BasicData.EquipmentDataList.size()) {
        return;
    }
    selectindex = at;
    _EquipType = data->GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(at)]._type;
    // The item's type is taken to own two neighbouring slots: if the first is 4, choices 0 and 1
    // stand for slots 4 and 5. Nothing here checks that, so the caller must pass an item of such a
    // type.
    const int first = EquipmentInventory::FirstSlot(_EquipType);
    for (int choice = 0; choice < 2; ++choice) {
        // The bob from an earlier call loops without end, so it is stopped before the arrow is
        // placed again and a new one begins.
        bob_[static_cast<std::size_t>(choice)].Kill();
        UINode& tap = *TapToChoice[static_cast<std::size_t>(choice)];
        // The frame's position is relative to the pane, but this button belongs to the window, so
        // the offsets of the pane and its parent are added. A frame at (100, 50), a pane at (0,
        // -20) and a parent at (0, 30) give (100, 60).
        tap.SetAnchoredPosition(
            _Pane->FramePosition(first + choice) + _Pane->AnchoredPosition() +
            (_Pane->ParentNode() != nullptr ? _Pane->ParentNode()->AnchoredPosition() : Vector2{}));
        // The slot holds an index into the owned list, or a negative number when empty. An empty
        // slot hides the picture but keeps the button, so it can still be chosen.
        const int held =
            data->GameData._BasicData.NowEquipmentArray[static_cast<std::size_t>(first + choice)];
        EquipmentTool& shown = *Shown[static_cast<std::size_t>(choice)];
        shown.SetActive(held >= 0);
        if (held >= 0) {
            shown.Set(data->GameData._BasicData.EquipmentDataList[static_cast<std::size_t>(held)],
                      false, false, true);
        }
        // Each arrow bobs over its frame for as long as the question stands.
        UINode& arrow = *Arrow[static_cast<std::size_t>(choice)];
        // The tween starts from where the arrow stands, so it is put back at 110 first. It then
        // runs down to 90 in 0.2 seconds and back up in another 0.2.
        arrow.SetAnchoredPosition({0.0f, 110.0f});
        bob_[static_cast<std::size_t>(choice)] =
            TweenAnchoredPosition(arrow, {0.0f, 90.0f}, 0.2f).SetLoops(-1, LoopType::Yoyo);
    }
}

// Equips the item remembered by Set into the chosen one of the two slots, then redraws the pane so
// the change is seen once this window closes.
void Equipment_SelectChange::Button_Choice(int choice) {
    SoundManager::Button();
    if (GameDataManager* data = GameDataManager::Instance(); data != nullptr && selectindex >= 0) {
        EquipmentInventory::EquipChoice(*data, selectindex, choice);
    }
    if (_Pane != nullptr) {
        _Pane->EquipmentChange();
    }
    Toggle(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE);
}

// Leaves without calling EquipmentInventory, so the equipped items stay as they were.
void Equipment_SelectChange::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::EQUIPMENTSELECTCHANGE);
}

}  // namespace Vostrel

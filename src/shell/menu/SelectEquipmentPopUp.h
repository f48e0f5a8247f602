#pragma once

#include <array>
#include <string>

#include "framework/PopUp.h"
#include "platform/Tween.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

class EquipmentTool;
class LocalizationText;
class MainElement_Equipment;
class Equipment_SelectChange;
struct EquipmentScriptableObj;

// The item window (MAINPOPUPTYPE SELECTEQUIPMENT): the item big, its level of the cap, rarity,
// name, description and what it does; its equip button, and the upgrade for gold and scrolls.
class SelectEquipmentPopUp : public PopUp {
public:
    static constexpr const char* CanUpgradeSprite = "ui_button_gold";
    static constexpr const char* CantUpgradeSprite = "ui_button_grey";

    SelectEquipmentPopUp();

    MainElement_Equipment* _Pane = nullptr;
    Equipment_SelectChange* _SelectChange = nullptr;
    EquipmentTool* _EquipmentTool = nullptr;
    UINode* _LvTex = nullptr;
    LocalizationText* _NameTex = nullptr;
    LocalizationText* _IntroduceTex = nullptr;
    UINode* _RareTex = nullptr;
    UINode* _StatTex = nullptr;
    UINode* _UpgradeMaterialimg = nullptr;
    UINode* _UpgradeMaterialNumberTex = nullptr;
    LocalizationText* _UpgradeMaterialDetailTex = nullptr;
    UINode* _EquipToggleBtn = nullptr;
    LocalizationText* _EquipToggleTex = nullptr;
    UINode* _UpgradeBtn = nullptr;
    UINode* _UpgradePriceTex = nullptr;
    UINode* _MaxLevelTex = nullptr;

    EquipmentData _data;
    const EquipmentScriptableObj* _scobj = nullptr;
    int index = -1;

    // Shows owned record `index`.
    void Set(int index);
    void Button_EquipToggle();
    void Button_Upgrade();
    void Button_Back();

private:
    void SetMain();
    void SetEquipLabel();
    void SetUpgrade();
    void Close();

    UINode* panel_ = nullptr;
    Tween pulse_;
};

// Which of the two equipped accessories or marbles a third one replaces
// (MAINPOPUPTYPE EQUIPMENTSELECTCHANGE): the two frames are shown over the dimmed pane with
// an arrow bobbing over each; a press on one equips the new item there.
class Equipment_SelectChange : public PopUp {
public:
    Equipment_SelectChange();

    MainElement_Equipment* _Pane = nullptr;
    std::array<UINode*, 2> TapToChoice{};
    std::array<UINode*, 2> Arrow{};
    std::array<EquipmentTool*, 2> Shown{};
    int selectindex = -1;
    int _EquipType = 0;

    void Set(int index);
    void Button_Choice(int choice);
    void Button_Back();

private:
    std::array<Tween, 2> bob_;
};

}  // namespace Vostrel

#pragma once

#include <functional>
#include <string>

#include "framework/ChestType.h"
#include "framework/PopUp.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

class EquipmentTool;
class LocalizationText;
class MainElement_Shop;

// A chest opening (MAINPOPUPTYPE OPENCHEST): the chest shakes, bursts open in a light and
// shows the item won, which is already in the account. Once shown it offers to open another
// one at once, with a key or for the reduced Dia price, and closes on a tap.
class Shop_OpenChestPopUp : public PopUp {
public:
    Shop_OpenChestPopUp();

    int chesttype = 0;
    EquipmentData AddedEquipmentData;
    // The opening animation has ended.
    bool Complete = false;

    UINode* _ChestImg = nullptr;
    UINode* _LightImg = nullptr;
    UINode* _ItemArea = nullptr;
    EquipmentTool* EquipmentTool_ = nullptr;
    LocalizationText* _NameTex = nullptr;
    LocalizationText* _IntroduceTex = nullptr;
    LocalizationText* _RareTex = nullptr;
    UINode* ReopenObj = nullptr;
    UINode* Reopen_HasKeyObj = nullptr;
    UINode* Reopen_KeyImg = nullptr;
    UINode* Reopen_KeyTex = nullptr;
    UINode* Reopen_NotHasKeyObj = nullptr;
    UINode* Reopen_PriceTex = nullptr;
    UINode* _RareParticle = nullptr;
    UINode* TapToCloseObj = nullptr;
    std::string ChestShakeClip;
    std::string ChestOpenClip;
    MainElement_Shop* _Shop = nullptr;

    // Shows the opening of `item`, just won from chest `type` (the item is in the account).
    void OpenChest(CHESTTYPE type, const EquipmentData& item);
    void Button_Reopen();
    // Closes once the opening has been shown.
    void Button_Back();
    bool OnBackKey() override;
    // Ends the animation at once (shown in full).
    void Finish() { show_.Complete(); }

protected:
    void BeforeSet_OnlyFirst() override;

private:
    void MiddleStep();
    void FinishStep();
    void KillFades();
    Sequence show_;
    Tween chestFade_;
    Tween reopenFade_;
    Tween particle_;
};

// Asks before Dia buy a gold pack.
class AskBuyGoldPopUp : public PopUp {
public:
    AskBuyGoldPopUp();

    UINode* _PackImg = nullptr;
    LocalizationText* _BodyTex = nullptr;
    UINode* _YesButton = nullptr;

    // Shows the pack's picture and the question; Yes runs `action` and closes.
    void Set(std::function<void()> action, const std::string& sprite, int gold, int dia);
    void Button_Yes();
    void Button_Back();
    bool OnBackKey() override;

private:
    std::function<void()> action_;
};

// Tells that the gold does not cover a price (nothing in the game opens it yet).
class GoldNotEnoughPopUp : public PopUp {
public:
    GoldNotEnoughPopUp();
    void Button_Back();
};

// The gold paid for the time away (MAINPOPUPTYPE GETTIMEREWARD).
class GetTimeRewardPopUp : public PopUp {
public:
    GetTimeRewardPopUp();

    UINode* _GoldTex = nullptr;

    void Set(int gold);
    void Button_Back();
};

// Takes the time spent outside the game off the meta-game's timers when the menu first
// starts in a process, and shows the time reward when there is one.
class LeftTimeChecker : public GameObject {
public:
    LeftTimeChecker();

    GetTimeRewardPopUp* _GetTimeRewardPopUp = nullptr;
    // The gold of the time reward paid at this start (0 for none).
    int PaidGold() const { return paid_; }

protected:
    void Start() override;

private:
    int paid_ = 0;
};

}  // namespace Vostrel

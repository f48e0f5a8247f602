#pragma once

#include <string>
#include <vector>

#include "framework/GameEnums.h"
#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;
class MainElement_Game;
class RewardPopUp;

// One row of the game item window: the item's picture, name and count, its switch for the next
// run and a button that tells what it does.
class GameItemElement : public UINode {
public:
    GameItemElement(std::string name, const RectTransform& rect);

    UINode* _MainImg = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* _NumberTex = nullptr;
    UINode* _UseButtonImg = nullptr;  // the switch's frame: gold when on, grey when off
    UINode* _UseBtn = nullptr;
    LocalizationText* _UseTex = nullptr;
    UINode* _IntroduceBtn = nullptr;

    // Shows `count` owned and the switch (only when there is one to spend).
    void Set(int count, bool switchedOn);
};

// The game items before a run (MAINPOPUPTYPE GAMEITME): each kind owned can be switched on or
// off for the next run; random items are handed out for free every six hours or for Dia.
class GameItemPopUp : public PopUp {
public:
    GameItemPopUp();

    RewardPopUp* _RewardPopUp = nullptr;
    MainElement_Game* _GamePane = nullptr;
    std::vector<GameItemElement*> GameItemElementLists;  // by GAMEITEME
    LocalizationText* _GetRandomItem_ByFreeTex = nullptr;
    UINode* _GetRandomItem_GetButtonObj = nullptr;
    UINode* _GetRandomItem_CoolTimeObj = nullptr;
    UINode* _GetRandomItem_CoolTimeTex = nullptr;
    UINode* _GetRandomItem_ByDiaButtonObj = nullptr;
    LocalizationText* _GetRandomItem_ByDiaTex = nullptr;
    UINode* _GetRandomItem_ByDiaPriceTex = nullptr;
    UINode* _BackButton = nullptr;
    // The description bubble and its text.
    UINode* _StatIntroduce = nullptr;
    LocalizationText* _StatIntroduceTex = nullptr;

    void Button_Introduce(int index);
    void Button_UsingToggle(int index);
    void Button_GetItemByAds();
    void Button_GetItemByDia();
    void Button_Back();

    // The rows from the saved counts and switches.
    void Refresh();
    // The free offer: its button while it is ready, else the time left.
    void RefreshFreeOffer();

protected:
    void BeforeSet_OnlyFirst() override;
    void BeforeSet() override;
    void AfterSet() override;
    void Update(float deltaTime) override;

private:
    UINode* panel_ = nullptr;
    UINode* rowParent_ = nullptr;

    // Grants `count` random items and shows them in the reward window.
    void GrantRandomItems(int count);
};

}  // namespace Vostrel

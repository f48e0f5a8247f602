#pragma once

#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "platform/Tween.h"

namespace Vostrel {

class GetCostumePopUp;
class LocalizationText;
class MainElement_Equipment;
class MainElement_Game;

// One costume of the costume window: the character in it, its name, and either the wear
// button (owned) or the buy button with its price (not owned, shown as a silhouette).
class CostumeToolElement : public UINode {
public:
    static constexpr float kWidth = 196.0f;
    static constexpr float kHeight = 300.0f;

    CostumeToolElement(std::string name, const RectTransform& rect);

    UINode* _CostumeImg = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* _EquipmentButton = nullptr;
    LocalizationText* _EquipmentTex = nullptr;
    UINode* _BuyButton = nullptr;
    UINode* _PriceTex = nullptr;

    // Shows the costume as owned (worn or not) or as for sale.
    void Set(bool owned, bool worn);
};

// The costume window (MAINPOPUPTYPE COSTUME): every costume of the catalogue, six to a page;
// owned ones can be worn, the others bought for Dia, and one not owned is handed out at random
// for an advertisement every six hours.
class CostumePopUp : public PopUp {
public:
    static constexpr int kColumns = 3;
    static constexpr int kPerPage = 6;

    CostumePopUp();

    std::vector<CostumeToolElement*> CostumeToolElementList;  // in costume order
    UINode* _CosutmeNumberTex = nullptr;
    UINode* _AdsBtn = nullptr;
    UINode* _CanSeeAdsobj = nullptr;
    UINode* _CoolTimeObj = nullptr;
    UINode* _CoolTimeTex = nullptr;
    GetCostumePopUp* _GetCostumePopUp = nullptr;
    // Panes whose character picture follows the costume worn.
    MainElement_Equipment* _EquipmentPane = nullptr;
    MainElement_Game* _GamePane = nullptr;

    void SetCostume();
    void SetAdsObj();
    void CostumeClickButton(int index);
    void CostumeBuyButton(int index);
    void Button_WatchAdsAndGetRandomCostume();
    void Button_Back();
    void Button_PageLeft();
    void Button_PageRight();

    int Page() const { return page_; }
    int PageCount() const;

    // The advertisement's reward: starts the cooldown, then draws a costume not owned and,
    // with a connection, gives it and reveals it. Run by the advert's callback.
    void GiveRandomCostume();

protected:
    void BeforeSet_OnlyFirst() override;
    void BeforeSet() override;
    void Update(float deltaTime) override;

private:
    void RefreshCoolTime();
    void LayPage();
    void Reveal(int index);
    void CostumeChanged();

    UINode* panel_ = nullptr;
    UINode* grid_ = nullptr;
    UINode* left_ = nullptr;
    UINode* right_ = nullptr;
    UINode* pageTex_ = nullptr;
    int page_ = 0;
    int shownCoolTime_ = -1;
};

// The reveal of a newly obtained costume (MAINPOPUPTYPE GETCOSTUME): the costume grows out of
// nothing with its sound, and a tap anywhere closes the window once it stands.
class GetCostumePopUp : public PopUp {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kGrowScale = 27.0f;
    static constexpr float kSettleScale = 25.0f;

    GetCostumePopUp();

    bool Complete = false;
    UINode* CostumeImg = nullptr;
    LocalizationText* _NameTex = nullptr;
    UINode* TapToClosdObj = nullptr;

    // Starts the reveal of costume `index`.
    void Set(int index);
    void Button_Back();

protected:
    void BeforeSet() override;

private:
    Sequence reveal_;
};

}  // namespace Vostrel

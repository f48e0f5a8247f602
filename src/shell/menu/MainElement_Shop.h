#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/ChestType.h"
#include "platform/Tween.h"
#include "shell/menu/MainElement.h"

namespace Vostrel {

class LocalizationText;
class MainElement_Shop;
class MenuRewardBurst;
class RewardPopUp;
class Shop_OpenChestPopUp;
class AskBuyGoldPopUp;
struct ShopContent;

// A section of the shop pane; Set refreshes it from the saved data.
class ShopElement : public UINode {
public:
    ShopElement(std::string name, const RectTransform& rect);
    virtual void Set() {}

    MainElement_Shop* _Shop = nullptr;
};

// How each chest can be opened now.
enum class CHESTSTATETYPE : int {
    ADS_CAN_WATCHADS = 0,
    ADS_CANT_WATCHADS = 1,
    HASKEY = 2,
    BUY = 3
};

// One chest's card: its picture, the way it opens now (free for an advert, a key, or Dia),
// the time until the next free opening and the odds panel.
struct ChestCard {
    UINode* Card = nullptr;
    UINode* ChestImg = nullptr;
    UINode* Button = nullptr;
    UINode* HasKeyStateObj = nullptr;
    UINode* KeyNumberTex = nullptr;
    UINode* NormalStateObj = nullptr;
    UINode* PriceTex = nullptr;
    UINode* WatchAdsStateObj = nullptr;
    UINode* AdsExistObj = nullptr;
    UINode* RunOutOfAdsObj = nullptr;
    LocalizationText* LeftTimeToGetFreeByAds = nullptr;
    UINode* PercentObj = nullptr;
    Tween PercentFade;
};

class ShopElement_Chest : public ShopElement {
public:
    static constexpr float kOddsShownSeconds = 5.0f;
    static constexpr float kOddsFadeSeconds = 1.0f;

    ShopElement_Chest();

    CHESTSTATETYPE NormalChestState = CHESTSTATETYPE::BUY;
    CHESTSTATETYPE RareChestState = CHESTSTATETYPE::BUY;
    std::array<ChestCard, 2> Cards;  // by CHESTTYPE
    Shop_OpenChestPopUp* _OpenChestPopUp = nullptr;

    void Set() override;
    void Button_OpenNormalChest() { Button_OpenChest(CHESTTYPE::NORMAL); }
    void Button_OpenRareChest() { Button_OpenChest(CHESTTYPE::RARE); }
    void Button_IntroduceNormalChest() { Button_Introduce(CHESTTYPE::NORMAL); }
    void Button_IntroduceRareChest() { Button_Introduce(CHESTTYPE::RARE); }
    void Button_OpenChest(CHESTTYPE chest);
    void Button_Introduce(CHESTTYPE chest);

    CHESTSTATETYPE State(CHESTTYPE chest) const {
        return chest == CHESTTYPE::RARE ? RareChestState : NormalChestState;
    }

protected:
    void Update(float deltaTime) override;

private:
    void BuildCard(CHESTTYPE chest, float x);
    void SetCard(CHESTTYPE chest);
    void RefreshCountdowns();
    // Opens the chest window on a chest already paid for (or free).
    void ShowOpening(CHESTTYPE chest, bool free);
    float sinceCountdown_ = 0.0f;
};

class ShopElement_Gold : public ShopElement {
public:
    ShopElement_Gold();

    std::array<UINode*, 3> PackButtons{};
    AskBuyGoldPopUp* _AskBuyGoldPopUp = nullptr;

    void Set() override;
    void Button_BuyGold_One() { Button_BuyGold(0); }
    void Button_BuyGold_Two() { Button_BuyGold(1); }
    void Button_BuyGold_Three() { Button_BuyGold(2); }
    void Button_BuyGold(int pack);
    // The purchase the confirmation's Yes runs.
    void Buy(int pack);

private:
    std::array<UINode*, 3> labels_{};
    std::array<UINode*, 3> prices_{};
    std::array<UINode*, 3> pictures_{};
};

// One goal row of the free package: its text, a bar and "{0}/{1}".
struct FreePackageNeed {
    UINode* Row = nullptr;
    UINode* _NeedNameTex = nullptr;
    UINode* _FillImg = nullptr;
    UINode* _AchievePercent = nullptr;
};

class ShopElement_FreePackage : public ShopElement {
public:
    ShopElement_FreePackage();

    RewardPopUp* _RewardPopUp = nullptr;
    LocalizationText* _ProductNameTex = nullptr;
    UINode* _ItemsParent = nullptr;
    std::vector<FreePackageNeed> FreePackageNeedLists;
    UINode* _NeedParent = nullptr;
    UINode* GetImg = nullptr;
    UINode* GetButton = nullptr;
    UINode* _ContentObj = nullptr;
    UINode* _AllTakenObj = nullptr;

    void Set() override;
    void Button_Get();

private:
    FreePackageNeed& TakeRow();
    std::vector<UINode*> items_;
};

class ShopElement_SpecialGift : public ShopElement {
public:
    ShopElement_SpecialGift();

    RewardPopUp* _RewardPopUp = nullptr;
    UINode* _GiftReadyObj = nullptr;
    UINode* _AlreadyGetGiftObj = nullptr;
    LocalizationText* _HowToGetGiftTex = nullptr;
    UINode* _PlayTimeFillImg = nullptr;
    UINode* _PlayTimeNumberTex = nullptr;
    UINode* _WatchAdsFillImg = nullptr;
    UINode* _WatchAdsNumberTex = nullptr;
    LocalizationText* _RefreshTimeTex = nullptr;
    LocalizationText* _GetGiftTex = nullptr;
    UINode* _GetGiftImg = nullptr;
    UINode* _GetGiftButton = nullptr;
    LocalizationText* _NextGiftLeftTimeTex = nullptr;
    UINode* _OneDayAdsCountTex = nullptr;
    UINode* _OneDayAdsCountFillImg = nullptr;
    LocalizationText* _OneDayAdsLimitRefreshTime = nullptr;

    void Set() override;
    void Button_GetGift();
    // The dungeons unlocked, for the gift's tier: the highest index whose unlock goal is met.
    static int UnlockedDungeon();

protected:
    void Update(float deltaTime) override;

private:
    void RefreshTimes();
    float sinceTimes_ = 1.0f;
};

class ShopElement_Dia : public ShopElement {
public:
    ShopElement_Dia();

    UINode* _Ads_LevelTex = nullptr;
    UINode* _Ads_LevelExpTex = nullptr;
    UINode* _Ads_LevelExpBgrImg = nullptr;
    UINode* _Ads_LevelExpFillAmountImg = nullptr;
    LocalizationText* _AdsGetDiaTex = nullptr;
    UINode* _Ads_Button = nullptr;
    UINode* _Ads_NormalStateObj = nullptr;
    UINode* _Ads_CoolTimeObj = nullptr;
    UINode* _Ads_CoolTimeTex = nullptr;
    std::vector<UINode*> _DiaTransform;

    void Set() override;
    void Button_ShowAdsAndGetDia();

protected:
    void Update(float deltaTime) override;

private:
    void RefreshCoolTime();
};

// The shop pane (the menu's fourth): the chests and gold packs on one page, the gifts (free
// package, special gift, Dia for an advert) on the other; offline, a notice instead.
class MainElement_Shop : public MainElement {
public:
    static constexpr const char* ChestFreeOpenKey = "ChestFreeOpen";

    explicit MainElement_Shop(std::string name = "MainElement_Shop");

    ShopElement_Chest* _Chest = nullptr;
    ShopElement_Gold* _Gold = nullptr;
    ShopElement_FreePackage* _FreePackage = nullptr;
    ShopElement_SpecialGift* _SpecialGift = nullptr;
    ShopElement_Dia* _Dia = nullptr;
    UINode* _OnlineObj = nullptr;
    UINode* _OfflineObj = nullptr;
    std::array<UINode*, 2> _Pages{};
    std::array<UINode*, 2> _PageButtons{};
    MenuRewardBurst* _RewardBurst = nullptr;
    int Page() const { return page_; }

    void Set() override;
    void UnSet() override {}
    void Refresh() override { Set(); }
    int IfHasUpgrade() override { return 0; }
    // Chests whose free opening is ready (0 to 2).
    int IfHasNew() override;

    // 0: chests and gold; 1: the gifts.
    void Button_Page(int page);
    void UpdateBadge();

private:
    void ShowPage(int page);
    int page_ = 0;
};

}  // namespace Vostrel

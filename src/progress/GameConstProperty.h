#pragma once

namespace Vostrel {

struct BasicData;
struct BasicDataHelper;

// Account, run and shop-wide constants, the level curves and the menu's hit-point and attack
// summary. No state.
struct GameConstProperty {
    static constexpr int StartLv = 1;
    static constexpr int ClearAscession = 500;
    static constexpr int GetItemByAdsNumber = 20;
    static constexpr int GetItemByDiaNumber = 30;
    static constexpr int GetItemByDiaPrice = 50;
    static constexpr int CostumePrice = 30;
    static constexpr int BaseHp = 50;
    static constexpr int BaseAttack = 20;
    static constexpr float BaseComboTime = 1.0f;
    static constexpr const char* BaseWeapon = "First";
    static constexpr int MaxLv = 99999;
    static constexpr int LvUpDiaReward = 10;
    static constexpr float ComboTime = 2.0f;
    static constexpr int PreferCameraPerspective = 60;
    static constexpr float BaseEnemyPercent = 40.0f;
    static constexpr int MaxGold = 999999999;
    static constexpr int MaxDia = 999999999;
    static constexpr int MaxPrice = 999999999;
    static constexpr int OneDayAdsLimitCount = 15;
    static constexpr int OneDayAdsRefreshTime = 86400;
    static constexpr int GetRandomItemCoolTime = 21600;
    static constexpr int GetCostumeCoolTime = 21600;
    static constexpr int StartGameLv = 1;
    static constexpr int MaxGameLv = 25;
    static constexpr int MaxIntVl = 99999999;
    static constexpr int MaxFloor = 9999;
    static constexpr int PlayerStartHp = 300;
    static constexpr int MinCameraPerspective = 12;
    static constexpr int MaxCameraPerspective = 125;
    static constexpr int RevivalDiaPrice = 30;

    // Experience from account level L to L + 1: 200, 250, ..., 600 at level 9, then 1800.
    static int Main_LevelUpNeedExp(int L);
    // Experience from run level L to L + 1: 20, 35, 65, 110, 170, 245, ...
    static int Game_LevelUpNeedExp(int L);

    // The menu's hit points and attack for a saved loadout and stat levels.
    static int GetHeart(const BasicData& data, const BasicDataHelper& helper);
    static int GetAttack(const BasicData& data, const BasicDataHelper& helper);
    // The same for the process-wide saved data; the bare base values when there is none.
    static int GetHeart();
    static int GetAttack();
};

}  // namespace Vostrel

#pragma once

#include <array>

namespace Vostrel {

// Shop timers, chest prices and rarity weights, and the diamonds-for-advertisement curve.
struct GCP_Shop {
    static constexpr int NormalChestAdsCoolTime = 21600;
    static constexpr int RareChestAdsCoolTime = 172800;
    static constexpr int SpecialGiftRefreshTime = 86400;
    static constexpr int SpecialGiftPlayTime = 7;
    static constexpr int SpecialGiftPlayAdsTime = 7;
    static constexpr int NormalChestPrice = 60;
    static constexpr int NormalChestReopenPrice = 55;
    static constexpr int RareChestPrice = 300;
    static constexpr int RareChestReopenPrice = 260;
    static constexpr int GetDiaByAdsStartLevel = 1;
    static constexpr int GetDiaByAdsMaxLevel = 15;
    static constexpr int DiaAdsCoolTime = 1800;
    static constexpr int GoldProductOne_Howmany = 80;
    static constexpr int GoldProductTwo_Howmany = 240;
    static constexpr int GoldProductThree_Howmany = 720;

    // Rarity weights in percent by EQUIPMENTRARE 0..5.
    static constexpr std::array<int, 6> NormalChestEquipmnetRare{60, 40, 0, 0, 0, 0};
    static constexpr std::array<int, 6> RareChestEquipmentRare{0, 50, 45, 5, 0, 0};

    // Advertisements that raise the diamonds offer from level L.
    static int GetDiaAdsLevelUpExp(int L) { return L; }
    // Diamonds one advertisement gives at offer level L.
    static int GetHowManyDiaByLv(int L) { return 2 * L; }
};

}  // namespace Vostrel

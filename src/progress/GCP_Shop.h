#pragma once

namespace Vostrel {

// Shop timers and the diamonds-for-advertisement curve. The chests' prices and rarity
// chances, the gold packs and the gift tables are authored (shop.json, ShopContent).
struct GCP_Shop {
    static constexpr int NormalChestAdsCoolTime = 21600;
    static constexpr int RareChestAdsCoolTime = 172800;
    static constexpr int SpecialGiftRefreshTime = 86400;
    static constexpr int SpecialGiftPlayTime = 7;
    static constexpr int SpecialGiftPlayAdsTime = 7;
    static constexpr int GetDiaByAdsStartLevel = 1;
    static constexpr int GetDiaByAdsMaxLevel = 15;
    static constexpr int DiaAdsCoolTime = 1800;

    // Advertisements that raise the diamonds offer from level L.
    static int GetDiaAdsLevelUpExp(int L) { return L; }
    // Diamonds one advertisement gives at offer level L.
    static int GetHowManyDiaByLv(int L) { return 2 * L; }
};

}  // namespace Vostrel

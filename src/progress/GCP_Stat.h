#pragma once

#include <algorithm>
#include <cstdint>

namespace Vostrel {

// What L levels of each permanent stat give, and what the next level costs. Everything is
// formed in 64 bits and held to the game's caps, so no saved level, however large, can turn a
// bonus or a price negative.
struct GCP_Stat {
    static constexpr int StatRandomUpgrdeCoolTime = 21600;

    // The highest level a stat can ever hold. The random upgrade may carry a stat past its
    // authored cap (one level per six hours at most), so this sits far above anything play
    // reaches; buying and the random upgrade both stop here, and loading holds a saved level
    // to it, so it never takes a level the player earned.
    static constexpr int MaxStatLevel = 99999;
    // A stat's bonus, like the character's own numbers, never passes this.
    static constexpr std::int64_t MaxEffect = 99999999;
    static constexpr std::int64_t MaxPrice = 999999999;

    static int Effect(std::int64_t perLevel, int L) {
        const std::int64_t level = std::clamp<std::int64_t>(L, 0, MaxStatLevel);
        return static_cast<int>(std::min(perLevel * level, MaxEffect));
    }

    static int Stat_MaxHp(int L) { return Effect(20, L); }
    static int Stat_Attack(int L) { return Effect(7, L); }
    static int Stat_HealingPackHeal(int L) { return Effect(10, L); }
    // A hit can be cut to nothing (a block) but never further, whatever the level.
    static int Stat_Defend(int L) { return std::min(Effect(1, L), 100); }
    static int Stat_LevelUpHeal(int L) { return Effect(15, L); }
    static int Stat_LevelUpUpgradeEquipment(int L) { return Effect(3, L); }  // percent
    static int Stat_ComboDamage(int L) { return Effect(5, L); }
    static float Stat_ComboTime(int L) {  // seconds
        return 0.1f * static_cast<float>(std::clamp(L, 0, MaxStatLevel));
    }
    static int Stat_GoldMaster(int L) { return Effect(3, L); }  // percent
    static int Stat_TimeReward(int L) { return Effect(50, L); }

    // The gold for the next level at level L: StartPrice + L x UgradePrice, between 0 and the
    // price cap.
    static std::int64_t StatPrice(int StartPrice, int UgradePrice, int L) {
        const std::int64_t price = static_cast<std::int64_t>(StartPrice) +
                                   static_cast<std::int64_t>(std::max(L, 0)) * UgradePrice;
        return std::clamp<std::int64_t>(price, 0, MaxPrice);
    }
};

}  // namespace Vostrel

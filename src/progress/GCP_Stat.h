#pragma once

namespace Vostrel {

// What L levels of each permanent stat give.
struct GCP_Stat {
    static constexpr int StatRandomUpgrdeCoolTime = 21600;

    static int Stat_MaxHp(int L) { return 20 * L; }
    static int Stat_Attack(int L) { return 7 * L; }
    static int Stat_HealingPackHeal(int L) { return 10 * L; }
    static int Stat_Defend(int L) { return L; }
    static int Stat_LevelUpHeal(int L) { return 15 * L; }
    static int Stat_LevelUpUpgradeEquipment(int L) { return 3 * L; }  // percent
    static int Stat_ComboDamage(int L) { return 5 * L; }
    static float Stat_ComboTime(int L) { return 0.1f * static_cast<float>(L); }  // seconds
    static int Stat_GoldMaster(int L) { return 3 * L; }                          // percent
    static int Stat_TimeReward(int L) { return 50 * L; }
};

}  // namespace Vostrel

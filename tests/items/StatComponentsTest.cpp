#include <gtest/gtest.h>

#include <cmath>

#include "combat/Player.h"
#include "items/PlayerReward.h"
#include "platform/StrictJson.h"
#include "progress/GCP_Stat.h"
#include "progress/GameDataManager.h"
#include "progress/StatScriptableObject.h"
#include "run/HeadlessRun.h"
#include "run/RunFixture.h"

namespace Vostrel {
namespace {

// A run on the fixture dungeon whose account holds `stat` at `level`.
struct StatRun {
    std::unique_ptr<RunFixtures::Content> content = std::make_unique<RunFixtures::Content>();
    std::unique_ptr<HeadlessRun> run;

    StatRun(STATTYPE stat, int level) {
        run = std::make_unique<HeadlessRun>(content->run, HeadlessRun::Options{});
        run->Data().GameDataHelper._BasicData.StatUpgradeDic[stat] = level;
        run->Start();
    }
    Player& P() { return *run->Character(); }
};

// The highest level the shipped content sells (the level bound for an uncapped stat).
int AuthoredCap(STATTYPE stat) {
    StatContent stats;
    const std::string error = LoadStats(
        JsonDocument::ReadFile(std::string(CUBEDIVE_CONTENT_DIR) + "/stats.json", "stats.json"),
        stats);
    EXPECT_EQ(error, "");
    const int cap = stats.Get(stat).MaxLv;
    return cap == StatScriptableObject::kNoCap ? GCP_Stat::MaxStatLevel : cap;
}

// What one stat does to a run, measured the way a run meets it.
struct Case {
    STATTYPE stat;
    // The number the stat changes, read from a run at that level.
    double (*measure)(Player&);
    // What it should be, from the level.
    double (*expected)(int level);
};

// Room for any heal: the maximum hit points far above what the stat gives.
void RoomToHeal(Player& p) {
    p.MaxHp = CustomStat(1'000'000, 0, 0);
    p.Hp = 1;
}

double HealFrom(Player& p, int heal, HEALTYPE type) {
    RoomToHeal(p);
    const int before = p.Hp;
    p.GetHealed(heal, type);
    return p.Hp - before;
}

const Case kCases[] = {
    {STATTYPE::MAXHP, [](Player& p) { return double(p.MaxHp.StatValue); },
     [](int L) { return 20.0 * L; }},
    {STATTYPE::ATTACKPOWER, [](Player& p) { return double(p.AttackPower.StatValue); },
     [](int L) { return 7.0 * L; }},
    // A heal box of 10 on one hit point left.
    {STATTYPE::HEALINGPACKHEAL, [](Player& p) { return HealFrom(p, 10, HEALTYPE::HEALBOX); },
     [](int L) { return 10.0 + 10.0 * L; }},
    // A hit of 40 on full hit points: the percent off, rounded half to even.
    {STATTYPE::DEFEND,
     [](Player& p) {
         const int before = p.Hp;
         p.GetDamaged(40, DAMAGETYPE::NEARDAMGE);
         return double(before - p.Hp);
     },
     [](int L) { return 40.0 - std::nearbyint(0.4 * std::min(L, 100)); }},
    {STATTYPE::LEVELUPHEAL,
     [](Player& p) {
         RoomToHeal(p);
         p.OnLevelUp.Raise(1);
         return double(p.Hp - 1);
     },
     [](int L) { return 15.0 * L; }},
    {STATTYPE::LEVELUPUPGRADEEQUIPMENT, [](Player& p) { return double(p.EquipmentMultiple); },
     [](int L) { return 3.0 * L; }},
    // Combo 100 pays one hundred's bonus on the attack's whole percent.
    {STATTYPE::COMBODAMAGE,
     [](Player& p) {
         p.Combo = 100;
         p.OnComboUp.Raise();
         return double(p.AttackPower.WholeMultiple);
     },
     [](int L) { return 5.0 * L; }},
    {STATTYPE::COMBOTIME, [](Player& p) { return double(p.ComboFullTime); },
     [](int L) { return 0.1 * L; }},
    // A pick-up of 250: the percent of its two whole hundreds.
    {STATTYPE::GOLDMASTER,
     [](Player& p) { return double(p._PlayerReward->OnEarnGoldFunc.Run(250)); },
     [](int L) { return 250.0 + 3.0 * L * 2; }},
};

TEST(StatComponents, EachStatActsInARunAtLevelZeroOneAndItsCap) {
    for (const Case& c : kCases) {
        const double base = [&] {
            StatRun run(c.stat, 0);
            return c.measure(run.P());
        }();
        const double expectedBase = c.expected(0);
        for (const int level : {0, 1, AuthoredCap(c.stat)}) {
            SCOPED_TRACE(std::string(EnumName(c.stat)) + " at level " + std::to_string(level));
            StatRun run(c.stat, level);
            const double got = c.measure(run.P());
            // Against the run at level 0, so what the fixture's character brings cancels out.
            EXPECT_NEAR(got - base, c.expected(level) - expectedBase, 1e-3);
        }
    }
}

TEST(StatComponents, ComboBonusComesPerHundredAndGoesAtOnce) {
    StatRun run(STATTYPE::COMBODAMAGE, 1);
    Player& p = run.P();
    const int baseWhole = p.AttackPower.WholeMultiple;
    const std::pair<int, int> steps[] = {{99, 0}, {100, 5}, {200, 10}, {300, 15}, {399, 15}};
    for (const auto& [combo, bonus] : steps) {
        p.Combo = combo;
        p.OnComboUp.Raise();
        EXPECT_EQ(p.AttackPower.WholeMultiple - baseWhole, bonus) << "combo " << combo;
    }
    p.OnComboFail.Raise();
    EXPECT_EQ(p.AttackPower.WholeMultiple, baseWhole);
}

TEST(StatComponents, SmallPickUpsAndDodgesAreLeftAlone) {
    {
        StatRun run(STATTYPE::GOLDMASTER, 2);
        EXPECT_EQ(run.P()._PlayerReward->OnEarnGoldFunc.Run(99), 99);
    }
    {
        // 10 - 0.5 rounds to 10; a dodge (negative) stays a dodge.
        StatRun run(STATTYPE::DEFEND, 5);
        EXPECT_EQ(run.P().OnGetDamagedFuncList.Run(10, DAMAGETYPE::TRAP), 10);
        EXPECT_EQ(run.P().OnGetDamagedFuncList.Run(30, DAMAGETYPE::TRAP), 28);
        EXPECT_LT(run.P().OnGetDamagedFuncList.Run(-1, DAMAGETYPE::TRAP), 0);
    }
}

}  // namespace
}  // namespace Vostrel

/*
 * Pins down how enemy hit points, enemy damage and trap damage grow with the row and the dungeon's
 * cycle length, first on the bare functions and then on placed cubes. The second test shows that
 * placement feeds the row, the run's routine and the dungeon's multipliers into the same rules.
 */
#include <gtest/gtest.h>

#include "CombatHarness.h"
#include "combat/enemies/DepthScaling.h"
#include "combat/enemies/TurnEnemy.h"
#include "combat/traps/Traps.h"

namespace Vostrel {
namespace {

struct ScalingCase {
    const char* what;
    int base;
    int depth;
    int routine;
    float mul;
    // The three scaling functions share this signature, so one table can drive them all. Depth is
    // the positive row number.
    int (*scale)(int, std::int32_t, std::int32_t, float);
    int expected;
};

TEST(DepthScalingTest, GrowsPerHundredRowsAndPerCycle) {
    // Row 250 holds two full hundreds, so 100 hit points gain 2 x 20 = 40, and two full cycles of
    // 100 add 1000 more. Damage 10 gains 2 x 1, and 60 for the cycles. A tie rounds to the even
    // number: 7.5 gives 8, 2.5 gives 2.
    const ScalingCase cases[] = {
        {"hp, row 250, no cycle", 100, 250, 0, 1.0f, &DepthScaling::EnemyHp, 140},
        {"hp, row 250, cycle 100", 100, 250, 100, 1.0f, &DepthScaling::EnemyHp, 1140},
        {"hp at the top", 100, 0, 100, 1.0f, &DepthScaling::EnemyHp, 100},
        {"hp, multiplier rounds half to even", 5, 0, 0, 1.5f, &DepthScaling::EnemyHp, 8},
        {"hp, multiplier 2.5 on 1", 1, 0, 0, 2.5f, &DepthScaling::EnemyHp, 2},
        {"damage, row 250, no cycle", 10, 250, 0, 1.0f, &DepthScaling::EnemyDamage, 12},
        {"damage, row 250, cycle 100", 10, 250, 100, 1.0f, &DepthScaling::EnemyDamage, 72},
        {"damage 5 at row 100: 5.5 to even", 5, 100, 0, 1.0f, &DepthScaling::EnemyDamage, 6},
        {"trap, row 150, multiplier 1.5", 10, 150, 0, 1.5f, &DepthScaling::TrapDamage, 18},
        {"trap, row 150, cycle 100", 10, 150, 100, 1.0f, &DepthScaling::TrapDamage, 42},
    };
    for (const ScalingCase& c : cases) {
        EXPECT_EQ(c.scale(c.base, c.depth, c.routine, c.mul), c.expected) << c.what;
    }
}

TEST(DepthScalingTest, PlacedEnemiesAndTrapsTakeTheirRowAndDungeon) {
    // A routine of 100 puts row 250 two cycles deep, as in the table above.
    CombatFixtures::Combat combat(1, 100);
    combat.Content().dungeon->MonsterHpMul = 1.0f;
    combat.Content().dungeon->TrapDamageMul = 1.5f;
    CubeScriptableObj& goblin = combat.Kind("goblin", "TurnEnemy");
    goblin.Params.Set("BaseMaxHp", std::int64_t{100});
    goblin.Params.Set("BaseDamage", std::int64_t{10});
    CubeScriptableObj& spikes = combat.Kind("spikes", "Trap_Cactus");
    spikes.Params.Set("BaseDamage", std::int64_t{10});

    // Rows count downwards, so y = -250 is row 250 and the results match the table's 1140 and 72.
    auto* enemy = combat.Place<TurnEnemy>(goblin, {3, -250});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->MaxHp, 1140);
    EXPECT_EQ(enemy->Hp, 1140);
    EXPECT_EQ(enemy->Damage, 72);
    auto* trap = combat.Place<Trap_Cactus>(spikes, {3, -50});
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->Damage, 15);  // 10 at row 50, times 1.5
}

}  // namespace
}  // namespace Vostrel

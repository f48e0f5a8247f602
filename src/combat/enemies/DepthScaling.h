#pragma once

#include <cstdint>

namespace Vostrel {

struct BoardContext;

// How enemies and traps grow with depth. With d the depth of the cube's anchor row, R the
// dungeon's cycle length, k = d / 100 and c = d / R (integer divisions; c = 0 without a
// cycle), a base value B becomes
//     (B + (B x perHundred) x k) + (B x perCycle) x c
// in single precision, left to right, rounded half to even.
struct DepthScaling {
    static int Scale(int base, std::int32_t depth, std::int32_t routine, float perHundred,
                     float perCycle);
    // Then times a dungeon multiplier, rounded again.
    static int Multiply(int value, float multiplier);

    // An enemy's hit points and damage (a fifth and five times per hundred rows and per cycle;
    // a tenth and three times for damage).
    static int EnemyHp(int baseMaxHp, std::int32_t depth, std::int32_t routine, float hpMul);
    static int EnemyDamage(int baseDamage, std::int32_t depth, std::int32_t routine,
                           float damageMul);
    // A trap's damage (a fifth per hundred rows, three times per cycle).
    static int TrapDamage(int baseDamage, std::int32_t depth, std::int32_t routine, float trapMul);
};

}  // namespace Vostrel

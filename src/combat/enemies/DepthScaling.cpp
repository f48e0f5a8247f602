/*
 * Turns a base value into the one used at a given depth, first by growth per hundred rows and per
 * cycle, then by a dungeon multiplier.
 */
#include "combat/enemies/DepthScaling.h"

#include "platform/Rounding.h"

namespace Vostrel {

int DepthScaling::Scale(int base, std::int32_t depth, std::int32_t routine, float perHundred,
                        float perCycle) {
    const std::int32_t k = depth / 100;
    // The test also keeps a dungeon without a cycle from dividing by zero. At depth 1200 with a
    // cycle of 500, k is 12 and c is 2.
    const std::int32_t c = routine != 0 ? depth / routine : 0;
    const float b = static_cast<float>(base);
    const float grown =
        (b + (b * perHundred) * static_cast<float>(k)) + (b * perCycle) * static_cast<float>(c);
    return Util::RoundToInt(grown);
}

int DepthScaling::Multiply(int value, float multiplier) {
    return Util::RoundToInt(static_cast<float>(value) * multiplier);
}

int DepthScaling::EnemyHp(int baseMaxHp, std::int32_t depth, std::int32_t routine, float hpMul) {
    return Multiply(Scale(baseMaxHp, depth, routine, 0.2f, 5.0f), hpMul);
}

int DepthScaling::EnemyDamage(int baseDamage, std::int32_t depth, std::int32_t routine,
                              float damageMul) {
    // Rounding twice matters: base 3 at depth 100 without a cycle gives 3.3, so 3, and times 1.5
    // gives 4.5, so 4, not the 5 of a single rounding.
    return Multiply(Scale(baseDamage, depth, routine, 0.1f, 3.0f), damageMul);
}

int DepthScaling::TrapDamage(int baseDamage, std::int32_t depth, std::int32_t routine,
                             float trapMul) {
    return Multiply(Scale(baseDamage, depth, routine, 0.2f, 3.0f), trapMul);
}

}  // namespace Vostrel

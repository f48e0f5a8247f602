#pragma once

#include <cstdint>

namespace Vostrel {

// What kind of hit a damage is; shields, relics and statuses treat them differently.
enum class DAMAGETYPE : std::int32_t {
    PLAYER = 0,      // sent by no hit
    TRAP = 1,        // traps the character walks into
    PROJECTILE = 2,  // fireballs, arrows, homing balls
    NEARDAMGE = 3,   // melee enemies
    ETC = 4,         // bombs, lightning, events, splash damage of relics and marbles
};

// Anything on the board that can be hurt: every cube and the character.
class IDamageable {
public:
    virtual void GetDamaged(int Damage, DAMAGETYPE DamageType) = 0;

    virtual ~IDamageable() = default;
};

}  // namespace Vostrel

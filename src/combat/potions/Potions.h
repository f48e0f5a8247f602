#pragma once

#include "board/Cube.h"

namespace Vostrel {

struct PlayerStatusScObj;

// Potions on the board act when the character touches them, tell the message strip what they
// did, and are gone.

// Gives a few seconds of stronger strikes.
//
// Parameter of the kind: "_PotionStatus" (a status id, "AttackPotion" unless told).
class AttackPotion : public Cube {
public:
    AttackPotion() : Cube("AttackPotion") {}

    const PlayerStatusScObj* _PotionStatus = nullptr;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// Gives a few seconds of lighter hits.
//
// Parameter of the kind: "_PotionStatus" (a status id, "DefendPotion" unless told).
class DefendPotion : public Cube {
public:
    DefendPotion() : Cube("DefendPotion") {}

    const PlayerStatusScObj* _PotionStatus = nullptr;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
};

// Heals 200.
class HealingPotion : public Cube {
public:
    static constexpr int kHeal = 200;

    HealingPotion() : Cube("HealingPotion") {}

    void InteractWithPlayer(int dmg, bool critical) override;
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "combat/enemies/Enemy.h"

namespace Vostrel {

class UINode;

// An enemy that counts the strikes it survives and hits back when its counter runs out.
// Splash damage lowers its hit points without a number and without moving the counter.
//
// Parameters of the kind: those of Enemy, and "MaxTime" (strikes between two counter-attacks).
class TurnEnemy : public Enemy {
public:
    static constexpr float kCounterPopSeconds = 0.2f;

    explicit TurnEnemy(std::string name = "TurnEnemy");

    int MaxTime = 3;
    int LeftTime = 0;
    UINode* _TimeTex = nullptr;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;
    void GetDamaged(int Damage, DAMAGETYPE type) override;

    // Puts off the next counter-attack by `vl` strikes.
    void DelayAct(int vl);

protected:
    void ReadParams(const CubeParams& params) override;
    // The counter starts full.
    void ResetCounter();
    // What follows a strike once the hit points and bar show it: death, or the shake, the
    // counter (and its counter-attack) and the counter's pop.
    void AfterStrike();
    void ShowCounter(bool pop);
};

// A turn enemy that, instead of leaving the board, turns into a cube of another kind on every
// cell it covered (usually a pick-up that the character then takes).
//
// Parameter of the kind: "_DeathLoadObj" (a cube kind).
class TurnEnemyWithDeathLoad : public TurnEnemy {
public:
    static constexpr const char* kDeathLoadParam = "_DeathLoadObj";

    TurnEnemyWithDeathLoad() : TurnEnemy("TurnEnemyWithDeathLoad") {}

    const CubeScriptableObj* _DeathLoadObj = nullptr;

    void DestroyCube() override;

protected:
    void ReadParams(const CubeParams& params) override;
};

// A turn enemy that dies into a random cube of a list, and turns the one-cell cubes beside it
// (left, then right) into random cubes of the same list too.
//
// Parameter of the kind: "_DeathLoadObj" (a list of cube kinds).
class TurnEnemyWithTrippleDeathLoad : public TurnEnemy {
public:
    static constexpr const char* kDeathLoadParam = "_DeathLoadObj";

    TurnEnemyWithTrippleDeathLoad() : TurnEnemy("TurnEnemyWithTrippleDeathLoad") {}

    std::vector<const CubeScriptableObj*> _DeathLoadObj;

    void DestroyCube() override;

protected:
    void ReadParams(const CubeParams& params) override;
};

}  // namespace Vostrel

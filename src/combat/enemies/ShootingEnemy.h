#pragma once

#include <string>

#include "combat/enemies/TurnEnemy.h"

namespace Vostrel {

class UINode;
class DamageProjectile;
class Projectile_IceBall;
class Projectile_HomingBall;
class Projectile_Bomb;
class Electricity;
struct PlayerStatusScObj;

// A turn enemy that, while the character is within range, charges a shot for 2 s, fires,
// rests 4 s and charges again. Out of range it stops after its rest and starts again on a move
// that brings the character back in range. Each wizard fires something of its own.
//
// Parameters of the kind: those of TurnEnemy, and "Projectile" (template of the shot),
// "ProjectileSpeed", "Range".
class ShootingEnemy : public TurnEnemy {
public:
    static constexpr int kChargeSteps = 20;
    static constexpr float kChargeStepSeconds = 0.1f;
    static constexpr float kRestSeconds = 4.0f;

    explicit ShootingEnemy(std::string name = "ShootingEnemy",
                           std::string projectile = "Projectile_FireBall");

    std::string _Projectile;
    UINode* _ShootingTimeFillImg = nullptr;
    float ProjectileSpeed = 2.0f;
    int Range = 6;
    bool IsFiring = false;

    void AfterSetCube() override;
    void PlayeMovePosChange() override;

    bool CanShooting() const;
    float ChargeFill() const;

protected:
    void ReadParams(const CubeParams& params) override;
    // The firing routine: charge, shot, rest, then again while the character is in range.
    virtual Routine CoShooting();
    // The charge fill shown at step i of 20.
    virtual float ChargeAt(int i) const { return static_cast<float>(i) / kChargeSteps; }
    // The wizard's shot.
    virtual void Fire() = 0;
    void StartFiring();
    Routine CoCharge();
    void SetFill(float amount);

    // Shots, made under the projectile layer at the wizard's position.
    DamageProjectile* FireBallAt(Vector3 target, Vector3 facing);
    Projectile_IceBall* IceBallAt(Vector3 target);
    Projectile_HomingBall* HomingBall();
    // Cells near the character for area shots: offsets -2 to 1 on both axes.
    CubeLocation NearCell(const CubeLocation& at) const;
    template <class T>
    T* MakeShot(std::string_view templateName, Vector3 at);
};

// One fireball at the character.
class FireWizard : public ShootingEnemy {
public:
    FireWizard() : ShootingEnemy("FireWizard", "Projectile_FireBall") {}

protected:
    void Fire() override;
};

// One fireball at the character and more at random cells near it.
class HyperFireWizard : public ShootingEnemy {
public:
    HyperFireWizard() : ShootingEnemy("HyperFireWizard", "Projectile_FireBall") {}

    int PlusFireNumber = 1;

protected:
    void ReadParams(const CubeParams& params) override;
    void Fire() override;
};

// One ice ball at the character.
class IceWizard : public ShootingEnemy {
public:
    IceWizard() : ShootingEnemy("IceWizard", "Projectile_IceBall") {}

    // The ice the balls carry ("_Ice", a status id; the balls' own when unset).
    const PlayerStatusScObj* _Ice = nullptr;

protected:
    void ReadParams(const CubeParams& params) override;
    void Fire() override;
};

// A homing ball; an elite fires a second one a second later.
class HomingWizard : public ShootingEnemy {
public:
    HomingWizard() : ShootingEnemy("HomingWizard", "Projectile_HomingBall") {}

    bool IsElite = false;

protected:
    void ReadParams(const CubeParams& params) override;
    Routine CoShooting() override;
    float ChargeAt(int i) const override { return static_cast<float>(i + 1) / kChargeSteps; }
    void Fire() override;
};

// Bombs on random cells near the character, each with ten times the wizard's damage.
class BombWizard : public ShootingEnemy {
public:
    // A bomb hits for this many times the wizard's damage.
    static constexpr int kBombDamageTimes = 10;

    BombWizard() : ShootingEnemy("BombWizard", "Projectile_Bomb") {}

    int BombNumber = 2;

protected:
    void ReadParams(const CubeParams& params) override;
    void Fire() override;
};

// Lightning strikes on random cells near the character.
class ElectricWizard : public ShootingEnemy {
public:
    ElectricWizard() : ShootingEnemy("ElectricWizard", "Electricity") {}

    int ElectricNumber = 3;

protected:
    void ReadParams(const CubeParams& params) override;
    void Fire() override;
};

// A stationary enemy that freezes everything near it every 6 s; its numbers scale as every
// enemy's do, and struck, it behaves as a turn enemy.
//
// Parameter of the kind: "_Iced" (a status id).
class IceBlast : public TurnEnemy {
public:
    static constexpr float kBlastSeconds = 6.0f;

    IceBlast();

    SpriteRenderer* _Spriterendrer = nullptr;
    const PlayerStatusScObj* _Iced = nullptr;
    int Blasts = 0;

    void AfterSetCube() override;

protected:
    void ReadParams(const CubeParams& params) override;

private:
    Routine CoBlast();
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "board/CubeLocation.h"
#include "board/IDamageable.h"
#include "framework/ShowsArt.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace Vostrel {

class SpriteRenderer;
struct BoardContext;
struct PlayerStatusScObj;

// Projectiles are scene objects of their own under the run's projectile layer, made per shot
// and destroyed when done. Contact with the character is a trigger contact with the object
// tagged "Player". Each carries the name of what fired it, so the hit is credited to it.
class ProjectileBase : public GameObject {
public:
    explicit ProjectileBase(std::string name, std::string sprite, float radius);

    SpriteRenderer* _SpriteRenderer = nullptr;
    std::string Source;
    // The board the shot belongs to (for area damage and the character's cell).
    const BoardContext* _Board = nullptr;

protected:
    // The character, when `other` is it.
    static IDamageable* AsCharacter(GameObject& other);
    void HitCharacter(IDamageable& character, int damage, DAMAGETYPE type);
};

// Flies to a point and hurts the character it touches on the way; gone on arrival.
class DamageProjectile : public ProjectileBase {
public:
    explicit DamageProjectile(std::string name = "DamageProjectile",
                              std::string sprite = "projectile_fireball");

    int Damage = 0;
    float Speed = 2.0f;

    void Set(int Damage, float Speed, Vector3 target);
    // At the cell's position, at the character's depth.
    void Set(int Damage, float Speed, const CubeLocation& cell);

protected:
    void OnTriggerEnter(GameObject& other) override;
};

// Flies to a point and stays there; the character that touches it (in flight or later) freezes.
class Projectile_IceBall : public ProjectileBase {
public:
    Projectile_IceBall();

    float Speed = 2.0f;
    const PlayerStatusScObj* _Ice = nullptr;

    void Set(float Speed, Vector3 target);

protected:
    void Awake() override;
    void OnTriggerEnter(GameObject& other) override;
};

// Follows the character every physics step until it touches it or its lifetime runs out.
class Projectile_HomingBall : public ProjectileBase {
public:
    Projectile_HomingBall();

    ObjectHandle<GameObject> target;
    int Damage = 5;
    float movementSpeed = 2.0f;
    float DestroyTime = 6.0f;

    void Set(int Damage, float Speed);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(GameObject& other) override;
};

// Blinks on a cell, then blasts the 3 x 3 cells around it.
class Projectile_Bomb : public ProjectileBase {
public:
    Projectile_Bomb();

    SpriteRenderer* _SpRdr = nullptr;
    SpriteRenderer* BombParticle_one = nullptr;
    SpriteRenderer* BombParticle_Two = nullptr;
    CubeLocation _CubeLocation;
    int Damage = 5;
    bool Blasted = false;

    void Set(int Damage, const CubeLocation& cell);

private:
    Routine CoBomb();
    void SetAlpha(float alpha);
};

// Aims at a cell for 2 s, then strikes it.
class Electricity : public ProjectileBase, public IShowsArt {
public:
    Electricity();

    void ArtItMayShow(std::vector<std::string>& keys) const override {
        keys.insert(keys.end(), {SnipeSprite, ElctricSprite});
    }

    std::string SnipeSprite = "electric_snipe";
    std::string ElctricSprite = "electric_strike";
    CubeLocation _CubeLocation;
    int Damage = 5;
    bool Struck = false;

    void Set(int Damage, const CubeLocation& cell);

private:
    Routine CoStrike();
};

// Area damage on one cell: the live cube covering it, else the character standing there.
void DamageCell(const BoardContext* board, const CubeLocation& cell, int damage,
                const std::string& source);

}  // namespace Vostrel

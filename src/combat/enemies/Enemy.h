#pragma once

#include <string>

#include "board/Cube.h"
#include "platform/Math.h"

namespace Vostrel {

class CubeParams;
class CustomSlider;
class SpriteRenderer;

// The base of every enemy on the board: hit points and damage that grow with depth and with
// the dungeon's multipliers, a hit-point bar, and a number for every strike. A plain enemy
// only takes strikes; it ignores splash damage.
//
// Parameters of the kind: "BaseMaxHp", "BaseDamage", "Name" (a localization key).
class Enemy : public Cube {
public:
    static constexpr float kBarSeconds = 2.3f;

    explicit Enemy(std::string name = "Enemy");
    ~Enemy() override;

    int BaseMaxHp = 10;
    int BaseDamage = 1;
    int MaxHp = 0;
    int Damage = 0;
    int Hp = 0;
    CustomSlider* _HpSlider = nullptr;
    // The enemy's picture (its facing and pose); the kind's sprite unless a class changes it.
    SpriteRenderer* _Picture = nullptr;
    // A localization key naming the kind, for readouts.
    std::string EnemyName;

    void AfterSetCube() override;
    void InteractWithPlayer(int dmg, bool critical) override;

    // Lowers the hit points by a strike and shows it: a red critical number or a white one,
    // and the bar.
    void SetDamagedHp(int dmg, bool critical);

protected:
    // Reads the authored values of the kind; every class adds its own after its parent's.
    // Run at every placement, so a kind always starts from what its content says.
    virtual void ReadParams(const CubeParams& params);
    // ReadParams of the kind this object was made for (nothing for a cube made by hand).
    void ReadKindParams();
    // MaxHp, Hp and Damage from the base values, depth and dungeon, and the bar.
    void ApplyScaling();
    void ShowNumber(int dmg, Vostrel::Color color, bool critical);
    void SetBar();
    // The small shake of a strike that did not kill.
    void StrikeShake();
    // Hits the character (the hit is credited to this kind).
    void HitCharacter(int damage, DAMAGETYPE type);
    // Shows a picture key on the enemy (its picture is the cube's main sprite).
    void ShowPicture(const std::string& sprite);
};

}  // namespace Vostrel

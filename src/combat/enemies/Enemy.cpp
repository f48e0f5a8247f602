/*
 * Gives an enemy its picture, its hit-point bar, its scaled values and its answer to a strike.
 * Placement reads the kind's values into the base fields, then works out MaxHp, Hp and Damage from
 * them. The base fields themselves are never scaled, so placing the same object again does not
 * compound the growth. A strike lowers Hp and refreshes the readouts before it is decided whether
 * the enemy dies or shakes.
 */
#include "combat/enemies/Enemy.h"

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/DungeonData.h"
#include "combat/CustomSlider.h"
#include "combat/DamageTex.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/enemies/DepthScaling.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

Enemy::Enemy(std::string name) : Cube(std::move(name)) {
    SetTag("Enemy");
    _Picture = &AddChild<SpriteRenderer>("Picture");
    _Picture->SortingOrder = 2;
    // The picture faces and flips on its own, so it is a child and the cube shows through it.
    _CubeTool._MainSpriteRendr = _Picture;
    // The readouts ride on the enemy (world-space nodes, a cell is 160 of their units): the
    // bar along the cell's foot.
    _HpSlider = &AddChild<CustomSlider>("HpSlider", RectTransform::Fixed({124.0f, 14.0f}));
    _HpSlider->SetLocalPosition({0.0f, -0.41f, -0.1f});
}

Enemy::~Enemy() = default;

void Enemy::ReadParams(const CubeParams& params) {
    // The field's current value is the fallback, so a kind without this entry leaves it unchanged.
    BaseMaxHp = static_cast<int>(params.GetInt("BaseMaxHp", BaseMaxHp));
    BaseDamage = static_cast<int>(params.GetInt("BaseDamage", BaseDamage));
    params.ReadString("Name", EnemyName);
}

void Enemy::ReadKindParams() {
    if (Kind() != nullptr) {
        ReadParams(Kind()->Params);
        // A kind without a sprite key leaves the present picture alone.
        if (!Kind()->SpriteKey.empty()) {
            ShowPicture(Kind()->SpriteKey);
        }
    }
}

void Enemy::ApplyScaling() {
    const DungeonScriptableObj* dungeon = CombatLinks::Dungeon(Board());
    const int routine = CombatLinks::Routine(Board());
    const float hpMul = dungeon != nullptr ? dungeon->MonsterHpMul : 1.0f;
    const float damageMul = dungeon != nullptr ? dungeon->MonsterDamageMul : 1.0f;
    // For example, a base of 10 at depth 300 without a cycle grows to 16, and a MonsterHpMul of 2
    // makes it 32.
    MaxHp = DepthScaling::EnemyHp(BaseMaxHp, Depth(), routine, hpMul);
    Hp = MaxHp;
    Damage = DepthScaling::EnemyDamage(BaseDamage, Depth(), routine, damageMul);
    SetBar();
}

void Enemy::AfterSetCube() {
    ReadKindParams();
    ApplyScaling();
}

void Enemy::ShowNumber(int dmg, Vostrel::Color color, bool critical) {
    CombatLinks::ShowNumber(dmg, Position(), color, critical);
}

void Enemy::SetBar() {
    _HpSlider->SetSlider(Hp, MaxHp, true, kBarSeconds);
}

void Enemy::SetDamagedHp(int dmg, bool critical) {
    // Hp is not held at zero: a strike of 9 on 4 hit points leaves -5, which is why death is
    // tested with <= 0.
    Hp -= dmg;
    ShowNumber(dmg, critical ? DamageTexColor::Critical : DamageTexColor::Normal, critical);
    SetBar();
}

void Enemy::StrikeShake() {
    CombatLinks::Shake(1.0f, 1.0f, 0.1f, 0.2f, {0.5f, 0.5f, 0.5f});
}

void Enemy::InteractWithPlayer(int dmg, bool critical) {
    SetDamagedHp(dmg, critical);
    if (Hp <= 0) {
        DestroyCube();
        // Leaving here keeps the shake for strikes the enemy survives.
        return;
    }
    StrikeShake();
}

void Enemy::HitCharacter(int damage, DAMAGETYPE type) {
    CombatLinks::HitCharacter(Board(), damage, type, CubeSourceName(*this));
}

void Enemy::ShowPicture(const std::string& sprite) {
    _Picture->Sprite = sprite;
}

}  // namespace Vostrel

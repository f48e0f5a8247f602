/*
 * Shots fired at the character or at cells of the board. The damage shot, ice ball and homing ball
 * move through the scene and act in OnTriggerEnter when they touch the object tagged "Player". The
 * bomb and the electricity have no triggers: their Set starts a routine that waits, then strikes
 * cells through DamageCell. Source and _Board are read when a hit lands, so whoever fires a shot
 * must fill them in before that.
 */
#include "combat/projectiles/Projectiles.h"

#include "board/BoardContext.h"
#include "board/BoardScene.h"
#include "board/CubePullingUtil.h"
#include "combat/Player.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

ProjectileBase::ProjectileBase(std::string name, std::string sprite, float radius)
    : GameObject(std::move(name)) {
    SetTag("Projectile");
    _SpriteRenderer = &AddChild<SpriteRenderer>("Picture", std::move(sprite));
    _SpriteRenderer->SortingOrder = 15;
    _SpriteRenderer->Size = {0.5f, 0.5f};
    AddTriggerCircle(radius);
}

// Both the tag and the damage interface are needed; an object tagged "Player" that cannot be
// damaged gives null, and the shot flies on.
IDamageable* ProjectileBase::AsCharacter(GameObject& other) {
    if (!other.CompareTag("Player")) {
        return nullptr;
    }
    return dynamic_cast<IDamageable*>(&other);
}

void ProjectileBase::HitCharacter(IDamageable& character, int damage, DAMAGETYPE type) {
    Player* player = dynamic_cast<Player*>(&character);
    // The run's own player is hit through CombatLinks, which takes Source along to credit the hit.
    // Any other damageable takes the damage directly, without a source.
    if (player != nullptr && player == CombatLinks::ThePlayer()) {
        CombatLinks::HitCharacter(nullptr, damage, type, Source);
    } else {
        character.GetDamaged(damage, type);
    }
}

void DamageCell(const BoardContext* board, const CubeLocation& cell, int damage,
                const std::string& source) {
    if (board == nullptr || board->_CubePullingUtil == nullptr) {
        return;
    }
    IDamageable* target = board->_CubePullingUtil->GetDamabableByLocation(cell);
    if (target == nullptr) {
        return;
    }
    // The lookup returns only an interface, so the character is recognised by comparing addresses
    // with its board damageable. That hit goes through CombatLinks to keep its source.
    if (board->_Player != nullptr && target == &board->_Player->GetBoardDamageable()) {
        CombatLinks::HitCharacter(board, damage, DAMAGETYPE::ETC, source);
    } else {
        target->GetDamaged(damage, DAMAGETYPE::ETC);
    }
}

// ----- damage projectile

DamageProjectile::DamageProjectile(std::string name, std::string sprite)
    : ProjectileBase(std::move(name), std::move(sprite), 0.2f) {}

void DamageProjectile::Set(int Damage_, float Speed_, Vector3 targetPoint) {
    Damage = Damage_;
    Speed = Speed_;
    // The flight time follows from the distance at this moment: 5 units at speed 2 take 2.5 s.
    const float distance = Vostrel::Distance(Position(), targetPoint);
    // A shot with no speed arrives at once rather than hanging in the air for ever.
    const float seconds = Speed > 0.0f ? distance / Speed : 0.0f;
    // A contact may destroy the shot before the tween ends. The handle then gives null, where a
    // captured raw pointer would dangle.
    ObjectHandle<DamageProjectile> self(this);
    TweenPosition(*this, targetPoint, seconds).OnComplete([self] {
        if (DamageProjectile* projectile = self.Get()) {
            Destroy(projectile);
        }
    });
}

// The cell is turned into a point through _Board, so the board must be set before this call.
void DamageProjectile::Set(int Damage_, float Speed_, const CubeLocation& cell) {
    Set(Damage_, Speed_, CombatLinks::CellPosition(_Board, cell));
}

void DamageProjectile::OnTriggerEnter(GameObject& other) {
    if (IDamageable* character = AsCharacter(other)) {
        HitCharacter(*character, Damage, DAMAGETYPE::PROJECTILE);
        // Spent: gone at once, so it cannot touch the character twice.
        Destroy(this);
    }
}

// ----- ice ball

Projectile_IceBall::Projectile_IceBall()
    : ProjectileBase("Projectile_IceBall", "projectile_iceball", 0.2f) {}

void Projectile_IceBall::Awake() {
    // An ice status assigned before Awake is kept.
    if (_Ice == nullptr) {
        _Ice = StatusCatalogue::Find("Iced");
    }
}

void Projectile_IceBall::Set(float Speed_, Vector3 targetPoint) {
    Speed = Speed_;
    const float distance = Vostrel::Distance(Position(), targetPoint);
    const float seconds = Speed > 0.0f ? distance / Speed : 0.0f;
    // No completion callback here: the ball stays at its target point as a trap until the
    // character touches it.
    TweenPosition(*this, targetPoint, seconds);
}

void Projectile_IceBall::OnTriggerEnter(GameObject& other) {
    if (AsCharacter(other) != nullptr) {
        // The ball is used up by the contact even when no status could be given.
        if (auto* player = dynamic_cast<Player*>(&other); player != nullptr && _Ice != nullptr) {
            player->GetStatus(*_Ice);
        }
        Destroy(this);
    }
}

// ----- homing ball

Projectile_HomingBall::Projectile_HomingBall()
    : ProjectileBase("Projectile_HomingBall", "projectile_homing", 0.2f) {}

void Projectile_HomingBall::Awake() {
    // A target chosen before Awake is kept; otherwise the tagged player is looked up once, here.
    if (!target && GetScene() != nullptr) {
        target = ObjectHandle<GameObject>(GetScene()->FindWithTag("Player"));
    }
    // The lifetime is read here, so changing DestroyTime after Awake has no effect.
    Destroy(this, DestroyTime);
}

void Projectile_HomingBall::Set(int Damage_, float Speed_) {
    Damage = Damage_;
    movementSpeed = Speed_;
}

void Projectile_HomingBall::FixedUpdate() {
    GameObject* goal = target.Get();
    if (goal == nullptr || GetScene() == nullptr) {
        return;
    }
    const float step = movementSpeed * GetScene()->Clock().FixedDeltaTime();
    const Vector3 from = Position();
    Vector3 to = goal->Position();
    // The chase stays at the ball's own depth, so a difference in z neither lengthens the distance
    // nor pulls the ball off its layer.
    to.z = from.z;
    const float distance = Vostrel::Distance(from, to);
    // A step that would reach or pass the goal lands on it instead of overshooting: with a step of
    // 0.04 and 0.03 to go, the ball is put on the goal. With 0.4 to go it covers a tenth of the
    // way. The zero test keeps the division below from a zero distance.
    if (distance <= step || distance <= 0.0f) {
        SetPosition(to);
    } else {
        SetPosition(from + (to - from) * (step / distance));
    }
}

void Projectile_HomingBall::OnTriggerEnter(GameObject& other) {
    if (IDamageable* character = AsCharacter(other)) {
        HitCharacter(*character, Damage, DAMAGETYPE::PROJECTILE);
        Destroy(this);
    }
}

// ----- bomb

Projectile_Bomb::Projectile_Bomb() : ProjectileBase("Projectile_Bomb", "projectile_bomb", 0.1f) {
    // The same renderer under a second name; SetAlpha fades the bomb's picture through it and
    // leaves the blast pictures alone.
    _SpRdr = _SpriteRenderer;
    BombParticle_one = &AddChild<SpriteRenderer>("BombParticle_one", "bomb_blast_one");
    BombParticle_Two = &AddChild<SpriteRenderer>("BombParticle_Two", "bomb_blast_two");
    BombParticle_one->Size = {3.0f, 3.0f};
    BombParticle_Two->Size = {3.0f, 3.0f};
    // The bomb never touches anything itself: its blast is by cells.
    Triggers().clear();
}

void Projectile_Bomb::SetAlpha(float alpha) {
    _SpRdr->Color = Color{1.0f, 1.0f, 1.0f, alpha};
}

void Projectile_Bomb::Set(int Damage_, const CubeLocation& cell) {
    Damage = Damage_;
    _CubeLocation = cell;
    BombParticle_one->SetActive(false);
    BombParticle_Two->SetActive(false);
    StartRoutine(CoBomb());
}

// Five blink steps of 0.3 s take 1.5 s, the blast pictures show for 1 s before the damage lands at
// 2.5 s, and the bomb goes at 3 s.
Routine Projectile_Bomb::CoBomb() {
    for (const float alpha : {1.0f, 0.0f, 1.0f, 0.0f, 1.0f}) {
        SetAlpha(alpha);
        co_await Wait(0.3f);
    }
    SetAlpha(0.0f);
    BombParticle_one->SetActive(true);
    BombParticle_Two->SetActive(true);
    co_await Wait(1.0f);
    Blasted = true;
    // The cells are those around the location given to Set, so a character who has walked away by
    // now is spared. Each cell is struck separately: a target found on two of them is hit twice.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            DamageCell(_Board, {_CubeLocation.x + dx, _CubeLocation.y + dy}, Damage, Source);
        }
    }
    co_await Wait(0.5f);
    Destroy(this);
}

// ----- electricity

Electricity::Electricity() : ProjectileBase("Electricity", "electric_snipe", 0.1f) {
    Triggers().clear();
}

void Electricity::Set(int Damage_, const CubeLocation& cell) {
    Damage = Damage_;
    _CubeLocation = cell;
    // The sprite names are public fields, so the aiming picture is applied here to pick up a name
    // changed after construction.
    _SpriteRenderer->Sprite = SnipeSprite;
    StartRoutine(CoStrike());
}

// The cell stays fixed while aiming, which gives the character 2 s to leave it. The strike picture
// then remains for half a second after the damage.
Routine Electricity::CoStrike() {
    co_await Wait(2.0f);
    _SpriteRenderer->Sprite = ElctricSprite;
    Struck = true;
    DamageCell(_Board, _CubeLocation, Damage, Source);
    co_await Wait(0.5f);
    Destroy(this);
}

}  // namespace Vostrel

/*
 * Implements the pieces that relics put into the scene: a falling arrow, a two-armed laser and a
 * ring of shields. Arrow and laser find their victims by looking up board cells, whereas shields
 * react to trigger contacts. The laser and the ring search their parents for the Player, so they
 * have to be attached beneath it before LaserOn or FirstSet runs. The arrow instead carries its
 * own board pointer and damage, set by whoever launches it.
 */
#include "items/relics/RelicObjects.h"

#include <algorithm>
#include <cmath>

#include "board/BoardContext.h"
#include "board/CubePullingUtil.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "items/relics/RelicMath.h"
#include "platform/SpriteRenderer.h"
#include "platform/Trig.h"

namespace Vostrel {

namespace {

// The search starts at the parent, not the object itself, and stops at the nearest Player; null
// means there is none above.
Player* PlayerAbove(const GameObject& object) {
    for (GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        if (auto* player = dynamic_cast<Player*>(up)) {
            return player;
        }
    }
    return nullptr;
}

}  // namespace

Enemy* RelicEnemyOn(const BoardContext* board, const CubeLocation& cell) {
    if (board == nullptr || board->_CubePullingUtil == nullptr) {
        return nullptr;
    }
    Cube* cube = board->_CubePullingUtil->GetCubeByLocation(cell);
    // Dead cubes and cubes without the tag are turned away before the cast, so callers get either
    // a live enemy or null.
    if (cube == nullptr || !cube->IsLive() || !cube->CompareTag("Enemy")) {
        return nullptr;
    }
    return dynamic_cast<Enemy*>(cube);
}

Enemy* RelicEnemyAt(const BoardContext* board, Vector3 at) {
    if (board == nullptr) {
        return nullptr;
    }
    const CubeGridSettings& grid = board->_Grid;
    // Offset divided by spacing gives the position in cells, and rounding picks the nearest
    // centre: 2.4 falls in cell 2, 2.6 in cell 3.
    const float fx = (at.x - grid._FirstPosition.x) / grid.Distance_x;
    const float fy = (at.y - grid._FirstPosition.y) / grid.Distance_y;
    // A spacing of zero would give infinity or NaN, which has no meaningful whole number to round
    // to.
    if (!std::isfinite(fx) || !std::isfinite(fy)) {
        return nullptr;
    }
    return RelicEnemyOn(
        board, CubeLocation(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy))));
}

// ----- falling arrow

void Relic_ArrowTrigger::FixedUpdate() {
    // The contact is tested on the physics step, while Relic_Arrow::Update moves the arrow on the
    // frame. With no board set the lookup returns null and the arrow falls through everything.
    Enemy* enemy = RelicEnemyAt(_Board, Position());
    if (enemy == nullptr) {
        return;
    }
    enemy->GetDamaged(Damage, DAMAGETYPE::ETC);
    if (ParentGameObj != nullptr) {
        // The whole arrow is destroyed, not just this point, so picture and trigger go together.
        Destroy(ParentGameObj);
    }
}

Relic_Arrow::Relic_Arrow() : GameObject(kTemplateName) {
    _Picture = &AddChild<SpriteRenderer>("Picture", "relic/arrow");
    _Picture->Size = {0.5f, 0.5f};
    _Picture->SortingOrder = 15;
    _Relic_ArrowTrigger = &AddChild<Relic_ArrowTrigger>();
    _Relic_ArrowTrigger->ParentGameObj = this;
    // The point leads the shaft.
    _Relic_ArrowTrigger->SetLocalPosition({0.0f, -0.2f, 0.0f});
}

void Relic_Arrow::Awake() {
    // Scheduled at birth as an upper bound: 2 seconds at 5 units a second is a fall of 10 units. A
    // hit ends the arrow sooner.
    Destroy(this, kLifetime);
}

void Relic_Arrow::Update(float deltaTime) {
    Vector3 at = LocalPosition();
    at.y -= kFallSpeed * deltaTime;
    SetLocalPosition(at);
}

// ----- laser

Relic_LaserElement::Relic_LaserElement(std::string name, DIRECT direct)
    : GameObject(std::move(name)), _Direct(direct) {
    _Beam = &AddChild<SpriteRenderer>("Beam", "relic/laser_beam");
    _Beam->SortingOrder = 14;
    _Beam->Visible = false;
    // With a reach of 4 the beam is 4 wide and centred 2.5 from the character, so it spans 0.5 to
    // 4.5 on its side.
    _Beam->Size = {static_cast<float>(kReach), 0.4f};
    const float side = direct == DIRECT::LEFT ? -1.0f : 1.0f;
    // From the edge of the character's cell to the end of its reach.
    _Beam->SetLocalPosition({side * (0.5f + kReach / 2.0f), 0.0f, 0.0f});
    _Beam->FlipX = direct == DIRECT::LEFT;
}

int Relic_LaserElement::Fire(const BoardContext* board, const CubeLocation& from, int damage) {
    // Enemies are gathered before any is damaged, because a hit can change the board that the
    // lookup reads.
    std::vector<Enemy*> hit;
    // Counting from 1 leaves out the character's own cell.
    for (int k = 1; k <= kReach; ++k) {
        Enemy* enemy = RelicEnemyOn(board, from.Moved(_Direct, k));
        // A big enemy spans several cells of the beam: one contact, one hit.
        if (enemy != nullptr && std::find(hit.begin(), hit.end(), enemy) == hit.end()) {
            hit.push_back(enemy);
        }
    }
    for (Enemy* enemy : hit) {
        // The first hit may end a chain of removals; only enemies still there take theirs.
        if (enemy->IsLive()) {
            enemy->GetDamaged(damage, DAMAGETYPE::ETC);
        }
    }
    return static_cast<int>(hit.size());
}

Relic_Laser::Relic_Laser() : GameObject(kTemplateName) {
    _RelicLaserElement_One = &AddChild<Relic_LaserElement>("LaserElement_One", DIRECT::LEFT);
    _RelicLaserElement_Two = &AddChild<Relic_LaserElement>("LaserElement_Two", DIRECT::RIGHT);
}

void Relic_Laser::LaserOn() {
    Player* player = PlayerAbove(*this);
    if (player != nullptr) {
        // The attack is read at each firing and doubled with saturation: 30 gives 60.
        const int damage = RelicMath::SaturatedProduct(player->AttackPower.Value(), 2);
        for (Relic_LaserElement* element : {_RelicLaserElement_One, _RelicLaserElement_Two}) {
            element->Fire(player->_Board, player->location, damage);
        }
    }
    // A fade still running is stopped first, otherwise two routines would drive the same beams and
    // the older one would hide them early.
    StopAllRoutines();
    if (ActiveInHierarchy()) {
        StartRoutine(CoFade());
    }
}

Routine Relic_Laser::CoFade() {
    showing_ = true;
    constexpr int kSteps = 9;
    // Nine steps of 0.05 seconds make up the 0.45. Alpha runs from 1 down to 1/9, with the beam's
    // height scale going from 1 to about 0.47; the beams are then hidden outright.
    for (int i = 0; i < kSteps; ++i) {
        const float alpha = 1.0f - static_cast<float>(i) / kSteps;
        for (Relic_LaserElement* element : {_RelicLaserElement_One, _RelicLaserElement_Two}) {
            element->_Beam->Visible = true;
            element->_Beam->Color = Color::White().WithAlpha(alpha);
            // The beam narrows as it fades.
            element->_Beam->SetLocalScale({1.0f, 0.4f + 0.6f * alpha, 1.0f});
        }
        co_await Wait(kShowSeconds / kSteps);
    }
    for (Relic_LaserElement* element : {_RelicLaserElement_One, _RelicLaserElement_Two}) {
        element->_Beam->Visible = false;
    }
    showing_ = false;
}

// ----- shield ring

Relic_Shield::Relic_Shield() : GameObject("Relic_Shield") {
    AddTriggerCircle(0.22f);
}

// Runs after the ring's Update has turned the parent, and sets the rotation back to zero so the
// shield stays upright while its position circles.
void Relic_Shield::LateUpdate() {
    SetRotation(0.0f);
}

void Relic_Shield::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag("Projectile")) {
        Destroy(&other);
    }
}

ShieldParent::ShieldParent() : GameObject(kTemplateName) {
    for (int i = 0; i < kShields; ++i) {
        Relic_Shield& shield = AddChild<Relic_Shield>();
        // Shown in the order a player expects a ring to fill: opposite sides first.
        static constexpr float kAngles[kShields] = {90.0f, 270.0f, 0.0f, 180.0f};
        // Degrees to radians. The four angles place the shields at the top, bottom, right and left
        // of the ring, in that order.
        const float radians = kAngles[i] * 0.017453292f;
        shield.SetLocalPosition({kRadius * Cos(radians), kRadius * Sin(radians), 0.0f});
        SpriteRenderer& picture = shield.AddChild<SpriteRenderer>("Picture", "relic/shield_orb");
        picture.Size = {0.42f, 0.42f};
        picture.SortingOrder = 16;
        // Both vectors are filled in step, so one index names a shield and its picture; LvUp
        // depends on that.
        ShowingShieldObj.push_back(&picture);
        ShieldObj.push_back(&shield);
    }
}

// Expects a fresh ring with Lv at -1. All shields are switched off, then LvUp raises Lv to 0 and
// shows the first. The ring also takes the player's depth while keeping its own x and y.
void ShieldParent::FirstSet() {
    if (Player* player = PlayerAbove(*this)) {
        const Vector3 at = Position();
        SetPosition({at.x, at.y, player->Position().z});
    }
    for (SpriteRenderer* picture : ShowingShieldObj) {
        picture->SetActive(false);
    }
    for (Relic_Shield* shield : ShieldObj) {
        shield->SetActive(false);
    }
    LvUp();
}

void ShieldParent::LvUp() {
    // Lv is the index of the last shield shown, not a count. At 3 all four are visible and further
    // calls change nothing.
    if (Lv + 1 >= static_cast<int>(ShieldObj.size())) {
        return;
    }
    Lv += 1;
    const auto i = static_cast<std::size_t>(Lv);
    ShieldObj[i]->SetActive(true);
    ShowingShieldObj[i]->SetActive(true);
}

void ShieldParent::Update(float deltaTime) {
    // The remainder keeps the angle small, so float precision does not wear away over a long run:
    // 359.8 plus 0.6 becomes 0.4. A full turn takes 12 seconds.
    SetLocalRotation(std::fmod(LocalRotation() + kDegreesPerSecond * deltaTime, 360.0f));
}

}  // namespace Vostrel

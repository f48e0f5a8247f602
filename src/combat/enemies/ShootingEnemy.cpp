/*
 * Drives enemies that charge up and shoot while the character is within Range, and the ice blast
 * that pulses where it stands. A shooter's loop begins at placement or on a character move, and
 * IsFiring keeps a second loop from starting beside it. Each pass charges the bar, calls the
 * class's Fire, rests, and only then looks at the range again. The Fire methods choose targets and
 * leave the building of shots to MakeShot, which may return null. IceBlast runs a loop of its own
 * and uses neither Range nor shots.
 */
#include "combat/enemies/ShootingEnemy.h"

#include <cmath>

#include "board/BoardContext.h"
#include "board/CubeData.h"
#include "board/CubeExtension.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/projectiles/Projectiles.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Trig.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

namespace {
// The picture's turn that faces a shot from `from` towards `to`.
float FacingDegrees(Vector3 from, Vector3 to) {
    // Atan2 gives radians and 57.29578 turns them into degrees. A shot straight right has theta 0
    // and a turn of 135; the turn is 0 for a shot down and to the left, at -135.
    const float theta = Atan2(to.y - from.y, to.x - from.x) * 57.29578f;
    return theta + 135.0f;
}
}  // namespace

ShootingEnemy::ShootingEnemy(std::string name, std::string projectile)
    : TurnEnemy(std::move(name)), _Projectile(std::move(projectile)) {
    // The charge of the next shot, just above the hit-point bar: a dark groove that fills
    // with the shot's glow.
    UINode& groove = AddChild<UINode>("ShootingTimeBack", RectTransform::Fixed({124.0f, 20.0f}));
    groove.SetLocalPosition({0.0f, -0.31f, -0.1f});
    Image& back = groove.AddImage();
    back.Color = Vostrel::Color(0.2f, 0.12f, 0.3f, 0.9f);
    back.RaycastTarget = false;
    _ShootingTimeFillImg = &groove.AddNode("ShootingTimeFillImg", RectTransform::Stretch(3.0f));
    Image& fill = _ShootingTimeFillImg->AddImage();
    fill.Sprite = "ui_bar_charge";
    fill.Fill = FillMethod::Horizontal;
    // The amount runs from 0, empty, to 1, full.
    fill.FillAmount = 0.0f;
    fill.RaycastTarget = false;
}

void ShootingEnemy::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    params.ReadString("Projectile", _Projectile);
    ProjectileSpeed = static_cast<float>(params.GetNumber("ProjectileSpeed", ProjectileSpeed));
    Range = static_cast<int>(params.GetInt("Range", Range));
}

bool ShootingEnemy::CanShooting() const {
    // An enemy without cells has no place to measure from and counts as out of range.
    if (Cells().empty()) {
        return false;
    }
    // The limit is inclusive: with a Range of 5, a character at distance 5 is still shot at.
    return Range >=
           CubeExtension::GetLocationDistance(Cells(), CombatLinks::CharacterCell(Board()));
}

float ShootingEnemy::ChargeFill() const {
    return _ShootingTimeFillImg->GetImage()->FillAmount;
}

void ShootingEnemy::SetFill(float amount) {
    _ShootingTimeFillImg->GetImage()->FillAmount = amount;
}

void ShootingEnemy::StartFiring() {
    // Must go up with the loop; PlayeMovePosChange reads it on the character's moves and would
    // otherwise start another loop each time.
    IsFiring = true;
    StartRoutine(CoShooting());
}

void ShootingEnemy::AfterSetCube() {
    TurnEnemy::AfterSetCube();
    SetFill(0.0f);
    // Cleared before the range test, so a reused enemy is not held back by the flag of its last
    // placement. A character already in range is fired on without having to move first.
    IsFiring = false;
    if (CanShooting()) {
        StartFiring();
    }
}

void ShootingEnemy::PlayeMovePosChange() {
    if (!IsFiring && CanShooting()) {
        StartFiring();
    }
}

Routine ShootingEnemy::CoCharge() {
    for (int i = 0; i < kChargeSteps; ++i) {
        // ChargeAt turns the step number into the bar's fill, so the bar rises in kChargeSteps
        // jumps and not smoothly.
        SetFill(ChargeAt(i));
        co_await Wait(kChargeStepSeconds);
    }
}

Routine ShootingEnemy::CoShooting() {
    while (true) {
        co_await CoCharge();
        // There is no range test between charge and shot, so a charge once begun ends in a shot
        // even if the character has left.
        Fire();
        SetFill(0.0f);
        co_await Wait(kRestSeconds);
        if (!CanShooting()) {
            // Lowered as the loop ends, so that a later move back into range can start a new one.
            IsFiring = false;
            co_return;
        }
    }
}

// Builds a shot from its template, hands it to the projectile layer and returns a plain pointer
// for the caller to finish setting up. The layer owns the shot from AdoptChild on, so callers must
// not delete it. They must check for null, which means that the template could not be built or is
// not a T.
template <class T>
T* ShootingEnemy::MakeShot(std::string_view templateName, Vector3 at) {
    GameObject* layer = CombatLinks::ProjectileLayer(*this);
    std::unique_ptr<GameObject> built = TemplateRegistry::Main().Create(templateName);
    T* shot = dynamic_cast<T*>(built.get());
    if (shot == nullptr) {
        Log::Error("A wizard's shot template \"" + std::string(templateName) +
                   "\" is missing or of another kind");
        // Whatever was built still belongs to the unique_ptr here and is freed on return.
        return nullptr;
    }
    shot->Source = CubeSourceName(*this);
    shot->_Board = Board();
    // Moving the unique_ptr passes on ownership without moving the object, so shot stays valid
    // below.
    layer->AdoptChild(std::move(built));
    shot->SetPosition(at);
    return shot;
}

DamageProjectile* ShootingEnemy::FireBallAt(Vector3 target, Vector3 facing) {
    DamageProjectile* ball = MakeShot<DamageProjectile>(_Projectile, Position());
    if (ball != nullptr) {
        // The picture turns towards facing while the ball is sent to target; the two differ for
        // the extra balls of HyperFireWizard.
        ball->_SpriteRenderer->SetLocalRotation(FacingDegrees(Position(), facing));
        ball->Set(Damage, ProjectileSpeed, target);
    }
    return ball;
}

Projectile_IceBall* ShootingEnemy::IceBallAt(Vector3 target) {
    Projectile_IceBall* ball = MakeShot<Projectile_IceBall>(_Projectile, Position());
    if (ball != nullptr) {
        ball->_SpriteRenderer->SetLocalRotation(FacingDegrees(Position(), target));
        ball->Set(ProjectileSpeed, target);
    }
    return ball;
}

Projectile_HomingBall* ShootingEnemy::HomingBall() {
    Projectile_HomingBall* ball = MakeShot<Projectile_HomingBall>(_Projectile, Position());
    if (ball != nullptr) {
        ball->Set(Damage, ProjectileSpeed);
    }
    return ball;
}

CubeLocation ShootingEnemy::NearCell(const CubeLocation& at) const {
    // The upper bound is exclusive, so each offset is -2, -1, 0 or 1: around (5, 5) the cell has x
    // and y from 3 to 6.
    const int a = GameRandom().Range(-2, 2);
    const int b = GameRandom().Range(-2, 2);
    return {at.x + a, at.y + b};
}

// ----- wizards

void FireWizard::Fire() {
    // The position is read once, at the moment of firing.
    const Vector3 target = CombatLinks::CharacterPosition(Board());
    FireBallAt(target, target);
}

void HyperFireWizard::ReadParams(const CubeParams& params) {
    ShootingEnemy::ReadParams(params);
    PlusFireNumber = static_cast<int>(params.GetInt("PlusFireNumber", PlusFireNumber));
}

void HyperFireWizard::Fire() {
    const Vector3 target = CombatLinks::CharacterPosition(Board());
    FireBallAt(target, target);
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    const Vector3 facing = CombatLinks::CellPosition(Board(), at);
    for (int i = 0; i < PlusFireNumber; ++i) {
        // Here the offsets run from -2 to 2, so an extra ball goes to one of the 25 cells around
        // the character. The draws are independent: cells can repeat, and the character's own can
        // come up.
        const int a = GameRandom().Range(-2, 3);
        const int b = GameRandom().Range(-2, 3);
        FireBallAt(CombatLinks::CellPosition(Board(), {at.x + a, at.y + b}), facing);
    }
}

void IceWizard::ReadParams(const CubeParams& params) {
    ShootingEnemy::ReadParams(params);
    if (const PlayerStatusScObj* ice = StatusCatalogue::Find(params.GetString("_Ice"))) {
        _Ice = ice;
    }
}

void IceWizard::Fire() {
    if (Projectile_IceBall* ball = IceBallAt(CombatLinks::CharacterPosition(Board()))) {
        // Without a status of its own the wizard leaves the ball's _Ice as the template made it.
        if (_Ice != nullptr) {
            ball->_Ice = _Ice;
        }
    }
}

void HomingWizard::ReadParams(const CubeParams& params) {
    ShootingEnemy::ReadParams(params);
    IsElite = params.GetBool("IsElite", IsElite);
}

void HomingWizard::Fire() {
    HomingBall();
}

// The base loop with a second shot for an elite, one second after the first. Both come from one
// charge, and the bar is emptied only after the last of them. As in the base loop, IsFiring must
// be lowered before leaving.
Routine HomingWizard::CoShooting() {
    while (true) {
        co_await CoCharge();
        Fire();
        if (IsElite) {
            co_await Wait(1.0f);
            Fire();
        }
        SetFill(0.0f);
        co_await Wait(kRestSeconds);
        if (!CanShooting()) {
            IsFiring = false;
            co_return;
        }
    }
}

void BombWizard::ReadParams(const CubeParams& params) {
    ShootingEnemy::ReadParams(params);
    BombNumber = static_cast<int>(params.GetInt("BombNumber", BombNumber));
}

void BombWizard::Fire() {
    // Read once before the loop, so all bombs of a volley scatter around the same cell, and two
    // may draw the same one.
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    const CubeGridSettings grid = Board() != nullptr ? Board()->_Grid : CubeGridSettings{};
    for (int i = 0; i < BombNumber; ++i) {
        const CubeLocation cell = NearCell(at);
        const Vector3 where = CubeExtension::GetCubePositionByLocation(cell, 9.0f, grid);
        // A bomb starts at its drawn cell's position, not at the wizard, and is also told the
        // cell. If the template fails, that bomb is skipped and the loop goes on.
        if (auto* bomb = MakeShot<Projectile_Bomb>(_Projectile, where)) {
            bomb->Set(kBombDamageTimes * Damage, cell);
        }
    }
}

void ElectricWizard::ReadParams(const CubeParams& params) {
    ShootingEnemy::ReadParams(params);
    ElectricNumber = static_cast<int>(params.GetInt("ElectricNumber", ElectricNumber));
}

void ElectricWizard::Fire() {
    const CubeLocation at = CombatLinks::CharacterCell(Board());
    for (int i = 0; i < ElectricNumber; ++i) {
        const CubeLocation cell = NearCell(at);
        if (auto* strike =
                MakeShot<Electricity>(_Projectile, CombatLinks::CellPosition(Board(), cell))) {
            strike->Set(Damage, cell);
        }
    }
}

// ----- ice blast

IceBlast::IceBlast() : TurnEnemy("IceBlast") {
    _Spriterendrer = &AddChild<SpriteRenderer>("Blast", "iceblast_ring");
    // Grown twentyfold it covers the three cells across that it freezes.
    _Spriterendrer->Size = {0.15f, 0.15f};
    _Spriterendrer->SortingOrder = 1;
}

void IceBlast::ReadParams(const CubeParams& params) {
    TurnEnemy::ReadParams(params);
    if (const PlayerStatusScObj* ice = StatusCatalogue::Find(params.GetString("_Iced", "Iced"))) {
        _Iced = ice;
    }
}

void IceBlast::AfterSetCube() {
    TurnEnemy::AfterSetCube();
    Blasts = 0;
    StartRoutine(CoBlast());
}

Routine IceBlast::CoBlast() {
    while (true) {
        // Back to the starting size before each blast; otherwise the second tween would begin at
        // 20 and show no growth.
        _Spriterendrer->SetLocalScale(1.0f);
        TweenLocalScale(*_Spriterendrer, 20.0f, kBlastSeconds);
        co_await Wait(kBlastSeconds);
        Blasts += 1;
        // Read after the wait, so what counts is where the character stands when the ring is full,
        // not when it began to grow.
        const CubeLocation at = CombatLinks::CharacterCell(Board());
        for (const CubeLocation& cell : Cells()) {
            // Diagonal neighbours count too: a blast on (5, 5) reaches x and y from 4 to 6.
            if (std::abs(cell.x - at.x) <= 1 && std::abs(cell.y - at.y) <= 1) {
                CombatLinks::GiveStatus(_Iced);
                // One status a blast is enough, even when several cells of the cube are close to
                // the character.
                break;
            }
        }
    }
}

}  // namespace Vostrel

/*
 * Gives each blade its damage rhythm, the size of its slash and an option of its own. Set hooks
 * that option into player events, whose handlers change fields or the attack value that later hits
 * read. For the blades that cycle, GetDamage moves the counter and SetEffect only reads it, so the
 * larger slash falls on the strong hit when SetEffect follows GetDamage.
 */
#include "items/Weapons.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "combat/Player.h"
#include "combat/enemies/TurnEnemy.h"
#include "framework/GameEnums.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

namespace {
int Times(int value, float multiplier) {
    return Util::RoundToInt(static_cast<float>(value) * multiplier);
}

// The counter of a three-hit cycle: 1, 2, then 0 on the strong hit.
int NextOfThree(int counter) {
    return (counter + 1) % 3;
}
}  // namespace

BladeEffect::BladeEffect(std::string name, const std::string& sprite)
    : GameObject(std::move(name)) {
    // A little under a cell across, so the strong hit's larger slash still fits its cell.
    AddChild<SpriteRenderer>("SpriteEffectObj", sprite).Size = {kCellShare, kCellShare};
}

void BladeEffect::Awake() {
    Destroy(this, kLifeSeconds);
}

// ----- FieryBlade

void FieryBlade::Set(int rare, int) {
    if (Player* player = SetBlade(rare)) {
        player->OnFloorUp.Subscribe(this, &FieryBlade::OnFloorUp);
    }
}

int FieryBlade::GetDamage(int attackpower) {
    // The first hit moves the counter to 1 and is weak, the second returns it to 0 and is strong:
    // attack 50 gives 40, then 60. During a blaze the counter still turns, so the rhythm
    // afterwards goes on from wherever it stands.
    AttackNumber = AttackNumber == 0 ? 1 : 0;
    const bool weak = AttackNumber == 1 && !MulAttack;
    return Times(attackpower, weak ? 0.8f : 1.2f);
}

void FieryBlade::SetEffect(float x, float y, DIRECT direction, float size) {
    BladeEffect(x, y, direction, size, AttackNumber % 2 == 1 && !MulAttack ? 1.0f : 1.2f);
}

void FieryBlade::OnFloorUp(int floor) {
    if (floor % 100 == 0) {
        StartRoutine(CoUpgradeAttack());
    }
}

Routine FieryBlade::CoUpgradeAttack() {
    MulAttack = true;
    co_await Wait(kBlazeSeconds);
    MulAttack = false;
}

// ----- IcyBlade

void IcyBlade::Set(int rare, int) {
    if (Player* player = SetBlade(rare)) {
        player->CubeInteraction.Subscribe(this, &IcyBlade::OnCubeInteraction);
    }
}

int IcyBlade::GetDamage(int attackpower) {
    // From 0 the counter runs 1, 2, 0, so attack 50 deals 35, 35 and then 100.
    AttackNumber = NextOfThree(AttackNumber);
    return Times(attackpower, AttackNumber == 0 ? 2.0f : 0.7f);
}

void IcyBlade::SetEffect(float x, float y, DIRECT direction, float size) {
    BladeEffect(x, y, direction, size, AttackNumber % 3 == 0 ? 1.5f : 1.0f);
}

void IcyBlade::OnCubeInteraction(Cube* cube) {
    auto* enemy = dynamic_cast<TurnEnemy*>(cube);
    if (enemy == nullptr) {
        return;
    }
    // Range leaves out its upper end, so 0 is one of five possible results.
    if (GameRandom().Range(0, 5) == 0) {
        enemy->DelayAct(2);
    }
}

// ----- SteelBlade

void SteelBlade::Set(int rare, int) {
    if (Player* player = SetBlade(rare)) {
        player->OnComboUp.Subscribe(this, &SteelBlade::UPCombo);
        player->OnComboFail.Subscribe(this, &SteelBlade::FailCombo);
    }
}

int SteelBlade::GetDamage(int attackpower) {
    AttackNumber = NextOfThree(AttackNumber);
    return Times(attackpower, AttackNumber == 0 ? 1.6f : 0.8f);
}

void SteelBlade::SetEffect(float x, float y, DIRECT direction, float size) {
    BladeEffect(x, y, direction, size, AttackNumber % 3 == 0 ? 1.5f : 1.0f);
}

void SteelBlade::UPCombo() {
    Player* player = Owner();
    if (player == nullptr || player->Combo < 100 * ComboMul + 100) {
        return;
    }
    // Counts the hundreds not yet paid: at ComboMul 2, Combo 310 gives k = 1 and 3 percent more.
    const int k = (player->Combo - 100 * ComboMul) / 100;
    player->AttackPower.AddWholeMultiple(3 * k);
    ComboMul += k;
}

void SteelBlade::FailCombo() {
    if (Player* player = Owner()) {
        // Each counted hundred paid exactly 3, so 3 x ComboMul is the whole sum added since the
        // last break; a new rate in UPCombo needs the same change here.
        player->AttackPower.RemoveWholeMultiple_FixedValue(3 * ComboMul);
    }
    ComboMul = 0;
}

// ----- VolcanoBlade

void VolcanoBlade::Set(int rare, int) {
    if (Player* player = SetBlade(rare)) {
        player->OnGetDamaged.Subscribe(this, &VolcanoBlade::OnGetDamaged);
    }
}

int VolcanoBlade::GetDamage(int attackpower) {
    if (!IsGetDamaged) {
        return attackpower;
    }
    // Spent by this call, so several melee hits taken before it double one result, not several.
    IsGetDamaged = false;
    // Doubled in 64 bits, as an attack above half the int range would overflow before the clamp
    // could act.
    const std::int64_t doubled = static_cast<std::int64_t>(attackpower) * 2;
    return static_cast<int>(std::clamp<std::int64_t>(doubled, INT32_MIN, INT32_MAX));
}

void VolcanoBlade::SetEffect(float x, float y, DIRECT direction, float size) {
    BladeEffect(x, y, direction, size, IsGetDamaged ? 1.5f : 1.0f);
}

void VolcanoBlade::OnGetDamaged(int, DAMAGETYPE type) {
    if (type == DAMAGETYPE::NEARDAMGE) {
        IsGetDamaged = true;
    }
}

}  // namespace Vostrel

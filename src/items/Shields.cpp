/*
 * Hooks a shield's options into the player's damage and heal lists and its events, adding more as
 * rarity rises. Set in the base climbs the rarity steps and reaches the virtual Resist, HealBox
 * and SetEpic, so a shield supplies just its own rules. The damage and heal hooks take a number
 * and return the one to carry on with.
 */
#include "items/Shields.h"

#include "board/Cube.h"
#include "combat/Player.h"
#include "combat/traps/Traps.h"
#include "framework/GameEnums.h"
#include "platform/Random.h"
#include "platform/Rounding.h"

namespace Vostrel {

namespace {
int ResistOne(int damage, DAMAGETYPE type, DAMAGETYPE resisted) {
    return type == resisted ? Equipment::PercentRounded(damage, 95) : damage;
}
}  // namespace

// Both rarity tests return early, so a shield below RARE has the damage hook alone, a RARE one
// gains the heal hook, and SetEpic runs from EPIC on.
void ShieldDesign::Set(int rare, int) {
    Player* player = HookOwner();
    if (player == nullptr) {
        return;
    }
    player->OnGetDamagedFuncList.Add(this, &ShieldDesign::Resist);
    if (rare < static_cast<int>(EQUIPMENTRARE::RARE)) {
        return;
    }
    player->OnGetHealedFuncList.Add(this, &ShieldDesign::HealBox);
    if (rare < static_cast<int>(EQUIPMENTRARE::EPIC)) {
        return;
    }
    SetEpic(*player);
}

int ShieldDesign::HealBox(int heal, HEALTYPE type) {
    // Truncates, so a heal of 33 becomes 39; WizardShield rounds the same 39.6 to 40.
    return type == HEALTYPE::HEALBOX ? PercentTruncated(heal, 120) : heal;
}

// ----- IronShield

int IronShield::Resist(int damage, DAMAGETYPE type) {
    return ResistOne(damage, type, DAMAGETYPE::TRAP);
}

void IronShield::SetEpic(Player& player) {
    player.OnFloorUp.Subscribe(this, &IronShield::OnFloorUp);
}

void IronShield::OnFloorUp(int) {
    // Counts calls, not floor numbers: four raise Floor from 0 to 4, and the fifth resets it and
    // acts, even if no trap is near.
    if (Floor != 4) {
        Floor += 1;
        return;
    }
    Floor = 0;
    std::vector<Cube*> traps;
    for (Cube* cube : CubesAround(2)) {
        if (dynamic_cast<Trap*>(cube) != nullptr) {
            traps.push_back(cube);
        }
    }
    if (!traps.empty()) {
        traps[static_cast<std::size_t>(GameRandom().Range(0, static_cast<int>(traps.size())))]
            ->DestroyCube();
    }
}

// ----- WoodenShield

int WoodenShield::Resist(int damage, DAMAGETYPE type) {
    return ResistOne(damage, type, DAMAGETYPE::NEARDAMGE);
}

void WoodenShield::SetEpic(Player& player) {
    player.OnFloorUp.Subscribe(this, &WoodenShield::OnFloorUp);
}

void WoodenShield::OnFloorUp(int) {
    Floor += 1;
    if (Floor < 100) {
        return;
    }
    Floor = 0;
    if (Player* player = Owner()) {
        player->MaxHpChange(5, true);
    }
}

// ----- WizardShield

int WizardShield::Resist(int damage, DAMAGETYPE) {
    // Five of the hundred possible rolls replace the hit with a negative number, which Stat_Defend
    // passes on unchanged as a dodge.
    return GameRandom().Range(0, 100) < 5 ? -5 : damage;
}

int WizardShield::HealBox(int heal, HEALTYPE type) {
    return type == HEALTYPE::HEALBOX ? Util::RoundToInt(static_cast<float>(heal) * 1.2f) : heal;
}

void WizardShield::SetEpic(Player& player) {
    player.OnComboUp.Subscribe(this, &WizardShield::UPCombo);
    player.OnComboFail.Subscribe(this, &WizardShield::FailCombo);
    player.OnGetDamagedFuncList.Add(this, &WizardShield::ComboGuard);
}

void WizardShield::UPCombo() {
    const Player* player = Owner();
    if (player == nullptr) {
        return;
    }
    if (player->Combo >= 100 * ComboMul) {
        // A jump in combo counts all its new hundreds at once: from 0, Combo 250 gives 2. Combo
        // 1730 would give 17, which the cap cuts to 15, so ComboGuard keeps 70 percent of the
        // damage.
        ComboMul += (player->Combo - 100 * ComboMul) / 100;
    }
    ComboMul = std::min(ComboMul, kMaxComboMul);
}

void WizardShield::FailCombo() {
    ComboMul = 0;
}

int WizardShield::ComboGuard(int damage, DAMAGETYPE) {
    return PercentRounded(damage, 100 - 2 * ComboMul);
}

// ----- BikingShield

int BikingShield::Resist(int damage, DAMAGETYPE type) {
    return ResistOne(damage, type, DAMAGETYPE::PROJECTILE);
}

void BikingShield::SetEpic(Player&) {
    StartRoutine(CoPulse());
}

Routine BikingShield::CoPulse() {
    while (true) {
        // Waiting first also keeps the loop from spinning while there is no owner, as the continue
        // comes back here.
        co_await Wait(kPulseSeconds);
        Player* player = Owner();
        if (player == nullptr) {
            continue;
        }
        const int damage = player->AttackPower.Value() / 5;
        for (Cube* cube : CubesAround(1)) {
            // An earlier hit of this pulse may have taken it off the board.
            if (cube->IsLive()) {
                cube->GetDamaged(damage, DAMAGETYPE::ETC);
            }
        }
    }
}

}  // namespace Vostrel

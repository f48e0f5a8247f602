/*
 * Applies permanent changes to the player, the run or the equipped marbles at the moment a relic
 * is gained or levelled. Most effects add up through repeated Apply calls, so nothing is
 * recomputed from Lv. ShieldMaster instead creates a ring object once and passes later levels on
 * to it. A missing player, run or marble makes the change a silent no-op.
 */
#include "items/relics/StatRelics.h"

#include <algorithm>

#include "combat/Player.h"
#include "combat/PlayerRun.h"
#include "items/Equipment.h"
#include "items/PlayerEquipment.h"
#include "items/relics/RelicObjects.h"
#include "platform/Templates.h"

namespace Vostrel {

namespace {

// Visits the filled slots only, and only those marbles equipped at the time of the call.
template <class F>
void ForEachMarble(Player* player, F&& change) {
    if (player == nullptr) {
        return;
    }
    for (Marble* marble :
         {player->_PlayerEquipment->_FirstMarble, player->_PlayerEquipment->_SecondMarble}) {
        if (marble != nullptr) {
            change(*marble);
        }
    }
}

// Null covers both a missing player and a player without a run, so callers need a single test.
IPlayerRun* RunOf(Player* player) {
    return player != nullptr ? player->_GameManager : nullptr;
}

}  // namespace

void Hammer::Apply() {
    if (Player* player = Owner()) {
        player->AttackPower.AddWholeMultiple(20);
    }
}

void HeartBag::Apply() {
    if (Player* player = Owner()) {
        player->MaxHpChange(20, true);
    }
}

void BurningAx::Apply() {
    if (Player* player = Owner()) {
        player->CriticalPercent += 7.0f;
        player->CriticalMulPerc += 10;
    }
}

void Ammo::Apply() {
    if (IPlayerRun* run = RunOf(Owner())) {
        run->DecreaseDarkerSpeed(30);
    }
}

float Scope::NextAspect(float aspect) {
    // An aspect of 1.0 goes to 0.9, while 0.55 stops at 0.5 rather than 0.45.
    return std::max(aspect - kStep, kMinAspect);
}

void Scope::Apply() {
    if (IPlayerRun* run = RunOf(Owner())) {
        run->CameraProjectionMove(NextAspect(run->GetCameraAspect()));
    }
}

void CoralReefFossil::Apply() {
    ForEachMarble(Owner(), [](Marble& marble) { marble.MarbleCriticalPerc += 10; });
}

void FishFossil::Apply() {
    ForEachMarble(Owner(), [](Marble& marble) { marble.MarbleCriticalDamageMulPerc += 10; });
}

void Icosahedron::Set() {
    ForEachMarble(Owner(), [](Marble& marble) { marble.ReduceMaxFloorUp(); });
}

void ShieldMaster::Set() {
    Player* player = Owner();
    if (player == nullptr) {
        return;
    }
    // The member ShieldParent hides the type of the same name, hence the class keyword and the
    // Vostrel:: qualifier. The ring is created under the player because FirstSet looks for it
    // among the parents.
    ShieldParent = TemplateRegistry::Main().Instantiate<class ShieldParent>(
        Vostrel::ShieldParent::kTemplateName, *player);
    if (ShieldParent != nullptr) {
        ShieldParent->FirstSet();
    }
}

void ShieldMaster::LevelUp() {
    if (ShieldParent != nullptr) {
        ShieldParent->LvUp();
    }
}

}  // namespace Vostrel

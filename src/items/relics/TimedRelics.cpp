/*
 * Runs relics on timers: each Set starts an endless routine that waits, acts and waits again.
 * Waits that depend on Lv are worked out anew on each pass, so a level gained during a wait counts
 * from the next one. Actions read the player through registeredOn_ and do nothing without one.
 * Healing and statuses act on the player directly, while arrows and the laser are objects made
 * from templates.
 */
#include "items/relics/TimedRelics.h"

#include "combat/Player.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/StatusCatalogue.h"
#include "items/relics/RelicMath.h"
#include "items/relics/RelicObjects.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Rounding.h"
#include "platform/Templates.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {

// Routines start only on an object that is switched on; a relic made outside a scene (a
// test's bare object) simply has no timer.
void Begin(Relic& relic, Routine routine) {
    if (relic.ActiveInHierarchy()) {
        relic.StartRoutine(std::move(routine));
    }
}

void Give(Player* player, std::string_view status) {
    const PlayerStatusScObj* found = StatusCatalogue::Find(status);
    // An unknown status name is passed over just like a missing player.
    if (player != nullptr && found != nullptr) {
        player->GetStatus(*found);
    }
}

}  // namespace

void Clover::Set() {
    Bind();
    Begin(*this, CoHeal());
}

void Clover::Heal() {
    if (registeredOn_ != nullptr) {
        const float maxHp = static_cast<float>(registeredOn_->MaxHp.Value());
        // Heals Lv percent of the maximum: at Lv 2 with 250 hit points that is 5.
        registeredOn_->GetHealed(Util::RoundToInt(maxHp / 100.0f * static_cast<float>(Lv)),
                                 HEALTYPE::ETC);
    }
}

Routine Clover::CoHeal() {
    for (;;) {
        // The wait comes first, so gaining the relic does not heal at once.
        co_await Wait(kInterval);
        Heal();
    }
}

void BarrierMaster::Set() {
    Bind();
    Begin(*this, CoBarrier());
}

float BarrierMaster::NextWait() const {
    // Lv 3 gives a wait between 14 and 19 seconds. From Lv 10 the test fails and the wait is a
    // fixed second.
    if (20 - 2 * Lv > 0) {
        return RelicMath::ClampWait(GameRandom().Range(20.0f, 25.0f) - 2.0f * Lv);
    }
    return 1.0f;
}

Routine BarrierMaster::CoBarrier() {
    for (;;) {
        co_await Wait(NextWait());
        Give(registeredOn_, "Barrier");
    }
}

void FossilizedHelix::Set() {
    Bind();
    Begin(*this, CoBuffer());
}

float FossilizedHelix::NextWait() const {
    if (5.0f - 0.1f * static_cast<float>(Lv) <= 1.0f) {
        return 1.0f;
    }
    return RelicMath::ClampWait(GameRandom().Range(5.0f, 7.0f) - 0.5f * static_cast<float>(Lv));
}

Routine FossilizedHelix::CoBuffer() {
    for (;;) {
        co_await Wait(NextWait());
        Give(registeredOn_, "Buffer");
    }
}

void ArrowMaster::Set() {
    Bind();
    Begin(*this, CoArrow());
}

float ArrowMaster::NextWait() const {
    // Lv 1 waits 4 seconds. From Lv 5 the formula reaches zero or less, and ClampWait holds it at
    // one physics step.
    return RelicMath::ClampWait(5.0f - static_cast<float>(Lv));
}

void ArrowMaster::Shoot() {
    Player* player = registeredOn_;
    if (player == nullptr) {
        return;
    }
    SoundManager::Play(AudioClips::RelicArrow);
    // The arrow hangs under the projectile layer, not the player, so it does not follow the
    // character sideways as it falls.
    GameObject* layer = CombatLinks::ProjectileLayer(*player);
    auto* arrow =
        TemplateRegistry::Main().Instantiate<Relic_Arrow>(Relic_Arrow::kTemplateName, *layer);
    if (arrow == nullptr) {
        return;
    }
    arrow->SetPosition(player->Position());
    // The attack is taken at launch; later changes do not reach arrows already in flight.
    arrow->SetDamage(player->AttackPower.Value());
    arrow->SetBoard(player->_Board);
}

Routine ArrowMaster::CoArrow() {
    for (;;) {
        co_await Wait(NextWait());
        Shoot();
    }
}

void LaserMaster::Set() {
    Player* player = Bind();
    if (player == nullptr) {
        return;
    }
    // Attached to the player, since LaserOn finds its damage, board and cell by climbing to the
    // Player above it.
    _RelicLaser =
        TemplateRegistry::Main().Instantiate<Relic_Laser>(Relic_Laser::kTemplateName, *player);
    if (_RelicLaser != nullptr) {
        _RelicLaser->Lv = Lv;
    }
    Begin(*this, CoLaser());
}

void LaserMaster::LevelUp() {
    if (_RelicLaser != nullptr) {
        _RelicLaser->Lv = Lv;
    }
}

float LaserMaster::NextWait() const {
    // Lv 1 waits 13 seconds and Lv 7 one second; from Lv 8 the result is negative and the clamp
    // takes over.
    return RelicMath::ClampWait(15.0f - 2.0f * static_cast<float>(Lv));
}

Routine LaserMaster::CoLaser() {
    for (;;) {
        // The charge hums through the wait; the beam comes at its end.
        SoundManager::Play(AudioClips::RelicLaser);
        co_await Wait(NextWait());
        if (_RelicLaser != nullptr) {
            _RelicLaser->LaserOn();
        }
    }
}

}  // namespace Vostrel

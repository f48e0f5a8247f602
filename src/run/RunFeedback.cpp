#include "run/RunFeedback.h"

#include "combat/Player.h"
#include "run/GameManager.h"
#include "shell/services/SoundManager.h"
#include "shell/services/VibrationManager.h"

namespace Vostrel {

void ListenRunSounds(SoundManager& sound, Player& player, GameManager& manager) {
    SoundManager* out = &sound;
    Player* who = &player;
    // A strike's sound comes with the weapon's hit effect (the sword's ring, the fist's thud).
    // A hit taken: its final damage is 0 when it was blocked or dodged, and each of those
    // sounds its own way.
    player.OnGetDamaged.Subscribe(DelegateKey::Tagged(out, 2), [out, who](int damage, DAMAGETYPE) {
        if (damage > 0) {
            out->PlaySfx_Damaged();
        } else if (who->LastHitMissed()) {
            out->PlaySfx_Miss();
        } else {
            out->PlaySfx_Blocked();
        }
    });
    // More than one floor at once is a portal.
    GameManager* run = &manager;
    manager.OnFloorUp.Subscribe(DelegateKey::Tagged(out, 3),
                                [out, run, lastFloor = manager.Floor]() mutable {
                                    if (run->Floor - lastFloor > 1) {
                                        out->PlaySfx_Portal();
                                    }
                                    lastFloor = run->Floor;
                                });
    player.OnLevelUp.Subscribe(DelegateKey::Tagged(out, 4), [out](int) { out->PlaySfx_LevelUp(); });
}

void ListenRunVibration(VibrationManager& vibration, Player& player) {
    VibrationManager* out = &vibration;
    player.OnGetDamaged.Subscribe(DelegateKey::Tagged(out, 1),
                                  [out](int, DAMAGETYPE) { out->TriggerVibrate(); });
}

}  // namespace Vostrel

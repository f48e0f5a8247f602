#include "run/RunFeedback.h"

#include "combat/Player.h"
#include "items/Fist.h"
#include "items/PlayerEquipment.h"
#include "run/GameManager.h"
#include "shell/services/SoundManager.h"
#include "shell/services/VibrationManager.h"

namespace Vostrel {

void ListenRunSounds(SoundManager& sound, Player& player, GameManager& manager) {
    SoundManager* out = &sound;
    Player* who = &player;
    // A strike: the sword's ring with a weapon in hand, the thud of the bare fist without.
    player.CubeInteraction.Subscribe(DelegateKey::Tagged(out, 1), [out, who](Cube*) {
        const Weapon* weapon =
            who->_PlayerEquipment != nullptr ? who->_PlayerEquipment->_Weapon : nullptr;
        if (weapon != nullptr && dynamic_cast<const Fist*>(weapon) == nullptr) {
            out->PlaySfx_AttackSword();
        } else {
            out->PlaySfx_AttackFist();
        }
    });
    // A hit taken: its final damage is 0 when it was blocked or dodged.
    player.OnGetDamaged.Subscribe(DelegateKey::Tagged(out, 2), [out](int damage, DAMAGETYPE) {
        if (damage > 0) {
            out->PlaySfx_Damaged();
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

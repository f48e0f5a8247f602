/*
 * Runs the life of a live relic: it starts at level 1 with Set, gains levels through LevelUp, and
 * drops its hooks on the noted character when destroyed.
 */
#include "items/Relic.h"

#include "combat/Player.h"

namespace Vostrel {

Relic::~Relic() {
    // Hooks are removed only while the noted character is still the current one; otherwise the
    // pointer is not followed.
    if (registeredOn_ != nullptr && Player::Instance() == registeredOn_) {
        Unregister(*registeredOn_);
    }
}

void Relic::SetRelic() {
    Lv = 1;
    Set();
}

void Relic::LevelUpRelic() {
    Lv += 1;
    LevelUp();
}

Player* Relic::Owner() const {
    for (GameObject* up = Parent(); up != nullptr; up = up->Parent()) {
        if (auto* player = dynamic_cast<Player*>(up)) {
            return player;
        }
    }
    return Player::Instance();
}

Player* Relic::Bind() {
    registeredOn_ = Owner();
    return registeredOn_;
}

void Relic::Unregister(Player& player) {
    // A list or event that a relic newly registers with needs its own line here, or the destructor
    // leaves that entry behind.
    player.CubeInteractDamageFuncList.RemoveAllOf(this);
    player.OnGetDamagedFuncList.RemoveAllOf(this);
    player.OnGetHealedFuncList.RemoveAllOf(this);
    player.OnExpChangedFuncList.RemoveAllOf(this);
    player.OnPortalMoveFuncList.RemoveAllOf(this);
    player.ClickMoveButton.UnsubscribeAllOf(this);
    player.MovedAction.UnsubscribeAllOf(this);
    player.CubeInteraction.UnsubscribeAllOf(this);
    player.OnFloorUp.UnsubscribeAllOf(this);
    player.OnComboUp.UnsubscribeAllOf(this);
    player.OnComboFail.UnsubscribeAllOf(this);
    player.OnGetDamaged.UnsubscribeAllOf(this);
    player.OnGetHealed.UnsubscribeAllOf(this);
    player.OnLevelUp.UnsubscribeAllOf(this);
}

}  // namespace Vostrel

/*
 * Timed and one-off effects that live as objects below the player. Enabling a status finds its
 * owner and hooks into it, through attack power, the list of damage functions, the movement holds
 * or the move-button event. The potion, barrier and buffer statuses undo their hook in OnDisable,
 * so destroying the object is enough to end the effect. The ice ends after enough presses, and the
 * web when its puzzle object calls back.
 */
#include "combat/status/PlayerStatuses.h"

#include <algorithm>
#include <cmath>

#include "combat/Player.h"
#include "combat/enemies/CombatLinks.h"
#include "combat/status/SpiderWebFunction.h"
#include "platform/Rounding.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"

namespace Vostrel {

// Climbs the parents to the nearest player, so a status may sit deeper than a direct child. A
// destroyed player counts as none.
Player* PlayerStatusBase::Owner() const {
    for (GameObject* at = Parent(); at != nullptr; at = at->Parent()) {
        if (auto* player = dynamic_cast<Player*>(at)) {
            return player->IsDestroyed() ? nullptr : player;
        }
    }
    return nullptr;
}

void PlayerStatusBase::Remove() {
    Destroy(this);
}

// ----- attack potion

void PlayerStatus_AttackPotion::OnEnable() {
    // The owner is remembered so that OnDisable takes the bonus back from the very player that got
    // it, and does nothing if none did.
    applied_ = Owner();
    if (applied_ != nullptr) {
        applied_->AttackPower.AddWholeMultiple(kPercent);
    }
    Destroy(this, kSeconds);
}

void PlayerStatus_AttackPotion::OnDisable() {
    if (applied_ != nullptr && !applied_->IsDestroyed()) {
        applied_->AttackPower.RemoveWholeMultiple(kPercent);
    }
    applied_ = nullptr;
}

// ----- defence potion

int PlayerStatus_DefendPotion::Reduce(int damage, DAMAGETYPE) {
    // Cuts 3 percent, rounded to whole points: a hit of 100 becomes 97, while for a hit of 10 the
    // cut of 0.3 rounds to 0 and all 10 land.
    const float cut = static_cast<float>(damage) / 100.0f * 3.0f;
    return damage - Util::RoundToInt(cut);
}

void PlayerStatus_DefendPotion::OnEnable() {
    applied_ = Owner();
    if (applied_ != nullptr) {
        applied_->OnGetDamagedFuncList.Add(this, &PlayerStatus_DefendPotion::Reduce);
    }
    Destroy(this, kSeconds);
}

void PlayerStatus_DefendPotion::OnDisable() {
    if (applied_ != nullptr && !applied_->IsDestroyed()) {
        applied_->OnGetDamagedFuncList.Remove(this, &PlayerStatus_DefendPotion::Reduce);
    }
    applied_ = nullptr;
}

// ----- barrier

PlayerStatus_Barrier::PlayerStatus_Barrier() : PlayerStatusBase("PlayerStatus_Barrier") {
    _Img = &AddChild<SpriteRenderer>("BarrierImg", "status_barrier");
    // Round the whole character, which stands taller than its cell.
    _Img->Size = {1.5f, 1.9f};
    _Img->SetLocalPosition({0.0f, 0.1f, -0.3f});
    _Img->SortingOrder = 12;
}

int PlayerStatus_Barrier::Block(int, DAMAGETYPE) {
    return 0;
}

void PlayerStatus_Barrier::Update(float deltaTime) {
    age_ += deltaTime;
    const float left = kSeconds - age_;
    // Near the end the picture alternates every 0.1 s: with 0.45 s left the remainder is 0.05 and
    // it is dim, with 0.35 s left the remainder is 0.15 and it is full.
    const bool dim = left < kFlickerSeconds && std::fmod(left, 0.2f) < 0.1f;
    _Img->Color = _Img->Color.WithAlpha(dim ? 0.3f : 1.0f);
}

void PlayerStatus_Barrier::OnEnable() {
    // Restarted together with the Destroy timer below, so the flicker matches the real end.
    age_ = 0.0f;
    applied_ = Owner();
    if (applied_ != nullptr) {
        applied_->OnGetDamagedFuncList.Add(this, &PlayerStatus_Barrier::Block);
    }
    Destroy(this, kSeconds);
}

void PlayerStatus_Barrier::OnDisable() {
    if (applied_ != nullptr && !applied_->IsDestroyed()) {
        applied_->OnGetDamagedFuncList.Remove(this, &PlayerStatus_Barrier::Block);
    }
    applied_ = nullptr;
}

// ----- buffer

std::uint64_t PlayerStatus_Buffer::Frame() const {
    return GetScene() != nullptr ? GetScene()->Clock().FrameCount() : 0;
}

int PlayerStatus_Buffer::Block(int damage, DAMAGETYPE) {
    // The first hit spends the buffer but does not remove it at once, so further hits in the same
    // frame are blocked too.
    if (!spent_) {
        spent_ = true;
        spentFrame_ = Frame();
        return 0;
    }
    // Still on the list in a later frame only when the frame's end did not reach it (it was
    // made late in that frame): it has done its work, so the hit lands, and it goes.
    if (Frame() != spentFrame_) {
        Remove();
        return damage;
    }
    return 0;
}

void PlayerStatus_Buffer::OnEnable() {
    applied_ = Owner();
    if (applied_ != nullptr) {
        applied_->OnGetDamagedFuncList.Add(this, &PlayerStatus_Buffer::Block);
    }
}

void PlayerStatus_Buffer::OnDisable() {
    if (applied_ != nullptr && !applied_->IsDestroyed()) {
        applied_->OnGetDamagedFuncList.Remove(this, &PlayerStatus_Buffer::Block);
    }
    applied_ = nullptr;
}

void PlayerStatus_Buffer::LateUpdate() {
    // Removal waits for the end of the frame in which the buffer was spent.
    if (spent_) {
        Remove();
    }
}

// ----- ice

PlayerStatus_Iced::PlayerStatus_Iced() : PlayerStatusBase("PlayerStatus_Iced") {
    _Img = &AddChild<SpriteRenderer>("IceImg");
    _Img->SortingOrder = 12;
}

void PlayerStatus_Iced::OnEnable() {
    Player* player = Owner();
    if (player == nullptr) {
        return;
    }
    // OnDisable leaves the ICE hold in place, so enabling again must not push a second one:
    // OnPress erases only one.
    if (!holding_) {
        holding_ = true;
        player->CantMoveEList.push_back(CantMoveE::ICE);
    }
    _Img->Sprite = FirstIced;
    player->ClickMoveButton.Subscribe(this, &PlayerStatus_Iced::OnPress);
    subscribed_ = player;
}

void PlayerStatus_Iced::OnDisable() {
    if (subscribed_ != nullptr && !subscribed_->IsDestroyed()) {
        subscribed_->ClickMoveButton.Unsubscribe(this, &PlayerStatus_Iced::OnPress);
    }
    subscribed_ = nullptr;
}

void PlayerStatus_Iced::OnPress(DIRECT) {
    Player* player = subscribed_;
    if (player == nullptr) {
        return;
    }
    clicknum += 1;
    CombatLinks::Shake(0.3f, 0.3f, 0.1f, 0.2f, {1.0f, 1.0f, 1.0f});
    // The fourth press breaks the ice. The first leaves the picture as it is, and the second and
    // third show the cracked stage, SecondIced.
    if (clicknum > 3) {
        auto& holds = player->CantMoveEList;
        // Only one ICE entry is erased; holds put there for other reasons keep the player still.
        if (const auto it = std::find(holds.begin(), holds.end(), CantMoveE::ICE);
            it != holds.end()) {
            holds.erase(it);
        }
        holding_ = false;
        player->ClickMoveButton.Unsubscribe(this, &PlayerStatus_Iced::OnPress);
        // Cleared so that OnDisable does not unsubscribe a second time.
        subscribed_ = nullptr;
        Remove();
    } else if (clicknum > 1) {
        _Img->Sprite = SecondIced;
    }
}

// ----- web

void PlayerStatus_SpiderWeb::OnEnable() {
    // One web per status, even if it is disabled and enabled again.
    if (started_) {
        return;
    }
    started_ = true;
    GameObject* layer = CombatLinks::CubeFunctionLayer(*this);
    _SpiderWebFunction =
        TemplateRegistry::Main().Instantiate<SpiderWebFunction>(_SpiderWebFunctionTemplate, *layer);
    // Without a web there would be nothing to solve and no callback to end the status, so it goes
    // at once.
    if (_SpiderWebFunction == nullptr) {
        Remove();
        return;
    }
    // The web sits on another layer and may outlive this status, so its callback holds a handle
    // rather than a raw pointer.
    ObjectHandle<PlayerStatus_SpiderWeb> self(this);
    _SpiderWebFunction->SetSpiderWeb([self] {
        if (PlayerStatus_SpiderWeb* status = self.Get()) {
            status->Remove();
        }
    });
}

}  // namespace Vostrel

/*
 * Shows the character's hit points twice: as a screen bar with numbers, and as a small bar carried
 * on a game object. Both listen to the same four player events, for damage, healing, a changed
 * maximum and hit points set directly. Each redraw reads the current values from the player and
 * hands them to a CustomSlider, which animates the change. Only the screen bar adds a damage
 * animation and a camera shake.
 */
#include "combat/HpBar.h"

#include "combat/CustomSlider.h"
#include "combat/Player.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/TextFormat.h"

namespace Vostrel {

HpBar::HpBar() : UINode("HpBar", RectTransform::Fixed({700, 64}, {0, 90}, {0.5f, 0.0f})) {
    _HpSlider = &AddChild<CustomSlider>("HpSlider", RectTransform::Stretch());
    _HpTex = &AddNode("HpTex", RectTransform::Stretch());
    _HpTex->AddText().FontSize = 44.0f;
    _PlayerDamageAnimator = &AddChild<Animator>("PlayerDamageAnimator");
    _PlayerDamageAnimator->AddState("Idle", 1.0f, true);
    // The damaged state runs once for 0.4 s and names Idle as its follower, so Hit only has to
    // start it.
    _PlayerDamageAnimator->AddState(kDamagedState, 0.4f, false, "Idle");
}

void HpBar::OnEnable() {
    subscribed_ = Player::Instance();
    if (subscribed_ == nullptr) {
        return;
    }
    // Each event has its own handler because the arguments differ; the handlers ignore them and
    // redraw from the player's fields.
    subscribed_->OnGetDamaged.Subscribe(this, &HpBar::Hit);
    subscribed_->OnGetHealed.Subscribe(this, &HpBar::Healed);
    subscribed_->OnMaxHpChanged.Subscribe(this, &HpBar::MaxChanged);
    subscribed_->OnHpChanged.Subscribe(this, &HpBar::HpSet);
}

void HpBar::OnDisable() {
    Player* player = Player::Instance();
    // Unsubscribes only if the current player is the one remembered in OnEnable. The old pointer
    // is compared but not followed, as that player may no longer exist.
    if (player != nullptr && player == subscribed_) {
        player->OnGetDamaged.Unsubscribe(this, &HpBar::Hit);
        player->OnGetHealed.Unsubscribe(this, &HpBar::Healed);
        player->OnMaxHpChanged.Unsubscribe(this, &HpBar::MaxChanged);
        player->OnHpChanged.Unsubscribe(this, &HpBar::HpSet);
    }
    subscribed_ = nullptr;
}

void HpBar::SetUI() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Read once so that the text and the bar agree. Value never returns less than 1, so the slider
    // has no zero maximum to deal with; 30 of 120 shows "30/120" and a fill of 0.25.
    const int max = player->MaxHp.Value();
    _HpTex->GetText()->Value = Util::Format("{0}/{1}", player->Hp, max);
    _HpSlider->SetSlider(player->Hp, max, true, kAnimationSeconds);
}

void HpBar::Hit(int, DAMAGETYPE) {
    SetUI();
    _PlayerDamageAnimator->Play(kDamagedState);
    // The shake is optional: without a shaker the bar and the animation still react.
    if (CameraShaker* shaker = CameraShaker::Instance()) {
        shaker->ShakeOnce(1.0f, 1.0f, 0.0f, 0.5f, {10.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    }
}

// Healing uses the animated path too: the front fill rises at once and the trailing layer climbs
// after it.
void HpBar::Healed(int) {
    SetUI();
}

void HpBar::MaxChanged(int, bool) {
    SetUI();
}

void HpBar::HpSet() {
    SetUI();
}

PlayerHpBar::PlayerHpBar() : GameObject("PlayerHpBar") {
    // Sits 0.75 above the origin of the object that carries it.
    SetLocalPosition({0.0f, 0.75f, 0.0f});
    _HpSlider = &AddChild<CustomSlider>("HpSlider", RectTransform::Fixed({120.0f, 16.0f}));
    _HpSlider->SetLocalPosition({0.0f, 0.0f, -0.1f});
    // The character's own bar is green, so it never reads as one of the enemies' red ones.
    _HpSlider->FrontColor = Color(0.25f, 0.85f, 0.35f, 1.0f);
}

void PlayerHpBar::OnEnable() {
    subscribed_ = Player::Instance();
    if (subscribed_ == nullptr) {
        return;
    }
    subscribed_->OnGetDamaged.Subscribe(this, &PlayerHpBar::Hit);
    subscribed_->OnGetHealed.Subscribe(this, &PlayerHpBar::Healed);
    subscribed_->OnMaxHpChanged.Subscribe(this, &PlayerHpBar::MaxChanged);
    subscribed_->OnHpChanged.Subscribe(this, &PlayerHpBar::Refresh);
}

void PlayerHpBar::OnDisable() {
    Player* player = Player::Instance();
    // The same guard as in HpBar, with the same four events taken off again.
    if (player != nullptr && player == subscribed_) {
        player->OnGetDamaged.Unsubscribe(this, &PlayerHpBar::Hit);
        player->OnGetHealed.Unsubscribe(this, &PlayerHpBar::Healed);
        player->OnMaxHpChanged.Unsubscribe(this, &PlayerHpBar::MaxChanged);
        player->OnHpChanged.Unsubscribe(this, &PlayerHpBar::Refresh);
    }
    subscribed_ = nullptr;
}

void PlayerHpBar::Refresh() {
    Player* player = Player::Instance();
    if (player == nullptr) {
        return;
    }
    // Uses the screen bar's duration, so both trails take equally long after the same hit.
    _HpSlider->SetSlider(player->Hp, player->MaxHp.Value(), true, HpBar::kAnimationSeconds);
}

}  // namespace Vostrel

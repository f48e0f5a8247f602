/*
 * Shows a puff of dust for a move, reusing switched-off puffs before making new ones.
 * SetMoveEffect takes a puff, places and turns it, switches it on and then plays it. Switching on
 * starts the routine that later switches it off, which frees it for Take.
 */
#include "run/MoveEffectPulling.h"

#include "combat/Player.h"
#include "platform/Tween.h"

namespace Vostrel {

MoveEffect::MoveEffect() : SpriteRenderer("MoveEffect", "move_puff") {
    Size = {0.8f, 0.8f};
    SortingOrder = 5;
}

void MoveEffect::OnEnable() {
    StartRoutine(CoSwitchOff());
}

Routine MoveEffect::CoSwitchOff() {
    co_await Wait(kLifeSeconds);
    SetActive(false);
}

// Old tweens are killed before the scale and alpha are reset, or they could overwrite the starting
// values. The fade is done after 0.4 seconds, but the puff stays taken until its 3 seconds are up.
void MoveEffect::Play() {
    SetLocalRotation(EmitterRotation);
    KillTweens();
    SetLocalScale(0.6f);
    Color = Color.WithAlpha(0.8f);
    TweenLocalScale(*this, 1.2f, kPuffSeconds);
    TweenColor(
        *this, [this] { return Color; }, [this](Vostrel::Color c) { Color = c; },
        Color.WithAlpha(0.0f), kPuffSeconds);
}

MoveEffectPulling::MoveEffectPulling() : GameObject("MoveEffectPulling") {}

MoveEffectPulling::~MoveEffectPulling() = default;

void MoveEffectPulling::SetPlayer(Player& player) {
    player_ = ObjectHandle<Player>(&player);
}

MoveEffect& MoveEffectPulling::Take() {
    for (MoveEffect* puff : MoveEffectList) {
        if (!puff->ActiveSelf()) {
            return *puff;
        }
    }
    MoveEffect& puff = AddChild<MoveEffect>();
    // Starts switched off like a reused puff, so that SetMoveEffect's SetActive(true) switches it
    // on.
    puff.SetActive(false);
    MoveEffectList.push_back(&puff);
    return puff;
}

void MoveEffectPulling::SetMoveEffect(DIRECT direct) {
    Player* player = player_.Get();
    if (player == nullptr) {
        return;
    }
    MoveEffect& puff = Take();
    Vector3 at = player->Position();
    switch (direct) {
        case DIRECT::DOWN:
            at.y += 0.7f;
            puff.EmitterRotation = 0.0f;
            break;
        case DIRECT::RIGHT:
            at.x -= 0.35f;
            puff.EmitterRotation = -90.0f;
            break;
        case DIRECT::LEFT:
            at.x += 0.35f;
            puff.EmitterRotation = 90.0f;
            break;
        case DIRECT::UP:
            break;
    }
    puff.SetPosition(at);
    puff.SetActive(true);
    puff.Play();
}

}  // namespace Vostrel

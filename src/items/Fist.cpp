/*
 * Draws and sounds the bare hand's hit: Fist creates a FistEffect from its template and tells it
 * which side to stand on, and the effect removes itself.
 */
#include "items/Fist.h"

#include "platform/Services.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

Fist::Fist(std::string name) : Weapon(std::move(name)) {
    _Effect = kEffectTemplateName;
}

void Fist::SetEffect(float x, float y, DIRECT direction, float) {
    // The sound comes first, so a hit is heard even when nothing is drawn.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySfx_AttackFist();
    }
    GameObject* parent = EffectParent();
    if (_Effect.empty() || parent == nullptr || !Services::Get().drawn) {
        return;
    }
    GameObject* made = TemplateRegistry::Main().Instantiate(_Effect, *parent);
    if (made == nullptr) {
        return;
    }
    // Flipped only once an effect exists, so undrawn hits do not use up a turn. It starts false,
    // so the first picture sits at -0.1 and the second at 0.1.
    LeftRight = !LeftRight;
    if (auto* effect = dynamic_cast<FistEffect*>(made)) {
        effect->Set(LeftRight);
    }
    made->SetPosition({x, y, 5.0f});
    // The fist turns for the sides only; a hit downward keeps its upright picture.
    TurnEffect(*made, direction, false);
}

FistEffect::FistEffect(std::string name) : GameObject(std::move(name)) {
    SpriteEffectObj = &AddChild<SpriteRenderer>("SpriteEffectObj", "effect/fist_hit");
}

void FistEffect::Awake() {
    Destroy(this, kLifeSeconds);
}

void FistEffect::Set(bool id) {
    if (SpriteEffectObj != nullptr) {
        SpriteEffectObj->SetLocalPosition({id ? -0.1f : 0.1f, 0.0f, 0.0f});
    }
}

}  // namespace Vostrel

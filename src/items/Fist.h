#pragma once

#include <string>

#include "items/Equipment.h"

namespace Vostrel {

// The bare hand, used when no weapon is equipped: the strike value passes unchanged, and the
// two fists take turns on the hit effect.
class Fist : public Weapon {
public:
    static constexpr const char* kTemplateName = "Fist";
    static constexpr const char* kEffectTemplateName = "FistEffect";

    explicit Fist(std::string name = "Fist");

    bool LeftRight = false;

    void SetEffect(float x, float y, DIRECT direction, float size) override;
};

// The bare-hand hit effect: its picture sits a little to the side of the fist that struck,
// and it removes itself after a moment.
class FistEffect : public GameObject {
public:
    static constexpr float kLifeSeconds = 0.5f;

    explicit FistEffect(std::string name = "FistEffect");

    GameObject* SpriteEffectObj = nullptr;

    void Set(bool id);

protected:
    void Awake() override;
};

}  // namespace Vostrel

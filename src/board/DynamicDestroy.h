#pragma once

#include <optional>
#include <string>

#include "platform/GameObject.h"

namespace Vostrel {

// An animation an effect plays once; only its length matters to the game.
struct AnimationClipInfo {
    std::string Name;
    float Length = 0.0f;
};

// Effect objects that remove themselves: after their animation, or after a set time.
class DynamicDestroy : public GameObject {
public:
    explicit DynamicDestroy(std::string name = "DynamicDestroy") : GameObject(std::move(name)) {}

    std::optional<AnimationClipInfo> _AnimationClip;
    float _DestrtoyFloat = 5.0f;  // seconds; 0 means 6

    // How long the object lives once started.
    float LifeSeconds() const;

protected:
    void Start() override;
};

}  // namespace Vostrel

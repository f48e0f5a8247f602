#pragma once

#include <string>

#include "platform/SpriteRenderer.h"
#include "platform/UiNode.h"

namespace Vostrel {

// A single picture that pops in and goes: shown at 1.2 times its size, settles to its size over
// 0.3 s, then shrinks to nothing while fading out over 0.4 s. On a sprite of the board.
class SpriteEffect : public SpriteRenderer {
public:
    static constexpr float kStartScale = 1.2f;
    static constexpr float kSettleSeconds = 0.3f;
    static constexpr float kVanishSeconds = 0.4f;

    explicit SpriteEffect(std::string name = "SpriteEffect");

    // The picture to show.
    std::string SetSprite;
    // Runs the pop-in (also when the effect starts).
    void Play();

protected:
    void Start() override;
};

// A portal's flash where the character lands: the pop-in of a picture twice a cell across,
// which removes itself when it has vanished. The portal cubes name one template per portal
// kind ("effect/portal_small"); each shows its own picture.
class PortalEffect : public SpriteEffect {
public:
    static constexpr float kSize = 2.4f;

    explicit PortalEffect(std::string sprite);

protected:
    void Start() override;
};

// The same pop-in on an interface image, which also fills from half to whole while it settles.
class ImageEffect : public UINode {
public:
    explicit ImageEffect(std::string name = "ImageEffect");

    std::string SetSprite;
    void Play();

protected:
    void Start() override;
};

// Markers of effect objects; they carry no behaviour.
class Effect : public GameObject {
public:
    explicit Effect(std::string name = "Effect") : GameObject(std::move(name)) {}
};
class AttackEffect : public GameObject {
public:
    explicit AttackEffect(std::string name = "AttackEffect") : GameObject(std::move(name)) {}
};

}  // namespace Vostrel

#pragma once

#include "items/Relic.h"

namespace Vostrel {

class ShieldParent;

// Relics that make the same change when gained and at every further level.
class OneShotRelic : public Relic {
public:
    using Relic::Relic;
    void Set() override { Apply(); }
    void LevelUp() override { Apply(); }

protected:
    virtual void Apply() = 0;
};

// Attack's whole multiple + 20 percent.
class Hammer : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "Hammer";
    Hammer() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// Maximum hit points + 20 percent, and the hit points with them.
class HeartBag : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "HeartBag";
    HeartBag() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// Critical chance + 7 points, critical damage + 10 points.
class BurningAx : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "BurningAx";
    BurningAx() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// The darkness slows by 30 percent (never below its least speed).
class Ammo : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "Ammo";
    Ammo() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// The view widens: the camera's aspect factor - 0.1, held at kMinAspect, below which the
// perspective would fold over (a factor of 0 or less has no view at all).
class Scope : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "Scope";
    static constexpr float kStep = 0.1f;
    static constexpr float kMinAspect = 0.5f;
    Scope() : OneShotRelic(kTemplateName) {}

    // The aspect factor after one more level from `aspect`.
    static float NextAspect(float aspect);

protected:
    void Apply() override;
};

// Each equipped marble's critical chance + 10.
class CoralReefFossil : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "CoralReefFossil";
    CoralReefFossil() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// Each equipped marble's critical bonus + 10.
class FishFossil : public OneShotRelic {
public:
    static constexpr const char* kTemplateName = "FishFossil";
    FishFossil() : OneShotRelic(kTemplateName) {}

protected:
    void Apply() override;
};

// Each equipped marble strikes one floor sooner; once, whatever the level.
class Icosahedron : public Relic {
public:
    static constexpr const char* kTemplateName = "Icosahedron";
    Icosahedron() : Relic(kTemplateName) {}
    void Set() override;
};

// A ring of shields about the character that stops projectiles; one shield more a level.
class ShieldMaster : public Relic {
public:
    static constexpr const char* kTemplateName = "ShieldMaster";
    ShieldMaster() : Relic(kTemplateName) {}

    // The ring it made.
    class ShieldParent* ShieldParent = nullptr;

    void Set() override;
    void LevelUp() override;
};

}  // namespace Vostrel

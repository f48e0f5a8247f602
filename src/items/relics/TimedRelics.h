#pragma once

#include "items/Relic.h"
#include "platform/Routine.h"

namespace Vostrel {

class Relic_Laser;

// Relics that act on a timer of game time (so they stop while the run is paused). Each starts
// its routine in Set; every wait is at least one physics step, whatever a formula gives at a
// high level.

// Every 10 s: heals MaxHp / 100 x Lv.
class Clover : public Relic {
public:
    static constexpr const char* kTemplateName = "Clover";
    static constexpr float kInterval = 10.0f;
    Clover() : Relic(kTemplateName) {}
    void Set() override;
    void Heal();

private:
    Routine CoHeal();
};

// A barrier now and then: after 20..25 s - 2 Lv (1 s once that would reach 0).
class BarrierMaster : public Relic {
public:
    static constexpr const char* kTemplateName = "BarrierMaster";
    BarrierMaster() : Relic(kTemplateName) {}
    void Set() override;
    // The next wait, with the draw it takes (gameplay random).
    float NextWait() const;

private:
    Routine CoBarrier();
};

// A buffer that stops one hit now and then: after 5..7 s - 0.5 Lv (1 s once 5 - 0.1 Lv is
// at most 1). The draw reaches 0 and below from level 10; it is held at one physics step.
class FossilizedHelix : public Relic {
public:
    static constexpr const char* kTemplateName = "FossilizedHelix";
    FossilizedHelix() : Relic(kTemplateName) {}
    void Set() override;
    float NextWait() const;

private:
    Routine CoBuffer();
};

// An arrow falls from the character every 5 - Lv seconds (held at one physics step from
// level 5), with the character's attack at the moment it is let go.
class ArrowMaster : public Relic {
public:
    static constexpr const char* kTemplateName = "ArrowMaster";
    ArrowMaster() : Relic(kTemplateName) {}
    void Set() override;
    float NextWait() const;
    // Lets one arrow go now.
    void Shoot();

private:
    Routine CoArrow();
};

// The laser on the character fires every 15 - 2 Lv seconds (held at one physics step from
// level 8).
class LaserMaster : public Relic {
public:
    static constexpr const char* kTemplateName = "LaserMaster";
    LaserMaster() : Relic(kTemplateName) {}
    Relic_Laser* _RelicLaser = nullptr;
    void Set() override;
    void LevelUp() override;
    float NextWait() const;

private:
    Routine CoLaser();
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "framework/SingleInstance.h"

namespace Vostrel {

// Vibration of a scene: a hit on the character buzzes the device (on the desktop, the rumble
// of an attached game controller) and gives the board a short shake, so a player without a
// controller feels it too. Both stay still while the vibration switch is off.
class VibrationManager : public SceneInstance<VibrationManager> {
public:
    // The screen shake that goes with each kind: magnitude, roughness, fade-in, fade-out.
    static constexpr float kVibrateMagnitude = 1.0f;
    static constexpr float kHeavyMagnitude = 2.0f;

    explicit VibrationManager(std::string name = "VibrationManager");

    void TriggerVibrate();
    void TriggerHeavyImpact();
};

}  // namespace Vostrel

#pragma once

#include "board/CubeLocation.h"

namespace Vostrel {

// Shakes the camera a little when the character runs sideways in a streak: it keeps signed
// speeds of the recent presses that decay over time.
class PlayerSpeedChecker {
public:
    static constexpr float MAXCAMERASHAKEMAGNITUDE = 1.0f;
    static constexpr float MAXCAMERASHAKEROUGHNESS = 0.8f;

    float MoveXSpeed = 0.0f;
    float MoveYSpeed = 0.0f;
    float SpeedMinusSpeed = 1.5f;

    // Subscribed to the character's MovedAction.
    void OnMoved(DIRECT direct, bool moved);
    // Every frame, with the frame's game delta.
    void Tick(float deltaTime);
    // The shake strength t of the last press, 0..1.
    float LastShake() const { return lastShake_; }

private:
    float lastShake_ = 0.0f;
};

}  // namespace Vostrel

/*
 * Turns the moves it is told of into signed speeds and shakes the camera by their sum. OnMoved
 * pushes a speed further from 0, while Tick lets both sink back as time passes.
 */
#include "combat/PlayerSpeedChecker.h"

#include "platform/Camera.h"
#include "platform/Math.h"

namespace Vostrel {

namespace {
// Moves a speed towards 0 from either side and stops there, so it never changes sign.
float Decay(float speed, float step) {
    if (speed > 0.0f) {
        return speed - step > 0.0f ? speed - step : 0.0f;
    }
    if (speed < 0.0f) {
        return speed + step < 0.0f ? speed + step : 0.0f;
    }
    return speed;
}
}  // namespace

void PlayerSpeedChecker::OnMoved(DIRECT direct, bool) {
    switch (direct) {
        case DIRECT::RIGHT:
            MoveXSpeed = MoveXSpeed > 0.0f ? MoveXSpeed + 1.0f : 1.0f;
            break;
        case DIRECT::LEFT:
            MoveXSpeed = MoveXSpeed < 0.0f ? MoveXSpeed - 1.0f : -1.0f;
            break;
        case DIRECT::DOWN:
            MoveYSpeed = MoveYSpeed - 1.0f;
            break;
        default:
            break;
    }
    // Ten quick moves to the right give about 10 * 0.03 = 0.3; moves down lower the sum.
    const float t = Clamp01((MoveXSpeed + MoveYSpeed) * 0.03f);
    lastShake_ = t;
    // A shake of strength 0 would only add a silent entry to the shaker.
    CameraShaker* shaker = t > 0.0f ? CameraShaker::Instance() : nullptr;
    if (shaker != nullptr) {
        shaker->ShakeOnce(MAXCAMERASHAKEMAGNITUDE * t, MAXCAMERASHAKEROUGHNESS * t, 0.06f, 0.2f);
    }
}

void PlayerSpeedChecker::Tick(float deltaTime) {
    const float step = SpeedMinusSpeed * deltaTime;
    MoveXSpeed = Decay(MoveXSpeed, step);
    MoveYSpeed = Decay(MoveYSpeed, step);
}

}  // namespace Vostrel

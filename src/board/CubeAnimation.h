#pragma once

#include "platform/GameObject.h"

namespace Vostrel {

// The small turns that cubes (and the character) play: about the vertical axis, as tweens of
// the local rotation, numerically (a turn to 720 degrees spins twice).
class CubeAnimation {
public:
    explicit CubeAnimation(GameObject& tr) : _Tr(&tr) {}

    GameObject* _Tr;

    // A portal's spin: to 720 degrees over 1.2 s.
    void PortalRotate();
    // Turning away: to 540 degrees over 0.6 s, then back to 0 and switched off.
    void CubeHalfRotate_Destroy();
    // Turning in: hidden at 180 degrees for 0.6 s, then shown and turned to 360 over 0.4 s,
    // then back to 0.
    void CubeHalfRotate_Born();

private:
    void SetTurn(float degrees);
};

}  // namespace Vostrel

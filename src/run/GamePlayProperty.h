#pragma once

namespace Vostrel {

// Settings of the run scene: the character's start level and combo time, and the window reach
// for a camera's field of view (tall screens see more rows and columns).
class GamePlayProperty {
public:
    int StartLevel = 1;
    float StartComboFullTime = 1.5f;

    // By the target field of view in whole degrees.
    static int GetXCubePullingByCameraPerspective(int c);
    static int GetYCubePullingByCameraPerspective(int c);
};

}  // namespace Vostrel

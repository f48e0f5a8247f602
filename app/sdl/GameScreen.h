#pragma once

#include <memory>

#include "FrontScene.h"
#include "SceneView.h"

namespace Vostrel {
class GameApplication;
}

namespace Vostrel::Front {

// The game itself as a screen of the front end: ticks the core with the frame's time, draws
// whatever its scenes hold (the board through the perspective camera, the overlay, every
// canvas) and feeds it the player's input: taps and drags on the canvases and the menu's
// swipe detector, the move keys as presses of the run's on-screen buttons, the back key, the
// confirm key, the window's focus.
class GameScreen final : public FrontScene {
public:
    GameScreen(GameApplication& app, const SpriteAtlas& atlas);

    void Update(float realDeltaSeconds) override;
    void Build(FrameDraw& frame, const ScreenLayout& layout) override;
    void OnAction(InputAction action) override;
    void OnPointer(const PointerEvent& event) override;
    void OnSwipe(SwipeDirection direction) override;
    void OnFocusChanged(bool focused) override;

    SceneView& View() { return view_; }

private:
    GameApplication& app_;
    SceneView view_;
    // Screen pixels per canvas unit, from the last layout drawn.
    float pixelsPerUnit_ = 0.5f;
};

}  // namespace Vostrel::Front

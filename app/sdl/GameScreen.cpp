/*
 * Links the front end to the game's core in both directions. Each frame's time goes to the
 * application through Update, and Build tells the core the screen's shape before collecting its
 * scenes into the frame. Input handlers turn the front end's own enums into the core's calls and
 * keep no state between events. The one value shared between drawing and input is the pixel scale,
 * which Build stores and OnPointer passes on, so pointer events go out with the scale of the last
 * layout built.
 */
#include "GameScreen.h"

#include "framework/SceneManagement.h"
#include "platform/UiNode.h"
#include "shell/app/GameApplication.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel::Front {

GameScreen::GameScreen(GameApplication& app, const SpriteAtlas& atlas) : app_(app), view_(atlas) {}

void GameScreen::Update(float realDeltaSeconds) {
    app_.Tick(realDeltaSeconds);
}

void GameScreen::Build(FrameDraw& frame, const ScreenLayout& layout) {
    pixelsPerUnit_ = layout.uiScale;
    // The run reads the screen's shape when it starts: the shape the board is drawn in.
    app_.Device().SetScreen({layout.game.w, layout.game.h});
    // The interface is laid out on a canvas of the game area's shape.
    SetCanvasScreenAspect(layout.Aspect());
    // Both settings are read again on every Build, so a change in the options shows in the next
    // frame without any notification.
    view_.SetShakeEnabled(GeneralSetting::GetOnOff(GeneralOnOff::CAMERASHAKE));
    view_.SetParticlesEnabled(GeneralSetting::GetOnOff(GeneralOnOff::PARTICLE));
    // After a quit the scenes are not touched and this screen adds nothing to the frame.
    if (app_.HasQuit()) {
        return;
    }
    view_.SetLayout(layout);
    view_.Collect(app_.Scenes().World(), frame);
}

void GameScreen::OnAction(InputAction action) {
    switch (action) {
        case InputAction::MoveDown:
            app_.MoveKey(DIRECT::DOWN);
            break;
        case InputAction::MoveLeft:
            app_.MoveKey(DIRECT::LEFT);
            break;
        case InputAction::MoveRight:
            app_.MoveKey(DIRECT::RIGHT);
            break;
        case InputAction::MoveUp:
            app_.MoveKey(DIRECT::UP);
            break;
        case InputAction::Back:
            app_.BackKey();
            break;
        case InputAction::Confirm:
            app_.Confirm();
            break;
    }
}

void GameScreen::OnPointer(const PointerEvent& event) {
    using Phase = GameApplication::PointerPhase;
    Phase phase = Phase::Move;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            phase = Phase::Down;
            break;
        case PointerEvent::Kind::Up:
            phase = Phase::Up;
            break;
        case PointerEvent::Kind::Move:
            phase = Phase::Move;
            break;
        case PointerEvent::Kind::Cancel:
            phase = Phase::Cancel;
            break;
    }
    // The position is already in canvas units, so the scale travels beside it and is not applied
    // here.
    app_.Pointer(phase, event.canvas, pixelsPerUnit_);
}

void GameScreen::OnSwipe(SwipeDirection direction) {
    using Dir = GameApplication::SwipeDirection;
    switch (direction) {
        case SwipeDirection::Left:
            app_.Swipe(Dir::Left);
            break;
        case SwipeDirection::Right:
            app_.Swipe(Dir::Right);
            break;
        case SwipeDirection::Up:
            app_.Swipe(Dir::Up);
            break;
        case SwipeDirection::Down:
            app_.Swipe(Dir::Down);
            break;
    }
}

void GameScreen::OnFocusChanged(bool focused) {
    app_.FocusChanged(focused);
}

}  // namespace Vostrel::Front

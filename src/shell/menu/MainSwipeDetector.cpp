/*
 * Turns a press and its release into swipe events. The untimed PointerDown and PointerUp stamp the
 * call with Now() and pass it to the timed overloads, which store the position and time; the
 * release then runs CheckSwipe on the stored pair. A press must come before its release, and both
 * times must come from the same clock.
 */
#include "shell/menu/MainSwipeDetector.h"

#include <cmath>

#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel {

MainSwipeDetector::MainSwipeDetector(std::string name) : SceneInstance(std::move(name)) {}

double MainSwipeDetector::Now() const {
    const Scene* scene = GetScene();
    return (scene != nullptr ? scene->Clock() : GameClock::Main()).RealNow().Seconds();
}

void MainSwipeDetector::PointerDown(Vector2 screenPosition) {
    PointerDown(screenPosition, Now());
}

void MainSwipeDetector::PointerUp(Vector2 screenPosition) {
    PointerUp(screenPosition, Now());
}

void MainSwipeDetector::PointerDown(Vector2 screenPosition, double time) {
    fingerDownPosition = screenPosition;
    fingerUpPosition = screenPosition;
    fingerDownTime = time;
}

void MainSwipeDetector::PointerUp(Vector2 screenPosition, double time) {
    fingerUpPosition = screenPosition;
    fingerUpTime = time;
    CheckSwipe();
}

// Each axis is tested on its own: a drag from (100, 100) to (180, 170) gives dx 80 and dy 70, so
// with a threshold of 50 it raises right, then up.
void MainSwipeDetector::CheckSwipe() {
    const Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    const bool popUpOpen = popUps != nullptr && popUps->OpenPopUpNumber() > 0;
    const bool tooSlow = fingerUpTime - fingerDownTime > static_cast<double>(timeThreshold);
    if (!popUpOpen && !tooSlow) {
        const float dx = fingerUpPosition.x - fingerDownPosition.x;
        const float dy = fingerUpPosition.y - fingerDownPosition.y;
        if (std::fabs(dx) > swipeThreshold) {
            (dx > 0.0f ? OnSwipeRight : OnSwipeLeft).Raise();
        }
        if (std::fabs(dy) > swipeThreshold) {
            (dy > 0.0f ? OnSwipeUp : OnSwipeDown).Raise();
        }
    }
    // Done for refused swipes too, so a repeated release is not measured from the old press.
    fingerDownPosition = fingerUpPosition;
}

}  // namespace Vostrel

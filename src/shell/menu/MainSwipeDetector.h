#pragma once

#include <string>

#include "framework/SingleInstance.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Vostrel {

// Swipes of the menu, from the presses and releases of the mouse or a finger: a quick drag of
// more than swipeThreshold screen pixels fires the event of its direction (a diagonal drag may
// fire two). Nothing fires while a menu pop-up is open or when the press lasted longer than
// timeThreshold. Positions are screen pixels with y upward; times are the wall clock's.
class MainSwipeDetector : public SceneInstance<MainSwipeDetector> {
public:
    explicit MainSwipeDetector(std::string name = "MainSwipeDetector");

    float swipeThreshold = 50.0f;
    float timeThreshold = 0.3f;
    Event<> OnSwipeLeft;
    Event<> OnSwipeRight;
    Event<> OnSwipeUp;
    Event<> OnSwipeDown;

    Vector2 fingerDownPosition;
    double fingerDownTime = 0.0;
    Vector2 fingerUpPosition;
    double fingerUpTime = 0.0;

    void PointerDown(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    // The same with explicit times (seconds), for hosts that keep their own clock.
    void PointerDown(Vector2 screenPosition, double time);
    void PointerUp(Vector2 screenPosition, double time);

private:
    void CheckSwipe();
    double Now() const;
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "platform/UiNode.h"

namespace Vostrel {

// The two layouts of the three move buttons: both hands at the bottom corners, or one hand
// with the buttons together. The saved setting chooses.
class GameControllerManager : public UINode {
public:
    // The preference that holds the chosen layout (1: one hand).
    static constexpr const char* kPreferenceKey = "CONTROLLERINT";

    GameControllerManager();

    UINode* ControllerOne_TwoHands = nullptr;
    UINode* ControllerTwo_OneHand = nullptr;

    void Set();

private:
    UINode* Layout(const char* name, float leftX, float rightX, float downX, float y);
};

}  // namespace Vostrel

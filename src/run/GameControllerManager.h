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

    // The buttons' centres on the canvas, from its lower-left corner, and their size. The
    // panel beneath them, the hit-point bar and the experience bar fill the strip below the
    // board, so no button covers a bar and no row of the board is drawn under the controls.
    static constexpr float kButtonSize = 200.0f;
    static constexpr Vector2 kTwoHandsLeft{170.0f, 350.0f};
    static constexpr Vector2 kTwoHandsRight{910.0f, 350.0f};
    static constexpr Vector2 kTwoHandsDown{540.0f, 240.0f};
    // One hand: the three in a row at the right edge.
    static constexpr Vector2 kOneHandLeft{555.0f, 260.0f};
    static constexpr Vector2 kOneHandDown{765.0f, 260.0f};
    static constexpr Vector2 kOneHandRight{975.0f, 260.0f};
    // The height of the strip the controls stand on.
    static constexpr float kPanelHeight = 470.0f;

    UINode* ControllerOne_TwoHands = nullptr;
    UINode* ControllerTwo_OneHand = nullptr;

    void Set();

private:
    UINode* Layout(const char* name, Vector2 left, Vector2 right, Vector2 down);
};

}  // namespace Vostrel

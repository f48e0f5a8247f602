#pragma once

#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/UiCanvas.h"

namespace Vostrel {

enum class FocusMove { Up, Down, Left, Right };

// The keyboard's and the controller's way through the windows. The window shown on top (the
// last FocusScope node drawn, a pop-up or a whole screen) has a focus on one of its buttons:
// the arrows move it, Confirm presses it, and a pulsing frame around the button shows where it
// is. Only buttons that a tap on their middle would reach count, on screen, in reading order
// (rows top to bottom, each left to right), so a button covered by another window, faded out
// or switched off is never focused. Moving onto a button raises its pointer-enter, as the
// mouse would, so a hover text shows for keys too.
//
// It is a canvas of its own above every other, in the world rather than in a scene, so every
// scene has it without building anything; its frame catches no presses.
class UiFocus : public Canvas {
public:
    static constexpr int kSortingOrder = 5000;
    // How far the frame stands out around the button, in canvas units.
    static constexpr float kFrameMargin = 12.0f;
    static constexpr const char* kFrameSprite = "ui_focus";
    // One slow breath of the frame's brightness, real seconds.
    static constexpr float kPulseSeconds = 1.0f;
    // How long a focus placed on a stand-in waits for the window's start button to arrive
    // (the dungeon cards slide in as the dive button slides out), real seconds.
    static constexpr double kSettleSeconds = 1.0;

    UiFocus();

    // Follows what is shown now: the window on top, its focused button while it is still
    // usable (else the window's first), and the frame on it. Once a frame, after it ran.
    void Refresh();

    // The window that has the focus (null: none, and the keys do their usual work).
    UINode* Scope();
    // Its buttons the focus can stand on, in reading order.
    std::vector<UINode*> Candidates();
    // The focused button, or null when the window has none usable.
    UINode* Focused();

    // Moves the focus one button that way: the nearest in that direction, else the next (right,
    // down) or previous (left, up) in reading order, wrapping. True when a window has the
    // focus, whether it moved or not: the key is the window's and must not reach the board.
    bool Move(FocusMove direction);
    // Presses the focused button; true when one was pressed.
    bool Press();

    // The focus went to another button (by a key, not by a window opening).
    Event<> OnMoved;

    UINode& Frame() { return *frame_; }

private:
    bool Usable(UINode& node);
    UINode* FindScope();
    UINode* StartOf(const std::vector<UINode*>& candidates);
    void FocusOn(UINode* node);
    void PlaceFrame();

    double Now() const;

    UINode* frame_ = nullptr;
    ObjectHandle<UINode> scope_;
    ObjectHandle<UINode> focused_;
    // When the focus was put on a button by itself (not by a key), and whether that button is
    // the window's start: for a moment it may still move to a start that slides into view.
    double placedAt_ = -1.0;
    bool provisional_ = false;
    // Where the focus stood in windows still shown beneath the top one, so the pause menu
    // takes it back on its "Menu" button when the confirmation above it says no.
    std::vector<std::pair<ObjectHandle<UINode>, ObjectHandle<UINode>>> beneath_;
};

}  // namespace Vostrel

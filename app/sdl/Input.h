#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Layout.h"
#include "platform/Math.h"

namespace Vostrel::Front {

// What the player's keys, buttons and taps mean to the game. Moves are the three run
// buttons, and with MoveUp the four arrows that walk the focus of a window; Back is the
// device back key (pause in a run, close in a pop-up); Confirm presses the focused button.
enum class InputAction { MoveDown, MoveLeft, MoveRight, Back, Confirm, MoveUp };
inline constexpr int kInputActionCount = 6;
std::string_view ActionName(InputAction action);

// Keyboard bindings by physical key position (scancodes), so WASD-style keys stay where
// they are on any layout. Stored in the preferences under "KEYBINDINGS" as text:
//   MoveLeft=Left,A;MoveDown=Down,S;MoveRight=Right,D;MoveUp=Up,W;Back=Escape,Backspace;
//   Confirm=Return,Space
// with SDL's scancode names. Actions left out keep their defaults; a bad entry is reported
// and the action keeps its defaults.
class KeyBindings {
public:
    static constexpr std::string_view kPreferenceKey = "KEYBINDINGS";

    static KeyBindings Defaults();
    // Defaults overridden by `text`; every problem found is appended to `problems`.
    static KeyBindings Parse(std::string_view text, std::vector<std::string>& problems);
    std::string ToString() const;

    // The action bound to a key (the first binding wins when a key is bound twice).
    bool Lookup(SDL_Scancode key, InputAction& action) const;
    const std::vector<SDL_Scancode>& Keys(InputAction action) const {
        return keys_[static_cast<std::size_t>(action)];
    }
    void Set(InputAction action, std::vector<SDL_Scancode> keys) {
        keys_[static_cast<std::size_t>(action)] = std::move(keys);
    }

private:
    std::array<std::vector<SDL_Scancode>, kInputActionCount> keys_;
};

// A press, release or movement of the mouse or a finger, in canvas coordinates.
struct PointerEvent {
    enum class Kind { Down, Up, Move, Cancel };
    Kind kind = Kind::Move;
    Vector2 canvas;
};

enum class SwipeDirection { Left, Right, Up, Down };

// One analogue stick as three move buttons: a move fires when the stick passes kPress and
// fires again only after it came back inside kRelease, so one push is one move however long
// it is held, and a stick resting near the edge of its dead zone never chatters.
class StickGuard {
public:
    static constexpr float kPress = 0.6f;
    static constexpr float kRelease = 0.3f;

    // The stick's new position (x right, y down, -1..1); true with the move it makes.
    bool Update(float x, float y, InputAction& move);

private:
    bool armed_ = true;
};

// Receives the game's input from the router.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnAction(InputAction action) = 0;
    virtual void OnPointer(const PointerEvent& event) = 0;
    virtual void OnSwipe(SwipeDirection direction) = 0;
};

// Turns SDL events into actions, pointer events and swipes; opens and closes game
// controllers as they come and go; rumbles them on request.
class InputRouter {
public:
    explicit InputRouter(KeyBindings bindings = KeyBindings::Defaults());
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // A horizontal drag of at least this many canvas units (and mostly horizontal) is a swipe.
    static constexpr float kSwipeDistance = 160.0f;

    void SetBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
    // Whether a long horizontal drag is turned into a swipe (and its release cancelled). Off,
    // every release reaches the sink as it is, for a sink that measures swipes itself.
    void SetRecogniseSwipes(bool recognise) { recogniseSwipes_ = recognise; }
    const KeyBindings& Bindings() const { return bindings_; }
    // Where the canvas is, and the ratio of drawable pixels to window coordinates (high-DPI).
    void SetLayout(const ScreenLayout& layout, float pixelRatioX, float pixelRatioY);

    void Handle(const SDL_Event& event, InputSink& sink);
    // Opens the controllers already plugged in (hot-plugged ones arrive as events).
    void OpenPresentControllers();
    std::size_t ControllerCount() const { return controllers_.size(); }
    // Rumbles every controller that can; false when none can.
    bool Rumble(float lowStrength, float highStrength, int milliseconds);

    // Keys of the window itself, not of the game: F11 and Alt+Enter.
    std::function<void()> onToggleFullscreen;

private:
    struct Controller {
        SDL_GameController* pad = nullptr;
        SDL_JoystickID id = -1;
        StickGuard stick;
        float x = 0.0f;
        float y = 0.0f;
    };
    void PointerAt(PointerEvent::Kind kind, float px, float py, InputSink& sink);

    KeyBindings bindings_;
    bool recogniseSwipes_ = true;
    ScreenLayout layout_;
    float ratioX_ = 1.0f;
    float ratioY_ = 1.0f;
    std::vector<Controller> controllers_;
    // The press being tracked (mouse, or the first finger down).
    bool pressing_ = false;
    bool pressIsTouch_ = false;
    SDL_FingerID finger_ = 0;
    Vector2 pressStart_;
};

}  // namespace Vostrel::Front

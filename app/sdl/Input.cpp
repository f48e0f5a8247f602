/*
 * Turns raw SDL events into the few actions, pointer events and swipes the game understands, and
 * translates key bindings to and from text. Handle is the entry point: keys pass through the
 * bindings, mouse and finger events are converted to drawable pixels and go on to PointerAt, and
 * stick motion goes through each controller's own StickGuard. Mouse and touch share one tracked
 * press, so the fields describing that press decide which device may finish it. SetLayout has to
 * run before pointer events are handled, because their conversion to canvas units depends on the
 * layout.
 */
#include "Input.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace Vostrel::Front {

namespace {

// Indexed by the enum's value, so the order must match InputAction, with MoveUp last. Parse also
// turns an index found here straight back into an action; a name out of place would bind keys to
// the wrong one.
constexpr std::string_view kActionNames[kInputActionCount] = {"MoveDown", "MoveLeft", "MoveRight",
                                                              "Back",     "Confirm",  "MoveUp"};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Empty pieces are kept: "A,,B" gives "A", "" and "B", a trailing separator gives a last empty
// piece, and an empty input gives one empty piece. Callers skip the empties after trimming. The
// pieces are views into the input, so they are valid only as long as its text is.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == s.npos ? s.npos : at - start));
        if (at == s.npos) {
            break;
        }
        start = at + 1;
    }
    return out;
}

}  // namespace

std::string_view ActionName(InputAction action) {
    return kActionNames[static_cast<std::size_t>(action)];
}

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    b.Set(InputAction::MoveDown, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S});
    b.Set(InputAction::MoveLeft, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
    b.Set(InputAction::MoveRight, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
    b.Set(InputAction::MoveUp, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
    b.Set(InputAction::Back, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK});
    b.Set(InputAction::Confirm, {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE, SDL_SCANCODE_KP_ENTER});
    return b;
}

// Starts from the defaults and replaces the whole key list of each action that has a valid entry;
// keys are not added to the default ones. With "MoveLeft=J;Confirm=", MoveLeft answers to J alone,
// while Confirm is reported as having no keys and keeps Return, Space and keypad Enter. When an
// action has several valid entries, the last one wins.
KeyBindings KeyBindings::Parse(std::string_view text, std::vector<std::string>& problems) {
    KeyBindings b = Defaults();
    for (std::string_view entry : Split(text, ';')) {
        entry = Trim(entry);
        if (entry.empty()) {
            continue;
        }
        const std::size_t eq = entry.find('=');
        if (eq == entry.npos) {
            std::string problem = "\"";
            problem.append(entry);
            problem += "\" is not Action=Key,Key";
            problems.push_back(std::move(problem));
            continue;
        }
        const std::string_view name = Trim(entry.substr(0, eq));
        int action = -1;
        for (int i = 0; i < kInputActionCount; ++i) {
            if (kActionNames[i] == name) {
                action = i;
            }
        }
        if (action < 0) {
            problems.push_back("unknown action \"" + std::string(name) +
                               "\" (MoveDown, MoveLeft, MoveRight, MoveUp, Back, Confirm)");
            continue;
        }
        std::vector<SDL_Scancode> keys;
        bool good = true;
        for (std::string_view keyName : Split(entry.substr(eq + 1), ',')) {
            keyName = Trim(keyName);
            if (keyName.empty()) {
                continue;
            }
            // SDL expects a null-terminated string, which a view into the middle of the text is
            // not, hence the copy.
            const SDL_Scancode code = SDL_GetScancodeFromName(std::string(keyName).c_str());
            if (code == SDL_SCANCODE_UNKNOWN) {
                problems.push_back("unknown key \"" + std::string(keyName) + "\" for " +
                                   std::string(name));
                // One unknown key discards the entire entry, including keys already read from it.
                // The flag is needed because the break leaves only the inner loop.
                good = false;
                break;
            }
            keys.push_back(code);
        }
        if (!good) {
            continue;
        }
        if (keys.empty()) {
            problems.push_back(std::string(name) + " has no keys");
            continue;
        }
        b.Set(static_cast<InputAction>(action), std::move(keys));
    }
    return b;
}

// Writes the form that Parse reads, in enum order, with separators only between items. An action
// with an empty key list comes out as its name and "=".
std::string KeyBindings::ToString() const {
    std::string out;
    for (int i = 0; i < kInputActionCount; ++i) {
        if (!out.empty()) {
            out += ';';
        }
        out += kActionNames[i];
        out += '=';
        bool first = true;
        for (SDL_Scancode k : keys_[static_cast<std::size_t>(i)]) {
            if (!first) {
                out += ',';
            }
            first = false;
            out += SDL_GetScancodeName(k);
        }
    }
    return out;
}

// Searches in enum order, so a key bound to both MoveDown and Confirm gives MoveDown. When nothing
// matches, action is left unwritten and the caller must not read it.
bool KeyBindings::Lookup(SDL_Scancode key, InputAction& action) const {
    for (int i = 0; i < kInputActionCount; ++i) {
        const auto& keys = keys_[static_cast<std::size_t>(i)];
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            action = static_cast<InputAction>(i);
            return true;
        }
    }
    return false;
}

InputRouter::InputRouter(KeyBindings bindings) : bindings_(std::move(bindings)) {}

InputRouter::~InputRouter() {
    // The router owns every open controller handle, which is also why it cannot be copied: two
    // copies would close the same handles.
    for (Controller& c : controllers_) {
        SDL_GameControllerClose(c.pad);
    }
}

void InputRouter::SetLayout(const ScreenLayout& layout, float pixelRatioX, float pixelRatioY) {
    layout_ = layout;
    ratioX_ = pixelRatioX;
    ratioY_ = pixelRatioY;
}

void InputRouter::OpenPresentControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            // Plugged-in controllers go through the same path as hot-plugged ones by way of a
            // made-up event, so opening, the duplicate check and logging live in one place. For
            // this event type, which is a device index, as the loop variable is. The sink does
            // nothing because adding a controller sends no input.
            SDL_Event e{};
            e.type = SDL_CONTROLLERDEVICEADDED;
            e.cdevice.which = i;
            struct NullSink : InputSink {
                void OnAction(InputAction) override {}
                void OnPointer(const PointerEvent&) override {}
                void OnSwipe(SwipeDirection) override {}
            } sink;
            Handle(e, sink);
        }
    }
}

bool InputRouter::Rumble(float lowStrength, float highStrength, int milliseconds) {
    bool any = false;
    auto level = [](float v) {
        // Maps 0..1 onto SDL's 16-bit motor range, so 0.5 becomes 32768. Clamping first keeps an
        // out-of-range strength from wrapping around in the cast.
        return static_cast<Uint16>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
    };
    // The loop does not stop at the first success, so every capable controller gets the request;
    // one success is enough for a true result.
    for (Controller& c : controllers_) {
        if (SDL_GameControllerHasRumble(c.pad) == SDL_TRUE &&
            SDL_GameControllerRumble(c.pad, level(lowStrength), level(highStrength),
                                     static_cast<Uint32>(std::max(milliseconds, 0))) == 0) {
            any = true;
        }
    }
    return any;
}

// Converts a pixel position to canvas units and follows the press from Down to Up. Swipes are
// judged only at release, from the straight line between the two ends, so Move events during the
// drag still reach the sink.
void InputRouter::PointerAt(PointerEvent::Kind kind, float px, float py, InputSink& sink) {
    PointerEvent e;
    e.kind = kind;
    e.canvas = PixelToCanvas(layout_, px, py);
    if (kind == PointerEvent::Kind::Down) {
        pressing_ = true;
        pressStart_ = e.canvas;
        sink.OnPointer(e);
        return;
    }
    if (kind == PointerEvent::Kind::Up) {
        pressing_ = false;
        const Vector2 d = e.canvas - pressStart_;
        // The drag must be long enough and clearly sideways. From the press, (-200, 100) is a left
        // swipe, since 200 is at least 160 and more than 150; (-200, 140) is not, since 1.5 times
        // 140 is 210, and it goes out as a plain Up.
        if (recogniseSwipes_ && std::fabs(d.x) >= kSwipeDistance &&
            std::fabs(d.x) > 1.5f * std::fabs(d.y)) {
            // A swipe is not a tap: the button under the finger must not fire.
            e.kind = PointerEvent::Kind::Cancel;
            sink.OnPointer(e);
            sink.OnSwipe(d.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right);
            return;
        }
    }
    sink.OnPointer(e);
}

bool StickGuard::Update(float x, float y, InputAction& move) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    // Both axes must be inside kRelease to arm the guard again, and the call that does so reports
    // no move. A stick pushed right to 0.7 fires once; falling back to 0.4, or rolling round to
    // down without passing near the centre, fires nothing more.
    if (!armed_) {
        if (ax < kRelease && ay < kRelease) {
            armed_ = true;
        }
        return false;
    }
    if (ax < kPress && ay < kPress) {
        return false;
    }
    armed_ = false;
    // The larger axis decides the direction, and an exact diagonal counts as horizontal.
    if (ax >= ay) {
        move = x < 0.0f ? InputAction::MoveLeft : InputAction::MoveRight;
        return true;
    }
    // SDL's stick y grows downward. Up digs nothing; it walks a window's focus.
    move = y > 0.0f ? InputAction::MoveDown : InputAction::MoveUp;
    return true;
}

void InputRouter::Handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Scancode code = event.key.keysym.scancode;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // The window's own keys are taken before the bindings are consulted, and repeats are
            // swallowed too. Otherwise Alt+Enter would also arrive as Confirm, which Return is
            // bound to by default.
            if (code == SDL_SCANCODE_F11 ||
                (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
                if (event.key.repeat == 0 && onToggleFullscreen) {
                    onToggleFullscreen();
                }
                return;
            }
            // Each press is one tap of a button; holding a key does not dig on its own.
            if (event.key.repeat != 0) {
                return;
            }
            InputAction action;
            if (bindings_.Lookup(code, action)) {
                sink.OnAction(action);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;  // touches arrive as finger events
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A release counts only when the mouse made the tracked press. This drops a release
            // whose press was never seen, and keeps the mouse from ending a finger's press.
            if (!down && (!pressing_ || pressIsTouch_)) {
                return;
            }
            pressIsTouch_ = false;
            // Mouse events come in window coordinates while the layout is measured in drawable
            // pixels. On a display with a ratio of 2, x = 100 becomes pixel 200.
            PointerAt(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                      static_cast<float>(event.button.x) * ratioX_,
                      static_cast<float>(event.button.y) * ratioY_, sink);
            return;
        }
        case SDL_MOUSEMOTION:
            // Movement without a button held still goes through as Move; only a finger holding the
            // press silences the mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID || (pressing_ && pressIsTouch_)) {
                return;
            }
            PointerAt(PointerEvent::Kind::Move, static_cast<float>(event.motion.x) * ratioX_,
                      static_cast<float>(event.motion.y) * ratioY_, sink);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // output size and need no pixel ratio.
            const float px = event.tfinger.x * static_cast<float>(layout_.outputWidth);
            const float py = event.tfinger.y * static_cast<float>(layout_.outputHeight);
            if (event.type == SDL_FINGERDOWN) {
                if (pressing_) {
                    return;  // one finger at a time, like the game's buttons expect
                }
                pressIsTouch_ = true;
                finger_ = event.tfinger.fingerId;
                PointerAt(PointerEvent::Kind::Down, px, py, sink);
            } else if (pressing_ && pressIsTouch_ && event.tfinger.fingerId == finger_) {
                PointerAt(
                    event.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move,
                    px, py, sink);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here which is a device index, while the removal and axis events carry an instance
            // id. The id is therefore fetched and stored, as later events are matched by it.
            SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
            if (pad == nullptr) {
                Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
                return;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            for (const Controller& c : controllers_) {
                if (c.id == id) {
                    // Opening a device that is already open returns the same handle with its
                    // reference count raised. This close gives back the extra reference, and the
                    // stored handle stays usable.
                    SDL_GameControllerClose(pad);  // already open (present at start)
                    return;
                }
            }
            Controller c;
            c.pad = pad;
            c.id = id;
            controllers_.push_back(c);
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (it->id == event.cdevice.which) {
                    SDL_GameControllerClose(it->pad);
                    // Erasing invalidates the iterator, so the loop has to end right after it.
                    controllers_.erase(it);
                    Log::Info("game controller disconnected");
                    break;
                }
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    sink.OnAction(InputAction::MoveDown);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    sink.OnAction(InputAction::MoveLeft);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    sink.OnAction(InputAction::MoveRight);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    sink.OnAction(InputAction::MoveUp);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_START:
                    sink.OnAction(InputAction::Back);
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    sink.OnAction(InputAction::Confirm);
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            for (Controller& c : controllers_) {
                if (c.id != event.caxis.which) {
                    continue;
                }
                // SDL's axis runs from -32768 to 32767, so a raw value of 20000 becomes about
                // 0.61, just past kPress.
                const float v = static_cast<float>(event.caxis.value) / 32767.0f;
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    c.x = v;
                } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                    c.y = v;
                } else {
                    // Other axes, such as the right stick and the triggers, leave before the guard
                    // is updated.
                    return;
                }
                InputAction move;
                // Each event carries a single axis, so the latest value of the other one is kept
                // in the controller and both are judged together.
                if (c.stick.Update(c.x, c.y, move)) {
                    sink.OnAction(move);
                }
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace Vostrel::Front

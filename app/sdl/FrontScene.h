#pragma once

#include <functional>
#include <string>

#include "Atlas.h"
#include "DrawList.h"
#include "Input.h"
#include "Layout.h"
#include "platform/Audio.h"

namespace Vostrel::Front {

class ControllerHaptics;

// What a scene of the front end may use: the atlas to look sprites up, the sound player,
// the controllers' rumble and a way to end the program.
struct FrontContext {
    const SpriteAtlas* atlas = nullptr;
    IAudio* audio = nullptr;
    ControllerHaptics* haptics = nullptr;
    std::function<void()> quit;
    std::uint64_t seed = 1;
    // The settings' camera-shake switch ("CAMERASHAKEONOFF").
    bool shakeEnabled = true;
};

// A screen of the front end: it receives input, advances with the frame and fills the
// frame's draw list. The art gallery is one; the game's scenes plug in the same way.
class FrontScene : public InputSink {
public:
    ~FrontScene() override = default;

    virtual void Update(float realDeltaSeconds) = 0;
    virtual void Build(FrameDraw& frame, const ScreenLayout& layout) = 0;
    // The window lost (false) or regained (true) the focus.
    virtual void OnFocusChanged(bool focused) { (void)focused; }
};

// Rumble for the vibration requests, on every controller that can.
class ControllerHaptics {
public:
    explicit ControllerHaptics(InputRouter* input) : input_(input) {}
    // The short buzz the game asks for when the character is hurt.
    void Vibrate();
    // A heavier thump.
    void HeavyImpact();

private:
    InputRouter* input_;
};

}  // namespace Vostrel::Front

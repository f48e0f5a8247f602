#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Input.h"
#include "platform/Math.h"

namespace Vostrel::Front {

// One scripted input of the --press list.
struct ScriptedInput {
    enum class Kind { Action, Tap, Swipe, Idle };
    Kind kind = Kind::Idle;
    InputAction action = InputAction::Confirm;
    Vector2 canvas;  // Tap
    SwipeDirection swipe = SwipeDirection::Left;
};

// Parses "D D L R tap:540,300 swipe:left ." into inputs; false with a message naming the
// first bad token. Tokens: D (down), L (left), R (right), B (back), A (confirm), the action
// names (MoveDown, ...), tap:X,Y (canvas units), swipe:left|right, and "." for a frame of
// nothing.
bool ParseScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error);

struct AppOptions {
    bool offscreen = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::vector<ScriptedInput> script;
    int pressInterval = 6;  // frames between scripted inputs
    // Frames to run after the last scripted input; -1: until the player quits (windowed).
    int frames = -1;
    std::string screenshot;
    // Every `filmEvery`-th frame written as DIR/frame_NNNNNN.png (empty: none): the frames
    // of a sequence to look at, such as an autoplay run from menu to result.
    std::string filmDir;
    int filmEvery = 15;
    int width = 540;
    int height = 960;
    bool softwareRenderer = false;
    bool fullscreen = false;
    int fpsCap = 60;
    // Instead of running: write every sprite, enlarged, to this PNG (for the artist's eye).
    std::string contactSheet;
    // The art gallery instead of the game (every sprite, and a small board to dig).
    bool gallery = false;
    int contactZoom = 4;
    // Instead of the script: the player's-eye driver plays this many runs of `dungeon` (0: off).
    int autoplay = 0;
    int dungeon = 0;
    std::string policy = "baseline";  // how the driver's bot digs
    // The driver reports every fault it meets and plays on where it can.
    bool autoplayReportAll = false;
    // Print on stderr how long the start took, step by step, once the first frame is shown.
    bool reportStart = false;
    // When the program began (main's first line), for that report.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs the front end; returns the process exit status (0, or 2 after a clear message on
// stderr for anything the player or a script must fix: missing display, fonts, bad content,
// unusable directories or screenshot path).
int RunApp(const AppOptions& options);

}  // namespace Vostrel::Front

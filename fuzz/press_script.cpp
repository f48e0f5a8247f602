// The --press script: any text is a list of inputs or one error; taps stay on the canvas.

#include <cmath>
#include <string>
#include <vector>

#include "App.h"
#include "DrawList.h"
#include "FuzzSupport.h"
#include "Layout.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Front::ScriptedInput> inputs;
    std::string error;
    const bool ok = Front::ParseScript(std::string(Fuzz::Text(data, size)), inputs, error);
    // Breaks both ways: on success that leaves a message, and on a refusal without one.
    Fuzz::Check(ok == error.empty(), "either inputs or an error");
    // Walked after a refused script too, so taps left in the list by a failed parse must also be
    // in range.
    for (const Front::ScriptedInput& in : inputs) {
        if (in.kind == Front::ScriptedInput::Kind::Tap) {
            // Both edges count as on the canvas: x may be exactly 0 or kCanvasWidth. The lowest y
            // follows from the width.
            Fuzz::Check(std::isfinite(in.canvas.x) && std::isfinite(in.canvas.y) &&
                            in.canvas.x >= 0.0f && in.canvas.y >= 0.0f &&
                            in.canvas.x <= Front::kCanvasWidth &&
                            in.canvas.y <= Front::kCanvasWidth * Front::kTallestAspect,
                        "taps are on the canvas (as tall as the tallest screen)");
        }
    }
    return 0;
}

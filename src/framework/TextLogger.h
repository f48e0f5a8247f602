#pragma once

#include <string>
#include <string_view>

#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;

// The message line of the cross-scene overlay: a localized key shown for a moment, the one
// way shortages and service problems are reported. The logger itself stays switched on; the
// line under it is shown and hidden.
class TextLogger : public UINode {
public:
    static constexpr float kFadeSeconds = 3.0f;

    explicit TextLogger(std::string name = "TexLogger");

    // Shows the line, stops its running fade, sets its opacity to 1 and its text to the
    // localized key, then fades the opacity to 0 over 3 s (game time) and hides the line. A
    // new message replaces the one on screen and restarts the 3 s.
    void SetLog(std::string_view key);

    // The message line of the cross-scene overlay; without one (a headless run), the key goes
    // to the debug log instead.
    static void Message(std::string_view key);

    UINode& Line() { return *line_; }
    LocalizationText& LineText() { return *text_; }
    const Tween& Fade() const { return fade_; }

private:
    UINode* line_ = nullptr;
    LocalizationText* text_ = nullptr;
    Tween fade_;
};

}  // namespace Vostrel

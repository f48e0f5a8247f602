#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;

// Small builders for the run's pop-up windows: every window covers the screen with a dimmed
// backdrop (which also keeps presses from reaching the board's buttons), and holds a panel of
// texts and buttons.
namespace PopUpParts {

// The backdrop and the centred panel; returns the panel.
UINode& Window(UINode& popUp, Vector2 panelSize);
// A plain text (numbers, levels).
UINode& Label(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              float fontSize, const std::string& value = {});
// A text that shows a key of the localization table (and follows language changes).
LocalizationText& LocalLabel(UINode& parent, const std::string& name, Vector2 size,
                             Vector2 position, float fontSize, const std::string& key = {});
UINode& ButtonNode(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& sprite, std::function<void()> onClick);
// A button with a localized label in it.
UINode& TextButton(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& labelKey, std::function<void()> onClick);
// For a notice that closes on a tap anywhere: a clear button over the whole of `window`,
// named "TapToClose", added last so it lies over everything else in it.
UINode& TapAnywhere(UINode& window, std::function<void()> close);

}  // namespace PopUpParts

}  // namespace Vostrel

#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/UiNode.h"

namespace Vostrel {

// Small builders for the run's pop-up windows: every window covers the screen with a dimmed
// backdrop (which also keeps presses from reaching the board's buttons), and holds a panel of
// texts and buttons.
namespace PopUpParts {

// The backdrop and the centred panel; returns the panel.
UINode& Window(UINode& popUp, Vector2 panelSize);
UINode& Label(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              float fontSize, const std::string& value = {});
UINode& ButtonNode(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& sprite, std::function<void()> onClick);
// A button with a label in it.
UINode& TextButton(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& label, std::function<void()> onClick);

}  // namespace PopUpParts

}  // namespace Vostrel

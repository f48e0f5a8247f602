#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/UiNode.h"

namespace Vostrel {

class LocalizationText;
class PopUp;

// Builders for the title's and the menu's screens, so every window, button and label of the
// shell has the same look: our pixel-art frames, one set of colours, the same text sizes.
namespace MenuParts {

// The colours of the shell. Things are told apart by brightness and shape first; hue only
// adds to that (a switch that is on is bright and says so, one that is off is dim).
inline constexpr Color kBackground{0.078f, 0.063f, 0.110f, 1.0f};
inline constexpr Color kPanelText{0.96f, 0.95f, 0.93f, 1.0f};
inline constexpr Color kDimText{0.62f, 0.60f, 0.68f, 1.0f};
inline constexpr Color kGold{1.0f, 0.86f, 0.35f, 1.0f};
inline constexpr Color kOnColor{1.0f, 0.96f, 0.72f, 1.0f};
inline constexpr Color kOffColor{0.48f, 0.46f, 0.54f, 1.0f};

// The buttons' frames (nine-sliced art).
inline constexpr const char* kBlueButton = "ui_button_blue";
inline constexpr const char* kGreyButton = "ui_button_grey";
inline constexpr const char* kGoldButton = "ui_button_gold";
inline constexpr const char* kRedButton = "ui_button_red";
inline constexpr const char* kPanel = "ui_panel";
inline constexpr const char* kWindow = "ui_popup";
inline constexpr const char* kRibbon = "ui_ribbon";

// A picture (or a plain rectangle when `sprite` is empty) that lets presses through.
UINode& Picture(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                const std::string& sprite, Color color = Color::White());
// A framed panel that takes presses (so nothing beneath it is pressed through it).
UINode& Panel(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              const std::string& sprite = kPanel);
// A text that shows a key of the localization table and follows language changes.
LocalizationText& Label(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                        float fontSize, const std::string& key,
                        TextAlignment align = TextAlignment::MiddleCenter,
                        Color color = kPanelText);
// A text that is not looked up (numbers, the version).
UINode& Plain(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              float fontSize, const std::string& value,
              TextAlignment align = TextAlignment::MiddleCenter, Color color = kPanelText);
// Shows a text put together from several lookups as it is, in the current language's font.
void Composed(UINode& node, std::string value);
// A button of a framed picture; with a key, its label.
UINode& Button(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
               const std::string& sprite, std::function<void()> onClick,
               const std::string& labelKey = {}, float fontSize = 48.0f);
// The label of a button built with a key.
LocalizationText* ButtonLabel(UINode& button);

// A pop-up's window: a dim backdrop over the whole screen (it keeps presses off what lies
// beneath), a framed panel and, with a key, its title on a ribbon. Returns the panel.
UINode& Window(PopUp& popUp, Vector2 panelSize, const std::string& titleKey = {});

// A scaled grid of a fixed width whose height follows the screen, so that what is anchored to
// its top or bottom (the top panel, the tabs) sits at the screen's edge on a taller window
// and what is centred stays in the middle.
class ScreenHighNode : public UINode {
public:
    ScreenHighNode(std::string name, Vector2 size, float scale);
    void Fit();

protected:
    void Update(float deltaTime) override;

private:
    Vector2 size_;
    float scale_;
};

}  // namespace MenuParts

}  // namespace Vostrel

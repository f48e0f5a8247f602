/*
 * Assembles the common pieces of a pop-up as child nodes of the node passed in. Each builder
 * returns a node it made, so the caller can adjust it or hang more on it, and the larger builders
 * are made from the smaller ones.
 */
#include "run/PopUpParts.h"

#include "framework/LocalizationText.h"

namespace Vostrel::PopUpParts {

// The backdrop is added before the panel so that it lies beneath it. Both are raycast targets, so
// a press on an empty part of the panel stops there too.
UINode& Window(UINode& popUp, Vector2 panelSize) {
    UINode& backdrop = popUp.AddNode("Backdrop", RectTransform::Stretch());
    Image& dim = backdrop.AddImage();
    dim.Color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    dim.RaycastTarget = true;
    UINode& panel = popUp.AddNode("Panel", RectTransform::Fixed(panelSize));
    Image& image = panel.AddImage();
    image.Sprite = "popup_panel";
    image.RaycastTarget = true;
    return panel;
}

UINode& Label(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              float fontSize, const std::string& value) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    Text& text = node.AddText();
    text.FontSize = fontSize;
    text.Value = value;
    return node;
}

LocalizationText& LocalLabel(UINode& parent, const std::string& name, Vector2 size,
                             Vector2 position, float fontSize, const std::string& key) {
    LocalizationText& node =
        parent.AddChild<LocalizationText>(name, RectTransform::Fixed(size, position), key);
    node.GetText()->FontSize = fontSize;
    return node;
}

UINode& ButtonNode(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& sprite, std::function<void()> onClick) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    node.AddImage().Sprite = sprite;
    node.AddButton().AddListener(std::move(onClick));
    return node;
}

// The label has the button's full size and sits at its centre, so its text is laid out over the
// whole button.
UINode& TextButton(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                   const std::string& labelKey, std::function<void()> onClick) {
    UINode& node = ButtonNode(parent, name, size, position, "button_plain", std::move(onClick));
    LocalLabel(node, "Label", size, {0.0f, 0.0f}, 44.0f, labelKey);
    return node;
}

// Call it after the window's other content: anything added later would lie above the tap area. The
// image is fully clear, so the window below stays visible.
UINode& TapAnywhere(UINode& window, std::function<void()> close) {
    UINode& tap = window.AddNode("TapToClose", RectTransform::Stretch());
    tap.AddImage().Color = Color::Clear();
    tap.AddButton().AddListener(std::move(close));
    return tap;
}

}  // namespace Vostrel::PopUpParts

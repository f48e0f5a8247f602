/*
 * Builds menu screens out of nodes: a builder adds a child to the given parent, sets up its image,
 * text or button and returns it, so the caller can hang more below it. Button and Window are put
 * together from the smaller builders. Composed instead adds text to a node that exists already,
 * and ButtonLabel finds again what Button made. ScreenHighNode stands apart and refits its own
 * height on each update.
 */
#include "shell/widgets/MenuParts.h"

#include <algorithm>
#include <utility>

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationText.h"
#include "framework/PopUp.h"

namespace Vostrel::MenuParts {

UINode& Picture(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                const std::string& sprite, Color color) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    Image& image = node.AddImage();
    image.Sprite = sprite;
    image.Color = color;
    image.RaycastTarget = false;
    return node;
}

UINode& Panel(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              const std::string& sprite) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    Image& image = node.AddImage();
    image.Sprite = sprite;
    image.RaycastTarget = true;
    return node;
}

LocalizationText& Label(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
                        float fontSize, const std::string& key, TextAlignment align, Color color) {
    LocalizationText& node =
        parent.AddChild<LocalizationText>(name, RectTransform::Fixed(size, position), key);
    Text* text = node.GetText();
    text->FontSize = fontSize;
    text->Alignment = align;
    text->Color = color;
    node.Tex = text;
    return node;
}

UINode& Plain(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
              float fontSize, const std::string& value, TextAlignment align, Color color) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    Text& text = node.AddText();
    text.Value = value;
    text.FontSize = fontSize;
    text.Alignment = align;
    text.Color = color;
    return node;
}

void Composed(UINode& node, std::string value) {
    Text& text = node.AddText();
    text.Value = std::move(value);
    // The font is read once, at the time of the call; nothing here changes it when the language
    // changes later.
    const FontAsset font = LocalizationFontAssetHelper::Get().GetFontAsset();
    text.FontFile = font.file;
    text.FontFamily = font.family;
    text.FontRole = static_cast<int>(font.role);
}

UINode& Button(UINode& parent, const std::string& name, Vector2 size, Vector2 position,
               const std::string& sprite, std::function<void()> onClick,
               const std::string& labelKey, float fontSize) {
    UINode& node = parent.AddNode(name, RectTransform::Fixed(size, position));
    node.AddImage().Sprite = sprite;
    node.AddButton().AddListener(std::move(onClick));
    if (!labelKey.empty()) {
        // The label's box is smaller than the frame and shifted by 4: a 200 x 100 button gets a
        // 176 x 88 label.
        Label(node, "Label", {size.x - 24.0f, size.y - 12.0f}, {0.0f, 4.0f}, fontSize, labelKey);
    }
    return node;
}

// Takes the first direct child that is a LocalizationText, so a button built without a key gives
// null unless one was added to it later.
LocalizationText* ButtonLabel(UINode& button) {
    for (GameObject* child : button.Children()) {
        if (auto* label = dynamic_cast<LocalizationText*>(child)) {
            return label;
        }
    }
    return nullptr;
}

UINode& Window(PopUp& popUp, Vector2 panelSize, const std::string& titleKey) {
    UINode& backdrop = popUp.AddNode("Backdrop", RectTransform::Stretch());
    Image& dim = backdrop.AddImage();
    dim.Color = Color(0.0f, 0.0f, 0.0f, 0.65f);
    dim.RaycastTarget = true;
    UINode& panel = Panel(popUp, "Panel", panelSize, {0.0f, 0.0f}, kWindow);
    if (!titleKey.empty()) {
        // The ribbon sits half the panel's height from its middle: a 1000 x 800 panel gets an 800
        // wide ribbon at y 400.
        UINode& ribbon = Picture(panel, "TitleRibbon", {panelSize.x * 0.8f, 130.0f},
                                 {0.0f, panelSize.y * 0.5f}, kRibbon);
        Label(ribbon, "Title", {panelSize.x * 0.76f, 110.0f}, {0.0f, 6.0f}, 60.0f, titleKey);
    }
    return panel;
}

ScreenHighNode::ScreenHighNode(std::string name, Vector2 size, float scale)
    : UINode(std::move(name), RectTransform::Fixed(size)), size_(size), scale_(scale) {
    SetLocalScale(scale);
    // Fitting here as well gives the node its height before the first Update.
    Fit();
}

void ScreenHighNode::Fit() {
    // The size is in units before scaling, so the screen's height is divided by the scale: 2400 at
    // scale 1.5 gives 1600. A scale of zero or less falls back to the given height, which avoids
    // the division.
    const float height = scale_ > 0.0f ? CanvasScreenSize().y / scale_ : size_.y;
    // The given height is the least allowed; a shorter screen does not shrink the grid below it.
    SetSizeDelta({size_.x, std::max(size_.y, height)});
}

void ScreenHighNode::Update(float) {
    Fit();
}

}  // namespace Vostrel::MenuParts

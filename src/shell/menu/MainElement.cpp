/*
 * Builds the menu's base pane, which passes its name and optional rect to UINode, and a
 * placeholder pane of 720 by 1280 that shows a ribbon with a localized title and keeps the key for
 * TitleKey.
 */
#include "shell/menu/MainElement.h"

#include "shell/widgets/MenuParts.h"

namespace Vostrel {

MainElement::MainElement(std::string name) : UINode(std::move(name)) {}

MainElement::MainElement(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {}

MainElement_Empty::MainElement_Empty(std::string name, const std::string& titleKey)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})), titleKey_(titleKey) {
    UINode& ribbon = MenuParts::Picture(*this, "TitleRibbon", {520.0f, 90.0f}, {0.0f, 420.0f},
                                        MenuParts::kRibbon);
    MenuParts::Label(ribbon, "Title", {480.0f, 76.0f}, {0.0f, 4.0f}, 44.0f, titleKey_);
}

}  // namespace Vostrel

#pragma once

#include <string>

#include "platform/UiNode.h"

namespace Vostrel {

// The menu's panes by index.
enum class MAINELEMENTENUM : int {
    NULL_ = -1,
    GAME = 0,
    EQUIPMENT = 1,
    STAT = 2,
    SHOP = 3,
    SETTING = 4
};
inline constexpr int kMainElementCount = 5;

// The base of the menu's panes: the frame calls Set when a pane becomes current and UnSet
// once it has slid away; its badge shows what IfHasUpgrade and IfHasNew count.
class MainElement : public UINode {
public:
    explicit MainElement(std::string name = "MainElement");
    MainElement(std::string name, const RectTransform& rect);

    virtual void Set() {}
    virtual void UnSet() {}
    virtual void Refresh() {}
    virtual int IfHasUpgrade() { return 0; }
    virtual int IfHasNew() { return 0; }
};

// A pane of the frame whose screens are not part of the game yet: its tab and its title, and
// nothing that pretends to do anything.
class MainElement_Empty : public MainElement {
public:
    MainElement_Empty(std::string name, const std::string& titleKey);

    const std::string& TitleKey() const { return titleKey_; }

private:
    std::string titleKey_;
};

}  // namespace Vostrel

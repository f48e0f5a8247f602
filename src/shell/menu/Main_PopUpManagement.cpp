/*
 * Gives the menu scene typed access to its pop-up slots through the shared PopUpManagement
 * instance.
 */
#include "shell/menu/Main_PopUpManagement.h"

#include <utility>

namespace Vostrel {

Main_PopUpManagement::Main_PopUpManagement(std::string name)
    : PopUpSlots(std::move(name), "You Don't have this PopUp!") {}

Main_PopUpManagement* Main_PopUpManagement::Instance() {
    // The cast yields null for no manager or one of another class; Toggle then does nothing.
    return dynamic_cast<Main_PopUpManagement*>(PopUpManagement<MAINPOPUPTYPE>::Instance());
}

void Main_PopUpManagement::Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Instance()) {
        popUps->DynamicPopUp(type);
    }
}

}  // namespace Vostrel

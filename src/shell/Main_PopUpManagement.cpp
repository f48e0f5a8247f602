/*
 * Keeps pop-ups by MAINPOPUPTYPE, filled through AssignPopUp and read back through GetPopUp. The
 * type's number is the slot index, so both check it against the same limits first.
 */
#include "shell/Main_PopUpManagement.h"

#include <utility>

#include "platform/Log.h"

namespace Vostrel {

Main_PopUpManagement::Main_PopUpManagement(std::string name)
    : PopUpManagement<MAINPOPUPTYPE>(std::move(name)) {}

// The cast yields null when there is no manager or it is of another class, so callers have to
// check.
Main_PopUpManagement* Main_PopUpManagement::Instance() {
    return dynamic_cast<Main_PopUpManagement*>(PopUpManagement<MAINPOPUPTYPE>::Instance());
}

bool Main_PopUpManagement::AssignPopUp(MAINPOPUPTYPE type, PopUp* popUp) {
    const int index = static_cast<int>(type);
    if (index < kFirstType || index > kLastType) {
        return false;
    }
    slots_[static_cast<std::size_t>(index)] = popUp;
    return true;
}

PopUp* Main_PopUpManagement::GetPopUp(MAINPOPUPTYPE type) {
    const int index = static_cast<int>(type);
    if (index < kFirstType || index > kLastType) {
        return nullptr;
    }
    PopUp* popUp = slots_[static_cast<std::size_t>(index)].Get();
    // Logged for an empty slot; a type out of range has already returned null silently.
    if (popUp == nullptr) {
        Log::Error("You Don't have this PopUp!");
    }
    return popUp;
}

}  // namespace Vostrel

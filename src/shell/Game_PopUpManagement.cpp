/*
 * Looks up the run scene's pop-ups in an array indexed by the type's number. Both AssignPopUp and
 * GetPopUp check the range before touching the array.
 */
#include "shell/Game_PopUpManagement.h"

#include <utility>

#include "platform/Log.h"

namespace Vostrel {

Game_PopUpManagement::Game_PopUpManagement(std::string name)
    : PopUpManagement<GAMEPOPUPTYPE>(std::move(name)) {}

// Null when the shared manager is missing or is of another class.
Game_PopUpManagement* Game_PopUpManagement::Instance() {
    return dynamic_cast<Game_PopUpManagement*>(PopUpManagement<GAMEPOPUPTYPE>::Instance());
}

bool Game_PopUpManagement::AssignPopUp(GAMEPOPUPTYPE type, PopUp* popUp) {
    const int index = static_cast<int>(type);
    if (index < kFirstType || index > kLastType) {
        return false;
    }
    // The array has kLastType + 1 entries, so the type is the index without an offset and slot 0
    // stays empty.
    slots_[static_cast<std::size_t>(index)] = popUp;
    return true;
}

PopUp* Game_PopUpManagement::GetPopUp(GAMEPOPUPTYPE type) {
    const int index = static_cast<int>(type);
    if (index < kFirstType || index > kLastType) {
        return nullptr;
    }
    PopUp* popUp = slots_[static_cast<std::size_t>(index)].Get();
    if (popUp == nullptr) {
        Log::Error("There is no PopUp!");
    }
    return popUp;
}

}  // namespace Vostrel

/*
 * Passes the slot base its name and empty-slot message, and narrows the shared manager to the run
 * scene's type.
 */
#include "run/Game_PopUpManagement.h"

#include <utility>

namespace Vostrel {

Game_PopUpManagement::Game_PopUpManagement(std::string name)
    : PopUpSlots(std::move(name), "There is no PopUp!") {}

Game_PopUpManagement* Game_PopUpManagement::Instance() {
    // Yields null when the registered manager is of another type, or when there is none.
    return dynamic_cast<Game_PopUpManagement*>(PopUpManagement<GAMEPOPUPTYPE>::Instance());
}

}  // namespace Vostrel

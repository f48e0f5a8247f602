#pragma once

#include <string>

#include "framework/PopUpSlots.h"
#include "framework/PopUpTypes.h"

namespace Vostrel {

// The run scene's pop-up manager: one slot per GAMEPOPUPTYPE, filled by the scene with its
// pop-ups (PausePopUp for PAUSE, AskGoOrStopPopUp for GOORSTOP, ...,
// Game_GameOverUnlockRelicPopUp for GAMEOVER_UNLOCKRELIC). Types outside 1..11 are refused;
// an empty slot (or a pop-up that is gone) logs "There is no PopUp!" and yields none.
class Game_PopUpManagement : public PopUpSlots<GAMEPOPUPTYPE, 1, 11> {
public:
    explicit Game_PopUpManagement(std::string name = "Game_PopUpManagement");

    // The run scene's manager while it lives.
    static Game_PopUpManagement* Instance();
};

}  // namespace Vostrel

#pragma once

#include <array>
#include <string>

#include "shell/PopUpManagement.h"
#include "shell/PopUpTypes.h"

namespace Vostrel {

// The run scene's pop-up manager: one slot per GAMEPOPUPTYPE, filled by the scene with its
// pop-ups (PausePopUp for PAUSE, AskGoOrStopPopUp for GOORSTOP, ...,
// Game_GameOverUnlockRelicPopUp for GAMEOVER_UNLOCKRELIC).
class Game_PopUpManagement : public PopUpManagement<GAMEPOPUPTYPE> {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 11;

    explicit Game_PopUpManagement(std::string name = "Game_PopUpManagement");

    // The run scene's manager while it lives.
    static Game_PopUpManagement* Instance();

    // Puts `popUp` in the slot of `type` (null empties it). Types outside 1..11 are refused.
    bool AssignPopUp(GAMEPOPUPTYPE type, PopUp* popUp);

    // The pop-up of `type`; none for a type outside 1..11; an empty slot (or a pop-up that is
    // gone) logs "There is no PopUp!" and yields none.
    PopUp* GetPopUp(GAMEPOPUPTYPE type) override;

private:
    std::array<ObjectHandle<PopUp>, kLastType + 1> slots_;
};

}  // namespace Vostrel

#pragma once

#include <array>
#include <string>

#include "shell/PopUpManagement.h"
#include "shell/PopUpTypes.h"

namespace Vostrel {

// The menu scene's pop-up manager: one slot per MAINPOPUPTYPE (ExitPopUp for EXIT, ...,
// ThankYouToRatePopUp for THANKYOUTORATE), filled by the scene with its pop-ups.
class Main_PopUpManagement : public PopUpManagement<MAINPOPUPTYPE> {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 31;

    explicit Main_PopUpManagement(std::string name = "Main_PopUpManagement");

    // The menu scene's manager while it lives.
    static Main_PopUpManagement* Instance();

    // Puts `popUp` in the slot of `type` (null empties it). Types outside 1..31 are refused.
    bool AssignPopUp(MAINPOPUPTYPE type, PopUp* popUp);

    // The pop-up of `type`; none for a type outside 1..31; an empty slot (the unused values
    // 20 and 21 among them, or a pop-up that is gone) logs "You Don't have this PopUp!" and
    // yields none.
    PopUp* GetPopUp(MAINPOPUPTYPE type) override;

private:
    std::array<ObjectHandle<PopUp>, kLastType + 1> slots_;
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "framework/PopUpSlots.h"
#include "framework/PopUpTypes.h"

namespace Vostrel {

// The menu scene's pop-up manager: one slot per MAINPOPUPTYPE (ExitPopUp for EXIT, ...,
// ThankYouToRatePopUp for THANKYOUTORATE), filled by the scene with its pop-ups. Types outside
// 1..31 are refused; an empty slot (the unused values 20 and 21 among them, or a pop-up that
// is gone) logs "You Don't have this PopUp!" and yields none.
class Main_PopUpManagement : public PopUpSlots<MAINPOPUPTYPE, 1, 31> {
public:
    explicit Main_PopUpManagement(std::string name = "Main_PopUpManagement");

    // The menu scene's manager while it lives.
    static Main_PopUpManagement* Instance();
    // DynamicPopUp on the scene's manager, when there is one.
    static void Toggle(MAINPOPUPTYPE type);
};

}  // namespace Vostrel

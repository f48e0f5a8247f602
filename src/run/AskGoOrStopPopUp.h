#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

// Asked once, in the run that first reaches the next dungeon's unlock floor: go on, or stop
// here and end the run (no revival offer). The run is paused while it is open.
class AskGoOrStopPopUp : public PopUp {
public:
    AskGoOrStopPopUp();

    void Btn_Go();
    void Btn_Stop();
    // Back goes on, as closing the question does.
    bool OnBackKey() override;

protected:
    void BeforeSet() override;
    void BeforeUnSet() override;
};

// Leave the run for the menu? (from the pause pop-up)
class AskGoToMenuPopUp : public PopUp {
public:
    AskGoToMenuPopUp();
    void Button_Yes();
    void Button_No();
    bool OnBackKey() override;
};

// Start the run again? (from the pause pop-up)
class AskRestartPopUp : public PopUp {
public:
    AskRestartPopUp();
    void Button_Yes();
    void Button_No();
    bool OnBackKey() override;
};

}  // namespace Vostrel

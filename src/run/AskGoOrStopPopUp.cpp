/*
 * Builds three confirmation windows for a run: go on or stop, leave for the menu, and restart.
 * Each is built hidden, and its buttons pass the answer to the game or general manager, or close
 * the window through the pop-up manager. The back key gives the answer that keeps the run going.
 * Only the go-or-stop question places its own hold on the time scale.
 */
#include "run/AskGoOrStopPopUp.h"

#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "run/PopUpParts.h"
#include "shell/services/SoundManager.h"

namespace Vostrel {

namespace {
// The buttons call this while their window is open, so the toggle closes it. Without a pop-up
// manager nothing happens.
void Toggle(GAMEPOPUPTYPE type) {
    if (Game_PopUpManagement* popUps = Game_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}
}  // namespace

AskGoOrStopPopUp::AskGoOrStopPopUp() : PopUp("AskGoOrStopPopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 700});
    PopUpParts::LocalLabel(panel, "Question", {800, 300}, {0, 120}, 52, "AskGoOrStop");
    // The handlers capture this, so the buttons must not outlive the pop-up. At 340 wide and 200
    // to either side, the two buttons leave a gap of 60.
    PopUpParts::TextButton(panel, "GoButton", {340, 140}, {-200, -220}, "Go", [this] { Btn_Go(); });
    PopUpParts::TextButton(panel, "StopButton", {340, 140}, {200, -220}, "Stop",
                           [this] { Btn_Stop(); });
    SetActive(false);
}

// BeforeUnSet takes this entry off under the same key. The two must stay paired, or the hold would
// outlast the question.
void AskGoOrStopPopUp::BeforeSet() {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleAdd(TimeManageE::ASKGOORSTOP);
    }
}

void AskGoOrStopPopUp::BeforeUnSet() {
    if (GeneralTimer* timer = GeneralTimer::Instance()) {
        timer->TimeScaleRemove(TimeManageE::ASKGOORSTOP);
    }
}

void AskGoOrStopPopUp::Btn_Go() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::GOORSTOP);
}

bool AskGoOrStopPopUp::OnBackKey() {
    Btn_Go();
    return true;
}

void AskGoOrStopPopUp::Btn_Stop() {
    SoundManager::Button();
    if (GameManager* manager = GameManager::Instance()) {
        // The manager is told to stop before the window closes, while the question's time-scale
        // entry is still in place.
        manager->AskGoOrStop_StopGame();
    }
    Toggle(GAMEPOPUPTYPE::GOORSTOP);
}

AskGoToMenuPopUp::AskGoToMenuPopUp() : PopUp("AskGoToMenuPopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 600});
    PopUpParts::LocalLabel(panel, "Question", {800, 240}, {0, 100}, 52, "AskGoToMenu");
    PopUpParts::TextButton(panel, "YesButton", {340, 140}, {-200, -180}, "Yes",
                           [this] { Button_Yes(); });
    PopUpParts::TextButton(panel, "NoButton", {340, 140}, {200, -180}, "No",
                           [this] { Button_No(); });
    SetActive(false);
}

// Yes does not close the window itself: GotoMain takes over, and without a GeneralManager the
// question stays open.
void AskGoToMenuPopUp::Button_Yes() {
    SoundManager::Button();
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->GotoMain();
    }
}

// Only this question is toggled; the pause pop-up it came from is not touched here.
void AskGoToMenuPopUp::Button_No() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::ASKGOTOMENU);
}

bool AskGoToMenuPopUp::OnBackKey() {
    Button_No();
    return true;
}

AskRestartPopUp::AskRestartPopUp() : PopUp("AskRestartPopUp") {
    UINode& panel = PopUpParts::Window(*this, {900, 600});
    PopUpParts::LocalLabel(panel, "Question", {800, 240}, {0, 100}, 52, "AskRestart");
    PopUpParts::TextButton(panel, "YesButton", {340, 140}, {-200, -180}, "Yes",
                           [this] { Button_Yes(); });
    PopUpParts::TextButton(panel, "NoButton", {340, 140}, {200, -180}, "No",
                           [this] { Button_No(); });
    SetActive(false);
}

// As with leaving for the menu, the window is not toggled here; GameRestart takes over from the
// open question.
void AskRestartPopUp::Button_Yes() {
    SoundManager::Button();
    if (GeneralManager* general = GeneralManager::Instance()) {
        general->GameRestart();
    }
}

void AskRestartPopUp::Button_No() {
    SoundManager::Button();
    Toggle(GAMEPOPUPTYPE::ASKRESTART);
}

// Back counts as No, so a stray press cannot throw the current run away.
bool AskRestartPopUp::OnBackKey() {
    Button_No();
    return true;
}

}  // namespace Vostrel

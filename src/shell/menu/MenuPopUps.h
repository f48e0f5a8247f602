#pragma once

#include <array>
#include <string>

#include "framework/PopUp.h"
#include "framework/PopUpTypes.h"

namespace Vostrel {

// The menu's small pop-ups: leaving the game, the rating prompt, and the credits and patch
// notes of the settings.

// Asks before the game quits.
class ExitPopUp : public PopUp {
public:
    ExitPopUp();
    void Button_Quit();
    void Button_Back();
    bool OnBackKey() override;
};

// The rating prompt's first question: how much the player likes the game, in stars. Fewer than
// four stars puts the prompt off until the next milestone; four or five go on to the store
// question.
class AskHowManyLikePopUp : public PopUp {
public:
    AskHowManyLikePopUp();
    std::array<UINode*, 5> Stars{};
    // `stars` from 1 to 5.
    void Button_Star(int stars);
};

// The store question: rate now (the store page opens and the prompt never comes again) or
// never.
class AskRatePopUp : public PopUp {
public:
    AskRatePopUp();
    void Button_Rate();
    void Button_Never();
};

class ThankYouToRatePopUp : public PopUp {
public:
    ThankYouToRatePopUp();
    void Button_Back();
};

// A pop-up of one text that only closes: the credits and the patch notes.
class NoticePopUp : public PopUp {
public:
    NoticePopUp(std::string name, MAINPOPUPTYPE type, const std::string& titleKey,
                const std::string& bodyKey);
    void Button_Back();

private:
    MAINPOPUPTYPE type_;
};

class CreditPopUp : public NoticePopUp {
public:
    CreditPopUp();
};

class PatchNotePopUp : public NoticePopUp {
public:
    PatchNotePopUp();
};

}  // namespace Vostrel

#pragma once

#include "framework/PopUp.h"

namespace Vostrel {

class LocalizationText;

// The regional consent asked once before the first start where the law wants it: the terms
// and the privacy notice, each readable outside the game, and one button to agree. The title
// goes on only from that button.
class Title_KrAgreePopUp : public PopUp {
public:
    static constexpr const char* TitleKey = "KrAgree_Title";
    static constexpr const char* BodyKey = "KrAgree_Body";
    static constexpr const char* TermsKey = "KrAgree_Terms";
    static constexpr const char* PrivacyKey = "KrAgree_Privacy";
    static constexpr const char* ConfirmKey = "KrAgree_Confirm";

    Title_KrAgreePopUp();

    UINode* TermsButton = nullptr;
    UINode* PrivacyButton = nullptr;
    UINode* ConfirmButton = nullptr;

    void Button_Terms();
    void Button_Privacy();
    // Stores the agreement ("KRAGREE" = 1) and lets the title go on.
    void Button_Confirm();
};

}  // namespace Vostrel

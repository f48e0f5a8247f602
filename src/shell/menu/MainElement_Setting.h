#pragma once

#include <array>
#include <string>

#include "platform/Math.h"
#include "shell/menu/MainElement.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {

class LocalizationText;

// The settings pane (the menu's fifth): the five switches, the screen fitting, the button
// layout, the language, the player's identifier, and the credits, patch notes and links.
class MainElement_Setting : public MainElement {
public:
    explicit MainElement_Setting(std::string name = "MainElement_Setting");

    // One row per switch, in GeneralOnOff order.
    std::array<LocalizationText*, kGeneralOnOffCount> OnOffTex{};
    std::array<UINode*, kGeneralOnOffCount> OnOffImg{};
    std::array<UINode*, kGeneralOnOffCount> OnOffMark{};
    LocalizationText* ScreenSizeTex = nullptr;
    LocalizationText* ControlTex = nullptr;
    LocalizationText* PlayerIdTex = nullptr;
    Color OnColor{1.0f, 0.96f, 0.72f, 1.0f};
    Color OffColor{0.42f, 0.40f, 0.48f, 1.0f};

    // The label key of each switch row.
    static const char* LabelKey(GeneralOnOff e);
    // The key naming a screen fitting, and a button layout.
    static const char* ScreenSizeKey(int type);
    static const char* ControlKey(int type);
    // The player's identifier, made (and stored) the first time it is asked for.
    static std::string PlayerId();

    void Set() override;
    void UnSet() override {}
    void Refresh() override;
    int IfHasUpgrade() override { return 0; }
    int IfHasNew() override { return 0; }

    void Button_OnOff(GeneralOnOff e);
    void Button_Language();
    void Button_ScreenSize();
    void Button_Control();
    void Button_Credit();
    void Button_PatchNote();
    void Button_Rate();
    void Button_Community();
    void Button_Feedback();
    // Sharing is not offered on the desktop; the button is not shown.
    void Button_Share() {}

private:
    void SetRow(GeneralOnOff e);
};

}  // namespace Vostrel

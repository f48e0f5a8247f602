#pragma once

#include <array>

#include "framework/LocalLanguageEnum.h"
#include "framework/PopUp.h"
#include "platform/Math.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {

class MainElement_Setting;

// The choices of the settings pane. Each shows its options with the current one bright and
// the others faded, and refreshes the pane when a choice is made.

// The screen fitting: keep the game's shape at its design size, fit it to the screen's width
// or height, or fill the whole screen.
class ScreenSizeSelectPopUp : public PopUp {
public:
    ScreenSizeSelectPopUp();

    std::array<UINode*, kScreenSizeTypeCount> ScreenSize{};
    MainElement_Setting* _SettingPane = nullptr;

    // The resolution a choice asks for on a screen of `screen` pixels.
    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
    };
    static Resolution ResolutionFor(int choice, int screenWidth, int screenHeight);

    void Button_SelectScreenSize(int index);
    void Button_Back();

protected:
    void BeforeSet() override;

private:
    void Tint();
};

// The button layout of runs: both hands, or one hand.
class ControlSelectPopUp : public PopUp {
public:
    ControlSelectPopUp();

    std::array<UINode*, 2> Control{};
    MainElement_Setting* _SettingPane = nullptr;

    // The layout choice (the name is the one the design gives it).
    void Button_SelectScreenSize(int index);
    void Button_Back();

protected:
    void BeforeSet() override;

private:
    void Tint();
};

// The ten languages, each named in its own language and script.
class LanguageSelectPopUp : public PopUp {
public:
    LanguageSelectPopUp();

    UINode* EnButton = nullptr;
    UINode* KrButton = nullptr;
    UINode* Ch_SimButton = nullptr;
    UINode* Ch_TrButton = nullptr;
    UINode* JpButton = nullptr;
    UINode* FrenchButton = nullptr;
    UINode* GermanButton = nullptr;
    UINode* SpanishButton = nullptr;
    UINode* PortuguesButton = nullptr;
    UINode* IndonesiaButton = nullptr;
    MainElement_Setting* _SettingPane = nullptr;

    static constexpr int kLanguageCount = 10;
    // The languages in button order, and each one's own name.
    static const std::array<LocalLanguageEnum, kLanguageCount>& Languages();
    static const char* NativeName(LocalLanguageEnum language);

    void Button_Select(LocalLanguageEnum language);
    void Button_Back();

    UINode* ButtonOf(LocalLanguageEnum language) const;

protected:
    void BeforeSet() override;

private:
    void Tint();
};

}  // namespace Vostrel

/*
 * Runs three windows in which the player picks one option from a list of buttons: screen fitting,
 * button layout and language. They share one pattern: the constructor makes a button for each
 * option, and a press stores the choice, applies it where needed, refreshes the setting pane and
 * recolours the buttons. The windows keep no copy of the choice; Tint reads it back from
 * GeneralSetting or LocalizingManagement. The choice must therefore be stored before Tint runs.
 * BeforeSet also calls Tint, so a choice changed elsewhere is picked up.
 */
#include "shell/menu/SettingSelectPopUps.h"

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Device.h"
#include "platform/Rounding.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/menu/MainElement_Setting.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

constexpr float kFaded = 0.3f;

void Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

// The chosen button is drawn in full and the others at 0.3 opacity. All of them can still be
// pressed, as only the colour changes. A null button is skipped, which lets callers pass the
// result of a lookup directly.
void TintButton(UINode* button, bool chosen) {
    if (button != nullptr) {
        button->AddImage().Color = Color(1.0f, 1.0f, 1.0f, chosen ? 1.0f : kFaded);
    }
}

void RefreshPane(MainElement_Setting* pane) {
    if (pane != nullptr) {
        pane->Refresh();
    }
}

}  // namespace

// ----- screen fitting

ScreenSizeSelectPopUp::ScreenSizeSelectPopUp()
    : PopUp("ScreenSizeSelectPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 720.0f}, "ScreenSize");
    for (int i = 0; i < kScreenSizeTypeCount; ++i) {
        // Each button stands 116 below the one before: the third, with i = 2, is at 190 - 232 =
        // -42. The index i is captured by value and is the same number that is stored, tinted and
        // given to ResolutionFor.
        ScreenSize[static_cast<std::size_t>(i)] = &MenuParts::Button(
            panel, "ScreenSize", {460.0f, 96.0f}, {0.0f, 190.0f - static_cast<float>(i) * 116.0f},
            MenuParts::kBlueButton, [this, i] { Button_SelectScreenSize(i); },
            MainElement_Setting::ScreenSizeKey(i), 36.0f);
    }
    MenuParts::Button(
        panel, "BackButton", {300.0f, 90.0f}, {0.0f, -290.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 36.0f);
    SetActive(false);
}

// Works out the window size for a choice without touching the device. Choices 1 and 2 keep one
// side of the screen and derive the other for a 9:16 portrait shape, 3 takes the full screen, and
// 0 or an unknown value gives a fixed 1080 by 1920.
ScreenSizeSelectPopUp::Resolution ScreenSizeSelectPopUp::ResolutionFor(int choice, int screenWidth,
                                                                       int screenHeight) {
    switch (choice) {
        case 1:
            // A screen 1440 wide gives 1440 * 1920 / 1080 = 2560 for the height, which may be more
            // than the screen has.
            return {screenWidth,
                    Util::RoundToInt(static_cast<float>(screenWidth) * 1920.0f / 1080.0f), false};
        case 2:
            // A screen 1440 high gives 1440 * 1080 / 1920 = 810 for the width. The sum is done in
            // floats and rounded, where integer division would cut the fraction off.
            return {Util::RoundToInt(static_cast<float>(screenHeight) * 1080.0f / 1920.0f),
                    screenHeight, false};
        case 3:
            return {screenWidth, screenHeight, true};
        default:
            return {1080, 1920, false};
    }
}

void ScreenSizeSelectPopUp::BeforeSet() {
    Tint();
}

void ScreenSizeSelectPopUp::Tint() {
    const int chosen = GeneralSetting::GetScreenSize();
    for (int i = 0; i < kScreenSizeTypeCount; ++i) {
        TintButton(ScreenSize[static_cast<std::size_t>(i)], i == chosen);
    }
}

void ScreenSizeSelectPopUp::Button_SelectScreenSize(int index) {
    SoundManager::Button();
    // Stored before the device is asked for, so the choice is kept even when there is no device to
    // resize.
    GeneralSetting::SetScreenSize(index);
    if (IDevice* device = Services::Get().device) {
        // The type needs its namespace here, because inside this class the plain name ScreenSize
        // means the array of buttons.
        const Vostrel::ScreenSize screen = device->Screen();
        const Resolution r = ResolutionFor(index, screen.width, screen.height);
        device->SetResolution(r.width, r.height, r.fullScreen);
    }
    RefreshPane(_SettingPane);
    Tint();
}

void ScreenSizeSelectPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_SCREENSELECT);
}

// ----- button layout

ControlSelectPopUp::ControlSelectPopUp() : PopUp("ControlSelectPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {600.0f, 560.0f}, "Control");
    for (int i = 0; i < 2; ++i) {
        Control[static_cast<std::size_t>(i)] = &MenuParts::Button(
            panel, "Control", {460.0f, 110.0f}, {0.0f, 110.0f - static_cast<float>(i) * 130.0f},
            MenuParts::kBlueButton, [this, i] { Button_SelectScreenSize(i); },
            MainElement_Setting::ControlKey(i), 36.0f);
    }
    MenuParts::Button(
        panel, "BackButton", {300.0f, 90.0f}, {0.0f, -190.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 36.0f);
    SetActive(false);
}

void ControlSelectPopUp::BeforeSet() {
    Tint();
}

void ControlSelectPopUp::Tint() {
    const int chosen = GeneralSetting::GetController();
    for (int i = 0; i < 2; ++i) {
        TintButton(Control[static_cast<std::size_t>(i)], i == chosen);
    }
}

// The index here is a layout, 0 or 1, and goes to SetController; no screen size is involved.
// Storing comes first, since both the pane and Tint are refreshed after it.
void ControlSelectPopUp::Button_SelectScreenSize(int index) {
    SoundManager::Button();
    GeneralSetting::SetController(index);
    RefreshPane(_SettingPane);
    Tint();
}

void ControlSelectPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_CONTROLSELECT);
}

// ----- language

const std::array<LocalLanguageEnum, LanguageSelectPopUp::kLanguageCount>&
LanguageSelectPopUp::Languages() {
    // This order decides where each button stands in the window, and the slots array in the
    // constructor must follow it entry by entry. The array is static, so the returned reference
    // stays valid after the call.
    static const std::array<LocalLanguageEnum, kLanguageCount> kAll = {
        LocalLanguageEnum::EN,    LocalLanguageEnum::KR, LocalLanguageEnum::CH_Sim,
        LocalLanguageEnum::CH_Tr, LocalLanguageEnum::JP, LocalLanguageEnum::FR,
        LocalLanguageEnum::GE,    LocalLanguageEnum::SP, LocalLanguageEnum::PO,
        LocalLanguageEnum::IN};
    return kAll;
}

// These names are shown as they are and not looked up as keys, so players can find their own
// language whatever the current one is. A value outside the enum falls through to "English".
const char* LanguageSelectPopUp::NativeName(LocalLanguageEnum language) {
    switch (language) {
        case LocalLanguageEnum::EN:
            return "English";
        case LocalLanguageEnum::KR:
            return "한국어";
        case LocalLanguageEnum::JP:
            return "日本語";
        case LocalLanguageEnum::CH_Tr:
            return "繁體中文";
        case LocalLanguageEnum::CH_Sim:
            return "简体中文";
        case LocalLanguageEnum::FR:
            return "Français";
        case LocalLanguageEnum::GE:
            return "Deutsch";
        case LocalLanguageEnum::SP:
            return "Español";
        case LocalLanguageEnum::PO:
            return "Português";
        case LocalLanguageEnum::IN:
            return "Bahasa Indonesia";
    }
    return "English";
}

LanguageSelectPopUp::LanguageSelectPopUp()
    : PopUp("LanguageSelectPopUp", RectTransform::Stretch()) {
    SetType = POPUPSETEFFECTTYPE::ALPHAANDSCALE;
    UINode& panel = MenuParts::Window(*this, {640.0f, 900.0f}, "Setting_Language");
    // Pairs each member pointer with the language at the same place in Languages(). If the two
    // orders differed, ButtonOf would return another language's button and Tint would light the
    // wrong one.
    UINode** slots[kLanguageCount] = {
        &EnButton,     &KrButton,     &Ch_SimButton,  &Ch_TrButton,     &JpButton,
        &FrenchButton, &GermanButton, &SpanishButton, &PortuguesButton, &IndonesiaButton};
    for (int i = 0; i < kLanguageCount; ++i) {
        const LocalLanguageEnum language = Languages()[static_cast<std::size_t>(i)];
        // Fills two columns row by row: even i goes left and odd i right, and i / 2 drops the
        // remainder to give the row. For i = 5 that is x = 150 and y = 290 - 2 * 118 = 54.
        const float x = (i % 2 == 0) ? -150.0f : 150.0f;
        const float y = 290.0f - static_cast<float>(i / 2) * 118.0f;
        UINode& button =
            MenuParts::Button(panel, "Language", {280.0f, 100.0f}, {x, y}, MenuParts::kBlueButton,
                              [this, language] { Button_Select(language); });
        // Each name in the face of its own language, whatever the current one is.
        UINode& name = MenuParts::Plain(button, "Name", {260.0f, 80.0f}, {0.0f, 4.0f}, 30.0f,
                                        NativeName(language));
        // The font is set on the text directly, by the button's language and not the current one,
        // since one face may lack the letters of another script.
        const FontAsset font = LocalizationFontAssetHelper::Get().FontFor(language);
        Text& text = *name.GetText();
        text.FontFile = font.file;
        text.FontFamily = font.family;
        text.FontRole = static_cast<int>(font.role);
        *slots[i] = &button;
    }
    MenuParts::Button(
        panel, "BackButton", {300.0f, 90.0f}, {0.0f, -370.0f}, MenuParts::kGreyButton,
        [this] { Button_Back(); }, "Common_Close", 36.0f);
    SetActive(false);
}

// Returns null for a value outside the enum, which TintButton ignores.
UINode* LanguageSelectPopUp::ButtonOf(LocalLanguageEnum language) const {
    switch (language) {
        case LocalLanguageEnum::EN:
            return EnButton;
        case LocalLanguageEnum::KR:
            return KrButton;
        case LocalLanguageEnum::JP:
            return JpButton;
        case LocalLanguageEnum::CH_Tr:
            return Ch_TrButton;
        case LocalLanguageEnum::CH_Sim:
            return Ch_SimButton;
        case LocalLanguageEnum::FR:
            return FrenchButton;
        case LocalLanguageEnum::GE:
            return GermanButton;
        case LocalLanguageEnum::SP:
            return SpanishButton;
        case LocalLanguageEnum::PO:
            return PortuguesButton;
        case LocalLanguageEnum::IN:
            return IndonesiaButton;
    }
    return nullptr;
}

void LanguageSelectPopUp::BeforeSet() {
    Tint();
}

// Fades every button first and then lights the current one, so the order of the two steps matters:
// the other way round the chosen button would end up faded too.
void LanguageSelectPopUp::Tint() {
    for (LocalLanguageEnum language : Languages()) {
        TintButton(ButtonOf(language), false);
    }
    TintButton(ButtonOf(LocalizingManagement::LocalizationLanguage), true);
}

void LanguageSelectPopUp::Button_Select(LocalLanguageEnum language) {
    SoundManager::Button();
    // The new language has to be in place before the texts of the scene are changed and before
    // Tint reads it back. If this window is in no scene, the language is still set but no texts
    // are updated here.
    LocalizingManagement::SetLocalizationCountry(language);
    if (Scene* scene = GetScene()) {
        LocalizationText::ChangeLanguageAll(*scene);
    }
    Tint();
    RefreshPane(_SettingPane);
}

void LanguageSelectPopUp::Button_Back() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_LANGUAGESELECT);
}

}  // namespace Vostrel

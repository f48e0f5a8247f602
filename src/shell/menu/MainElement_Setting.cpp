/*
 * Builds the settings pane and shows the stored choices on it. The constructor lays out the
 * buttons with empty labels where the text depends on a setting; Refresh, also reached through
 * Set, writes those texts from GeneralSetting and the preferences. A press on a switch stores the
 * opposite value and redraws that row alone, while the other buttons open a pop-up or an outside
 * link. The static key functions turn stored values into text keys, and PlayerId creates the
 * player's identifier the first time it is needed.
 */
#include "shell/menu/MainElement_Setting.h"

#include <cstdint>

#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/GameLinks.h"
#include "shell/services/SoundManager.h"
#include "shell/title/TitleManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {

// Without a pop-up manager the request is dropped, so the button that called this only clicks.
void Toggle(MAINPOPUPTYPE type) {
    if (Main_PopUpManagement* popUps = Main_PopUpManagement::Instance()) {
        popUps->DynamicPopUp(type);
    }
}

// A new identifier in the text form of a GUID (8-4-4-4-12 hexadecimal digits).
std::string NewGuidText() {
    // The dashes go in before digits 8, 12, 16 and 20, which makes 32 digits and 4 dashes, 36
    // characters in all. The index has to stay within 0 to 15, because kHex[16] is the terminating
    // zero of the string.
    static constexpr char kHex[] = "0123456789abcdef";
    Random& random = PresentationRandom();
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text.push_back('-');
        }
        text.push_back(kHex[random.Range(0, 16)]);
    }
    return text;
}

}  // namespace

// The key serves twice: as the text key of the switch's name and as the end of its node name, so
// BGM gives Switch_Bgm. The return after the switch covers a value outside the enumeration.
const char* MainElement_Setting::LabelKey(GeneralOnOff e) {
    switch (e) {
        case GeneralOnOff::BGM:
            return "Bgm";
        case GeneralOnOff::SFX:
            return "Sfx";
        case GeneralOnOff::PARTICLE:
            return "Particle";
        case GeneralOnOff::VIBRATION:
            return "Vibration";
        case GeneralOnOff::CAMERASHAKE:
            return "CameraShake";
    }
    return "Bgm";
}

const char* MainElement_Setting::ScreenSizeKey(int type) {
    switch (type) {
        case 1:
            return "Screen_ByWidth";
        case 2:
            return "Screen_ByHeight";
        case 3:
            return "Screen_FullSize";
        // Takes in 0 as well as any stored number that has no case above, so an unexpected value
        // still gets a valid label.
        default:
            return "Screen_Automate";
    }
}

const char* MainElement_Setting::ControlKey(int type) {
    return type == 1 ? "Control_OneHandPlay" : "Control_TwoHandsPlay";
}

// The text "0" means that no identifier has been stored yet. The first call then keeps the first 7
// characters of a new GUID text, which end before its first dash at position 8, and saves them, so
// later calls return the same value. Without preferences the result is "0" and nothing is saved.
std::string MainElement_Setting::PlayerId() {
    IPreferences* prefs = Services::Get().preferences;
    if (prefs == nullptr) {
        return "0";
    }
    std::string id = prefs->GetString(GeneralSetting::PlayerIdKey, "0");
    if (id == "0") {
        id = NewGuidText().substr(0, 7);
        prefs->SetString(GeneralSetting::PlayerIdKey, id);
        prefs->Flush();
    }
    return id;
}

MainElement_Setting::MainElement_Setting(std::string name)
    : MainElement(std::move(name), RectTransform::Fixed({720.0f, 1280.0f})) {
    UINode& ribbon = MenuParts::Picture(*this, "TitleRibbon", {520.0f, 90.0f}, {0.0f, 440.0f},
                                        MenuParts::kRibbon);
    MenuParts::Label(ribbon, "Title", {480.0f, 76.0f}, {0.0f, 4.0f}, 44.0f, "Setting_Title");

    // The switches, two to a row.
    const Vector2 at[kGeneralOnOffCount] = {{-165.0f, 330.0f},
                                            {165.0f, 330.0f},
                                            {-165.0f, 230.0f},
                                            {165.0f, 230.0f},
                                            {-165.0f, 130.0f}};
    // The loop number is used as the GeneralOnOff value and as the index of the position and the
    // three node arrays, so the enumerators must run from 0 without gaps. The lambda captures e by
    // value because it runs long after this pass of the loop has ended.
    for (int i = 0; i < kGeneralOnOffCount; ++i) {
        const auto e = static_cast<GeneralOnOff>(i);
        UINode& row =
            MenuParts::Button(*this, std::string("Switch_") + LabelKey(e), {310.0f, 84.0f}, at[i],
                              MenuParts::kGreyButton, [this, e] { Button_OnOff(e); });
        OnOffImg[static_cast<std::size_t>(i)] = &row;
        // A tick or a cross as well as the word and the brightness.
        OnOffMark[static_cast<std::size_t>(i)] =
            &MenuParts::Picture(row, "Mark", {44.0f, 44.0f}, {-118.0f, 2.0f}, "badge_check");
        OnOffTex[static_cast<std::size_t>(i)] =
            &MenuParts::Label(row, "Label", {220.0f, 70.0f}, {24.0f, 2.0f}, 32.0f, "");
    }
    // Takes the sixth cell of the switch grid, to the right of the fifth switch; another switch
    // would need a new place.
    MenuParts::Button(
        *this, "LanguageButton", {310.0f, 84.0f}, {165.0f, 130.0f}, MenuParts::kBlueButton,
        [this] { Button_Language(); }, "Setting_Language", 32.0f);

    UINode& screen = MenuParts::Button(*this, "ScreenSizeButton", {640.0f, 84.0f}, {0.0f, 20.0f},
                                       MenuParts::kGreyButton, [this] { Button_ScreenSize(); });
    ScreenSizeTex = &MenuParts::Label(screen, "Label", {620.0f, 70.0f}, {0.0f, 2.0f}, 32.0f, "");
    UINode& control = MenuParts::Button(*this, "ControlButton", {640.0f, 84.0f}, {0.0f, -80.0f},
                                        MenuParts::kGreyButton, [this] { Button_Control(); });
    ControlTex = &MenuParts::Label(control, "Label", {620.0f, 70.0f}, {0.0f, 2.0f}, 32.0f, "");

    MenuParts::Button(
        *this, "CreditButton", {310.0f, 80.0f}, {-165.0f, -190.0f}, MenuParts::kGreyButton,
        [this] { Button_Credit(); }, "Setting_Credit", 30.0f);
    MenuParts::Button(
        *this, "PatchNoteButton", {310.0f, 80.0f}, {165.0f, -190.0f}, MenuParts::kGreyButton,
        [this] { Button_PatchNote(); }, "Setting_PatchNote", 30.0f);
    MenuParts::Button(
        *this, "RateButton", {205.0f, 80.0f}, {-215.0f, -290.0f}, MenuParts::kGoldButton,
        [this] { Button_Rate(); }, "Setting_Rate", 28.0f);
    MenuParts::Button(
        *this, "CommunityButton", {205.0f, 80.0f}, {0.0f, -290.0f}, MenuParts::kGreyButton,
        [this] { Button_Community(); }, "Setting_Community", 28.0f);
    MenuParts::Button(
        *this, "FeedbackButton", {205.0f, 80.0f}, {215.0f, -290.0f}, MenuParts::kGreyButton,
        [this] { Button_Feedback(); }, "Setting_Feedback", 28.0f);

    PlayerIdTex = &MenuParts::Label(*this, "PlayerId", {640.0f, 60.0f}, {0.0f, -400.0f}, 28.0f, "",
                                    TextAlignment::MiddleCenter, MenuParts::kDimText);
}

void MainElement_Setting::Set() {
    Refresh();
}

// Needs the nodes from the constructor. The state is read back from GeneralSetting and then shown
// in four ways: the word, the text colour, the row's tint and the mark. For SFX switched off, the
// texts under "Sfx" and "Off" fill the Setting_OnOffRow pattern and the mark becomes icon_close.
void MainElement_Setting::SetRow(GeneralOnOff e) {
    const auto i = static_cast<std::size_t>(e);
    const bool on = GeneralSetting::GetOnOff(e);
    LocalizationText& text = *OnOffTex[i];
    _LocalizationTexExtension::SetTex(
        text, "Setting_OnOffRow",
        {Util::FormatArg(LocalizingManagement::GetLocalizingTex(LabelKey(e))),
         Util::FormatArg(LocalizingManagement::GetLocalizingTex(on ? "On" : "Off"))});
    text.Tex->Color = on ? Color::White() : OffColor;
    OnOffImg[i]->AddImage().Color = on ? OnColor : OffColor;
    OnOffMark[i]->AddImage().Sprite = on ? "badge_check" : "icon_close";
}

void MainElement_Setting::Refresh() {
    for (int i = 0; i < kGeneralOnOffCount; ++i) {
        SetRow(static_cast<GeneralOnOff>(i));
    }
    // The pattern takes a name and a value, both looked up at this moment, so a new choice or
    // language appears here only after another Refresh.
    _LocalizationTexExtension::SetTex(
        *ScreenSizeTex, "Setting_NameValue",
        {Util::FormatArg(LocalizingManagement::GetLocalizingTex("ScreenSize")),
         Util::FormatArg(LocalizingManagement::GetLocalizingTex(
             ScreenSizeKey(GeneralSetting::GetScreenSize())))});
    _LocalizationTexExtension::SetTex(
        *ControlTex, "Setting_NameValue",
        {Util::FormatArg(LocalizingManagement::GetLocalizingTex("Control")),
         Util::FormatArg(
             LocalizingManagement::GetLocalizingTex(ControlKey(GeneralSetting::GetController())))});
    const IPreferences* prefs = Services::Get().preferences;
    const bool agreed = prefs != nullptr && prefs->GetInt(TitleManager::KRAGREEKEY, 0) == 1;
    // The first Refresh may create and store the identifier through this call. The "K-" is added
    // for display only: a stored 3fa91c0 is shown as K-3fa91c0 when the agreement value is 1, and
    // the stored text stays as it was.
    const std::string id = PlayerId();
    _LocalizationTexExtension::SetTex(*PlayerIdTex, "Setting_PlayerId",
                                      Util::FormatArg(agreed ? "K-" + id : id));
}

void MainElement_Setting::Button_OnOff(GeneralOnOff e) {
    SoundManager::Button();
    GeneralSetting::SetOnOff(e, !GeneralSetting::GetOnOff(e));
    // Only this row depends on the switch, so a full Refresh is not needed; it must follow
    // SetOnOff, since SetRow reads the stored value.
    SetRow(e);
}

void MainElement_Setting::Button_Language() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_LANGUAGESELECT);
}

// Only opens the window. The label on the button is rewritten by Refresh, not here, and the same
// holds for Button_Control.
void MainElement_Setting::Button_ScreenSize() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_SCREENSELECT);
}

void MainElement_Setting::Button_Control() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_CONTROLSELECT);
}

void MainElement_Setting::Button_Credit() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_CREDIT);
}

void MainElement_Setting::Button_PatchNote() {
    SoundManager::Button();
    Toggle(MAINPOPUPTYPE::SETTING_PATCHNOTE);
}

void MainElement_Setting::Button_Rate() {
    SoundManager::Button();
    GameLinks::Open(GameLink::StorePage);
}

void MainElement_Setting::Button_Community() {
    SoundManager::Button();
    GameLinks::Open(GameLink::SocialPage);
}

void MainElement_Setting::Button_Feedback() {
    SoundManager::Button();
    GameLinks::Open(GameLink::Feedback);
}

}  // namespace Vostrel

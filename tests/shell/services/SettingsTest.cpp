/*
 * Checks the stored game settings, the arithmetic behind the window size choices and the settings
 * pane of the running menu. The first fixture swaps in preferences and audio of its own and calls
 * GeneralSetting directly. The pane tests instead start the whole app, open the settings tab and
 * press its buttons, then compare three things that must agree: the stored preference, the text or
 * colour on screen, and the effect on audio, device or language.
 */
#include <gtest/gtest.h>

#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "shell/AppHarness.h"
#include "shell/MemoryPreferences.h"
#include "shell/menu/MainElement_Setting.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/menu/SettingSelectPopUps.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

// The settings store over preferences and a sound player of a test's own.
class SettingStore : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, so prefs and audio exist before
    // Make takes their addresses for scope_. Reset runs at both ends so that nothing
    // GeneralSetting keeps between calls passes from one test to another.
    SettingStore() : scope_(Make()) { GeneralSetting::Reset(); }
    ~SettingStore() override { GeneralSetting::Reset(); }
    Services Make() {
        Services s = Services::Get();
        s.preferences = &prefs;
        s.audio = &audio;
        return s;
    }
    Testing::MemoryPreferences prefs;
    NullAudio audio;

private:
    // Declared last so that it is destroyed first: the earlier services are back in place before
    // prefs and audio go away.
    ScopedServices scope_;
};

TEST_F(SettingStore, AFreshInstallHasEverySwitchOnAndTwoHands) {
    for (int i = 0; i < kGeneralOnOffCount; ++i) {
        EXPECT_TRUE(GeneralSetting::GetOnOff(static_cast<GeneralOnOff>(i))) << i;
    }
    // With nothing stored, both choices read as 0, the first option.
    EXPECT_EQ(GeneralSetting::GetController(), 0);
    EXPECT_EQ(GeneralSetting::GetScreenSize(), 0);
}

TEST_F(SettingStore, WritingASwitchStoresItAndSetsItsVolumeAtOnce) {
    GeneralSetting::SetOnOff(GeneralOnOff::SFX, false);
    EXPECT_EQ(prefs.GetString("SFXONOFF"), "OFF");
    // The volume changes inside the call, with no frame run in between.
    EXPECT_EQ(audio.SfxVolume(), 0.0f);
    EXPECT_FALSE(GeneralSetting::GetOnOff(GeneralOnOff::SFX));
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, false);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, true);
    EXPECT_EQ(audio.MusicVolume(), 1.0f);
    // The switches without a volume are only stored.
    GeneralSetting::SetOnOff(GeneralOnOff::CAMERASHAKE, false);
    EXPECT_EQ(prefs.GetString("CAMERASHAKEONOFF"), "OFF");
    EXPECT_FALSE(GeneralSetting::GetOnOff(GeneralOnOff::CAMERASHAKE));
}

TEST_F(SettingStore, AnythingButOnReadsAsOff) {
    // The comparison is exact, capitals included: lower case "on" counts as off, just as any other
    // text would.
    prefs.SetString("VIBRATIONONOFF", "on");
    prefs.SetString("PARTICLEONOFF", "ON");
    EXPECT_FALSE(GeneralSetting::GetOnOff(GeneralOnOff::VIBRATION));
    EXPECT_TRUE(GeneralSetting::GetOnOff(GeneralOnOff::PARTICLE));
}

// One row of the table below: the option picked and what it should ask for on a screen of 540 x
// 1170.
struct ResolutionCase {
    int choice;
    int width, height;
    bool fullScreen;
};

class ScreenFitting : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ScreenFitting, EachChoiceAsksForItsResolution) {
    const ResolutionCase& c = GetParam();
    // The two numbers are the width and height of the screen that the choices are fitted to.
    const auto r = ScreenSizeSelectPopUp::ResolutionFor(c.choice, 540, 1170);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
    EXPECT_EQ(r.fullScreen, c.fullScreen);
}

// Choice 1 keeps the screen's width and takes the height from the 1080 x 1920 shape: 540 x 1920 /
// 1080 = 960. Choice 2 keeps the height instead and drops the fraction of the width. Choice 3
// takes the screen as it is and is the one that asks for full screen.
INSTANTIATE_TEST_SUITE_P(Choices, ScreenFitting,
                         ::testing::Values(ResolutionCase{0, 1080, 1920, false},
                                           ResolutionCase{1, 540, 960, false},
                                           // 1170 x 1080 / 1920 = 658.125
                                           ResolutionCase{2, 658, 1170, false},
                                           ResolutionCase{3, 540, 1170, true}));

// The settings pane in the real menu.
class SettingsPane : public ::testing::Test {
protected:
    // Each step relies on the one before it: the app must have started, the menu must be up, and
    // tab 4 must be opened before its pane is used. A fatal failure here keeps the test body from
    // running, so the tests can use pane without checking it.
    void SetUp() override {
        ASSERT_NE(game.app, nullptr) << game.error;
        ASSERT_TRUE(game.RunUntilScene("Main", 6.0f));
        game.Run(0.2f);
        MainManager::Instance()->ElementButtons(4);
        game.Run(0.5f);
        // The cast gives null if the element at this index is of another type, which the assertion
        // below catches.
        pane = dynamic_cast<MainElement_Setting*>(MainManager::Instance()->ElementsObj[4]);
        popUps = Main_PopUpManagement::Instance();
        ASSERT_NE(pane, nullptr);
    }
    AppHarness game{AppHarness::PastTutorial};
    MainElement_Setting* pane = nullptr;
    Main_PopUpManagement* popUps = nullptr;
};

TEST_F(SettingsPane, ASwitchRowSaysWhatItIsAndWhetherItIsOn) {
    // The switch's enum value doubles as the index of its text and image in the pane's arrays.
    const auto music = static_cast<std::size_t>(GeneralOnOff::BGM);
    EXPECT_EQ(pane->OnOffTex[music]->Tex->Value, "Music on");
    // One press flips the switch. The text, colour, stored word and volume must all follow in the
    // same call.
    pane->Button_OnOff(GeneralOnOff::BGM);
    EXPECT_EQ(pane->OnOffTex[music]->Tex->Value, "Music off");
    EXPECT_EQ(pane->OnOffImg[music]->GetImage()->Color, pane->OffColor);
    EXPECT_EQ(game.app->Preferences().GetString("BGMONOFF"), "OFF");
    EXPECT_EQ(game.audio.MusicVolume(), 0.0f);
}

TEST_F(SettingsPane, ThePlayerIdIsMadeOnceAndKeptAcrossLaunches) {
    const std::string id = game.app->Preferences().GetString("PLAYERID");
    ASSERT_EQ(id.size(), 7u);
    EXPECT_EQ(pane->PlayerIdTex->Tex->Value, "Player ID: " + id);
    // Refreshing must find the stored id and leave it alone rather than make another.
    pane->Refresh();
    EXPECT_EQ(game.app->Preferences().GetString("PLAYERID"), id);
    // Once this flag is 1, the pane puts "K-" in front of the id it shows.
    game.app->Preferences().SetInt("KRAGREE", 1);
    pane->Refresh();
    EXPECT_EQ(pane->PlayerIdTex->Tex->Value, "Player ID: K-" + id);
}

TEST_F(SettingsPane, TheScreenChoiceIsStoredAppliedAndShown) {
    pane->Button_ScreenSize();
    auto* screen =
        dynamic_cast<ScreenSizeSelectPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::SETTING_SCREENSELECT));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(popUps->PopUpIsOpened(MAINPOPUPTYPE::SETTING_SCREENSELECT));
    // Full opacity marks the option in use, and the others are dimmed to 0.3.
    EXPECT_EQ(screen->ScreenSize[0]->GetImage()->Color.a, 1.0f);
    EXPECT_FLOAT_EQ(screen->ScreenSize[1]->GetImage()->Color.a, 0.3f);
    int asked = 0;
    bool full = false;
    // Counts the requests and keeps the full screen flag; the size is ignored, since the table
    // test covers it. The lambda refers to locals of this test, so it must not be called after the
    // body ends.
    game.app->Device().onSetResolution = [&](int, int, bool fullScreen) {
        ++asked;
        full = fullScreen;
    };
    screen->Button_SelectScreenSize(3);
    // One press must lead to exactly one request to the device.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(full);
    EXPECT_EQ(game.app->Preferences().GetInt("SCREENSIZETYPE"), 3);
    EXPECT_EQ(pane->ScreenSizeTex->Tex->Value, "Screen:Full screen");
    EXPECT_FLOAT_EQ(screen->ScreenSize[0]->GetImage()->Color.a, 0.3f);
    EXPECT_EQ(screen->ScreenSize[3]->GetImage()->Color.a, 1.0f);
    screen->Button_Back();
    EXPECT_FALSE(popUps->PopUpIsOpened(MAINPOPUPTYPE::SETTING_SCREENSELECT));
}

TEST_F(SettingsPane, TheButtonLayoutIsStoredForTheNextRun) {
    auto* control =
        dynamic_cast<ControlSelectPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::SETTING_CONTROLSELECT));
    ASSERT_NE(control, nullptr);
    pane->Button_Control();
    // Despite its name, this method picks the button layout here, and option 1 is the one-handed
    // one.
    control->Button_SelectScreenSize(1);
    EXPECT_EQ(game.app->Preferences().GetInt("CONTROLLERINT"), 1);
    EXPECT_EQ(pane->ControlTex->Tex->Value, "Buttons:One hand");
}

TEST_F(SettingsPane, ChoosingALanguageRetranslatesWhatIsOnScreen) {
    auto* languages =
        dynamic_cast<LanguageSelectPopUp*>(popUps->GetPopUp(MAINPOPUPTYPE::SETTING_LANGUAGESELECT));
    ASSERT_NE(languages, nullptr);
    pane->Button_Language();
    EXPECT_EQ(languages->EnButton->GetImage()->Color.a, 1.0f);
    EXPECT_FLOAT_EQ(languages->FrenchButton->GetImage()->Color.a, 0.3f);
    languages->Button_Select(LocalLanguageEnum::FR);
    EXPECT_EQ(LocalizingManagement::LocalizationLanguage, LocalLanguageEnum::FR);
    // The choice is saved as a number, which is 8 for FR.
    EXPECT_EQ(game.app->Preferences().GetInt("LocalizationSave"), 8);
    EXPECT_EQ(pane->OnOffTex[0]->Tex->Value, "Musique oui");
    EXPECT_EQ(languages->FrenchButton->GetImage()->Color.a, 1.0f);
    EXPECT_FLOAT_EQ(languages->EnButton->GetImage()->Color.a, 0.3f);
    // Texts of other screens follow too (the current tab's name).
    int seen = 0;
    for (UINode* tab : MainManager::Instance()->ButtonsImg) {
        for (GameObject* child : tab->Children()) {
            // Only direct children of a tab are looked at. Those that are not localized texts give
            // null and are passed over before EigenValue is read.
            if (auto* label = dynamic_cast<LocalizationText*>(child);
                label != nullptr && label->EigenValue == "Tab_Setting") {
                EXPECT_EQ(label->Tex->Value, "Réglages");
                ++seen;
            }
        }
    }
    EXPECT_EQ(seen, 1);
    languages->Button_Back();
    EXPECT_EQ(popUps->OpenPopUpNumber(), 0);
}

}  // namespace
}  // namespace Vostrel

/*
 * Tests how a text on screen keeps its translation current when it is enabled, when code sets it
 * and when the language changes. The fixture replaces the shipped table with three short rows and
 * stores preferences in memory. LocalizingManagement holds static state, so it is reset before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/MemoryPreferences.h"

namespace Vostrel {
namespace {

class LocalizedTexts : public ::testing::Test {
protected:
    LocalizedTexts() : scene("s", clock), services(WithPreferences(prefs)) {
        LocalizingManagement::Reset();
        LocalizingManagement::SetTableText(
            "Key,En,Fr\nGold,[V_0] gold,[V_0] or\nBack,Back,Retour\nFloor,Floor [V_0],Etage "
            "[V_0]\n");
    }
    ~LocalizedTexts() override { LocalizingManagement::Reset(); }

    // Static because it runs in the constructor's initializer list. The services hold a pointer to
    // prefs, not a copy.
    static Services WithPreferences(Testing::MemoryPreferences& prefs) {
        Services s;
        s.preferences = &prefs;
        return s;
    }
    void Switch(LocalLanguageEnum language) {
        LocalizingManagement::SetLocalizationCountry(language);
    }

    // Declaration order matters: clock must exist before scene takes it and prefs before services
    // points to it. Destruction runs in reverse, so services goes before the store it refers to.
    GameClock clock;
    Scene scene;
    Testing::MemoryPreferences prefs;
    ScopedServices services;
};

TEST_F(LocalizedTexts, AnAuthoredKeyTranslatesItselfWhenEnabledAndOnALanguageChange) {
    auto& text = scene.Add<LocalizationText>("label", RectTransform::Stretch(), "Back");
    EXPECT_EQ(text.EigenValue, "Back");
    EXPECT_EQ(text.Tex->Value, "Back");
    EXPECT_EQ(text.Tex->FontFile, LocalizationFontAssetHelper::Get().GetFontAsset().file);

    auto& hidden = scene.Add<LocalizationText>("hidden", RectTransform::Stretch(), "Back");
    hidden.SetActive(false);
    Switch(LocalLanguageEnum::FR);
    // Switching only changes the stored language; the texts already on screen are translated again
    // by this call.
    LocalizationText::ChangeLanguageAll(scene);
    EXPECT_EQ(text.Tex->Value, "Retour");
    EXPECT_EQ(hidden.Tex->Value, "Back") << "inactive texts catch up when they are enabled";
    hidden.SetActive(true);
    EXPECT_EQ(hidden.Tex->Value, "Retour");
    EXPECT_EQ(text.Tex->FontRole, static_cast<int>(FontAssetRole::EuropeanEngAsset));
}

TEST_F(LocalizedTexts, ATextSetInCodeKeepsItsKeyAndArgumentsAcrossLanguagesAndReopening) {
    auto& text = scene.Add<LocalizationText>("floor", RectTransform::Stretch(), "Back");
    _LocalizationTexExtension::SetTex(text, "Floor", 12);
    EXPECT_EQ(text.Tex->Value, "Floor 12");
    EXPECT_EQ(text.EigenValue, "Back") << "its own key stays the authored one";

    // Enabling translates again, so it has to use the key and argument last set, "Floor" and 12,
    // and not the authored "Back".
    text.SetActive(false);
    text.SetActive(true);
    EXPECT_EQ(text.Tex->Value, "Floor 12") << "switching on again must not undo the text";

    Switch(LocalLanguageEnum::FR);
    text.LocalizationTex_ChangeLanguage();
    EXPECT_EQ(text.Tex->Value, "Etage 12");

    // An absent key is shown with its arguments joined by commas.
    _LocalizationTexExtension::SetTex(text, "Missing", {"a", 2});
    EXPECT_EQ(text.Tex->Value, "Missing,a,2");
}

}  // namespace
}  // namespace Vostrel

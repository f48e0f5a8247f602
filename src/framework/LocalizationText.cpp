#include "framework/LocalizationText.h"

#include <utility>

#include "framework/LocalizationFontAssetHelper.h"
#include "framework/LocalizingManagement.h"
#include "platform/Scene.h"

namespace Vostrel {

LocalizationText::LocalizationText(std::string name) : UINode(std::move(name)) {}

LocalizationText::LocalizationText(std::string name, const RectTransform& rect, std::string key)
    : UINode(std::move(name), rect) {
    AddText().Value = std::move(key);
}

void LocalizationText::FindField() {
    if (Tex == nullptr) {
        Tex = &AddText();
    }
}

void LocalizationText::ApplyFont() {
    // Assigned from views: a text keeps its font strings' room, so a change of text allocates
    // nothing here.
    const LocalizationFontAssetHelper::FontView font =
        LocalizationFontAssetHelper::Get().ViewFor(LocalizingManagement::LocalizationLanguage);
    Tex->FontFile = font.file;
    Tex->FontFamily = font.family;
    Tex->FontRole = static_cast<int>(font.role);
}

void LocalizationText::Show() {
    if (!shownSet_) {
        shownKey_ = EigenValue;
        shownArgs_.clear();
    }
    Tex->Value = LocalizingManagement::GetLocalizingTex(
        shownKey_, std::span<const Util::FormatArg>(shownArgs_));
}

void LocalizationText::PrepareField() {
    FindField();
    if (EigenValue.empty()) {
        EigenValue = Tex->Value;
    }
    ApplyFont();
}

void LocalizationText::CheckHasTex() {
    PrepareField();
    Show();
}

void LocalizationText::LocalizationTex_ChangeLanguage() {
    FindField();
    ApplyFont();
    Show();
}

void LocalizationText::ChangeLanguageAll(Scene& scene) {
    for (LocalizationText* text : scene.FindObjectsOfType<LocalizationText>()) {
        text->LocalizationTex_ChangeLanguage();
    }
}

void LocalizationText::OnEnable() {
    CheckHasTex();
}

void _LocalizationTexExtension::SetTex(LocalizationText& text, std::string_view key) {
    SetTex(text, key, std::span<const Util::FormatArg>());
}

void _LocalizationTexExtension::SetTex(LocalizationText& text, std::string_view key,
                                       const Util::FormatArg& arg) {
    SetTex(text, key, std::span<const Util::FormatArg>(&arg, 1));
}

void _LocalizationTexExtension::SetTex(LocalizationText& text, std::string_view key,
                                       std::initializer_list<Util::FormatArg> args) {
    SetTex(text, key, std::span<const Util::FormatArg>(args.begin(), args.size()));
}

void _LocalizationTexExtension::SetTex(LocalizationText& text, std::string_view key,
                                       std::span<const Util::FormatArg> args) {
    text.PrepareField();
    // The enable step's lookup of what the text showed so far is overwritten at once below;
    // it is made only where it does more than make that text (loads the table, logs a
    // missing argument).
    if (!LocalizingManagement::LookupIsQuiet(text.shownSet_ ? text.shownKey_ : text.EigenValue)) {
        text.Show();
    }
    text.shownKey_ = std::string(key);
    text.shownArgs_.assign(args.begin(), args.end());
    text.shownSet_ = true;
    text.Show();
}

}  // namespace Vostrel

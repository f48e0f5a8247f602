#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFormat.h"
#include "platform/UiNode.h"

namespace Vostrel {

class Scene;

// A text node that shows a key of the localization table in the current language, with the
// current language's font. Build it with its key as the text (or set EigenValue) and it
// translates itself when it is enabled; texts set in code go through
// _LocalizationTexExtension::SetTex.
class LocalizationText : public UINode {
public:
    explicit LocalizationText(std::string name = "LocalizationText");
    LocalizationText(std::string name, const RectTransform& rect, std::string key = {});

    // The text field (the node's Text part), found when first needed.
    Vostrel::Text* Tex = nullptr;
    // Its own key; empty until first used, then taken from the field's text.
    std::string EigenValue;

    // The enable step: finds the field, takes its text as the key when EigenValue is empty,
    // sets the font of the current language and shows the lookup of what this text shows.
    void CheckHasTex();
    // After a language change: the font of the new language and the lookup again.
    void LocalizationTex_ChangeLanguage();
    // Sends LocalizationTex_ChangeLanguage to every active text of the scene (the language
    // selection does this after it changes the language).
    static void ChangeLanguageAll(Scene& scene);

    // What the text shows now: EigenValue until SetTex gives it a key (and arguments) of its
    // own. Looking these up again, rather than EigenValue alone, is what keeps a text that was
    // set in code right after a language change or when its pop-up opens again.
    const std::string& ShownKey() const { return shownKey_; }
    const std::vector<Util::FormatArg>& ShownArgs() const { return shownArgs_; }

protected:
    void OnEnable() override;

private:
    friend struct _LocalizationTexExtension;
    void FindField();
    void ApplyFont();
    // The enable step without its lookup: the field, the key and the font.
    void PrepareField();
    void Show();

    std::string shownKey_;
    std::vector<Util::FormatArg> shownArgs_;
    bool shownSet_ = false;
};

// Puts a localized text into a text node: runs its enable step, then shows the lookup of `key`
// with the arguments.
struct _LocalizationTexExtension {
    static void SetTex(LocalizationText& text, std::string_view key);
    static void SetTex(LocalizationText& text, std::string_view key, const Util::FormatArg& arg);
    static void SetTex(LocalizationText& text, std::string_view key,
                       std::span<const Util::FormatArg> args);
    static void SetTex(LocalizationText& text, std::string_view key,
                       std::initializer_list<Util::FormatArg> args);
};

}  // namespace Vostrel

/*
 * Chooses a font file and face for a language in two steps: RoleFor maps the language to a role,
 * and ViewFor adds the file set for that role and the family name. FontFor copies that result into
 * owned strings, and GetFontAsset applies it to the current language.
 */
#include "framework/LocalizationFontAssetHelper.h"

#include "framework/LocalizingManagement.h"

namespace Vostrel {

FontAssetRole LocalizationFontAssetHelper::RoleFor(LocalLanguageEnum language) {
    switch (language) {
        case LocalLanguageEnum::EN:
        case LocalLanguageEnum::KR:
            return FontAssetRole::KrEngAsset;
        case LocalLanguageEnum::JP:
        case LocalLanguageEnum::CH_Tr:
        case LocalLanguageEnum::CH_Sim:
            return FontAssetRole::JpChAsset;
        case LocalLanguageEnum::FR:
        case LocalLanguageEnum::GE:
        case LocalLanguageEnum::SP:
        case LocalLanguageEnum::PO:
        case LocalLanguageEnum::IN:
            return FontAssetRole::EuropeanEngAsset;
    }
    // Numbers outside the enumeration, such as 1 or 5, get the European font.
    return FontAssetRole::EuropeanEngAsset;
}

LocalizationFontAssetHelper::FontView LocalizationFontAssetHelper::ViewFor(
    LocalLanguageEnum language) const {
    const FontAssetRole role = RoleFor(language);
    switch (role) {
        case FontAssetRole::KrEngAsset:
            return FontView{role, KrEngAsset, "Noto Sans CJK KR"};
        case FontAssetRole::JpChAsset: {
            // The three languages share one file, so the family name alone selects the right Han
            // shapes.
            const char* family = language == LocalLanguageEnum::JP      ? "Noto Sans CJK JP"
                                 : language == LocalLanguageEnum::CH_Tr ? "Noto Sans CJK TC"
                                                                        : "Noto Sans CJK SC";
            return FontView{role, JpChAsset, family};
        }
        case FontAssetRole::EuropeanEngAsset:
            break;
    }
    return FontView{FontAssetRole::EuropeanEngAsset, EuropeanEngAsset, ""};
}

FontAsset LocalizationFontAssetHelper::FontFor(LocalLanguageEnum language) const {
    // The view is copied into strings, so the returned FontAsset stays valid when the helper's
    // file names change later.
    const FontView view = ViewFor(language);
    return FontAsset{view.role, std::string(view.file), std::string(view.family)};
}

FontAsset LocalizationFontAssetHelper::GetFontAsset() const {
    return FontFor(LocalizingManagement::LocalizationLanguage);
}

LocalizationFontAssetHelper& LocalizationFontAssetHelper::Get() {
    // Created on the first call and shared afterwards, so a font file changed through this
    // reference applies to every later look-up made through Get.
    static LocalizationFontAssetHelper helper;
    return helper;
}

}  // namespace Vostrel

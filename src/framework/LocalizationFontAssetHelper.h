#pragma once

#include <string>
#include <string_view>

#include "framework/LocalLanguageEnum.h"

namespace Vostrel {

// The three font roles of the texts; which one a language uses is fixed by the language.
enum class FontAssetRole { KrEngAsset, JpChAsset, EuropeanEngAsset };

// A font as the front end loads it: a font file and, for font collections, the family of the
// face to use (the front end opens the face whose family name matches; an empty family means
// the first face).
struct FontAsset {
    FontAssetRole role = FontAssetRole::EuropeanEngAsset;
    std::string file;
    std::string family;
};

// Picks the font for the current language. The core only names fonts; the front end loads
// and caches them.
class LocalizationFontAssetHelper {
public:
    // The role of a language: EN and KR share KrEngAsset, JP and both Chinese share JpChAsset,
    // every other value (the European languages and unknown values) EuropeanEngAsset.
    static FontAssetRole RoleFor(LocalLanguageEnum language);

    // The font for `language`. KrEngAsset and JpChAsset are the CJK collection (it carries
    // Hangul, kana, both Han variants and Latin), with the face of the language so Han
    // characters take the shapes its readers expect; EuropeanEngAsset is the Latin font with
    // the widest accent coverage.
    FontAsset FontFor(LocalLanguageEnum language) const;
    // The font for the current language of LocalizingManagement.
    FontAsset GetFontAsset() const;

    // FontFor without copies, for the texts that take their font at every change: views into
    // this helper's font files (valid until they change) and constant family names.
    struct FontView {
        FontAssetRole role;
        std::string_view file;
        std::string_view family;
    };
    FontView ViewFor(LocalLanguageEnum language) const;

    // The font files (authored; defaults are where Debian's font packages put them).
    std::string KrEngAsset = CjkFontFile;
    std::string JpChAsset = CjkFontFile;
    std::string EuropeanEngAsset = LatinFontFile;

    static constexpr const char* CjkFontFile =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* LatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The process-wide helper.
    static LocalizationFontAssetHelper& Get();
};

}  // namespace Vostrel

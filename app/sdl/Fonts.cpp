#include "Fonts.h"

#include <filesystem>
#include <system_error>

#include "framework/LocalizationFontAssetHelper.h"
#include "platform/Log.h"

namespace Vostrel::Front {

namespace {
constexpr int kProbeSize = 16;

bool FileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}
}  // namespace

FontLibrary::FontLibrary() {
    latin_ = Intern(LocalizationFontAssetHelper::LatinFontFile, "");
    cjk_ = Intern(LocalizationFontAssetHelper::CjkFontFile, "Noto Sans CJK JP");
}

FontLibrary::~FontLibrary() {
    // After TTF_Quit the library has freed every face already; closing them again would crash.
    if (TTF_WasInit() == 0) {
        return;
    }
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

std::string FontLibrary::PackageOf(const std::string& file) {
    if (file.find("dejavu") != std::string::npos || file.find("DejaVu") != std::string::npos) {
        return "fonts-dejavu-core";
    }
    if (file.find("noto") != std::string::npos || file.find("Noto") != std::string::npos) {
        return "fonts-noto-cjk";
    }
    return "";
}

std::string FontLibrary::CheckRequiredFiles() {
    for (const char* file :
         {LocalizationFontAssetHelper::LatinFontFile, LocalizationFontAssetHelper::CjkFontFile}) {
        if (!FileExists(file)) {
            return std::string("font file ") + file + " is missing; install the Debian package " +
                   PackageOf(file) + " (sudo apt-get install " + PackageOf(file) + ")";
        }
    }
    return "";
}

int FontLibrary::Intern(const std::string& file, const std::string& family) {
    const auto key = std::make_pair(file, family);
    const auto found = faceIds_.find(key);
    if (found != faceIds_.end()) {
        return found->second;
    }
    Face face;
    face.file = file;
    face.family = family;
    face.cjk = file.find("CJK") != std::string::npos;
    const int id = static_cast<int>(faces_.size());
    faces_.push_back(face);
    faceIds_.emplace(key, id);
    return id;
}

void FontLibrary::Resolve(Face& face) {
    face.resolved = true;
    if (face.family.empty()) {
        return;
    }
    // Collections hold several faces; take the one whose family is asked for.
    TTF_Font* probe = TTF_OpenFontIndex(face.file.c_str(), kProbeSize, 0);
    if (probe == nullptr) {
        return;
    }
    const long count = TTF_FontFaces(probe);
    TTF_CloseFont(probe);
    for (long i = 0; i < count; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), kProbeSize, i);
        if (f == nullptr) {
            continue;
        }
        const char* name = TTF_FontFaceFamilyName(f);
        const bool match = name != nullptr && face.family == name;
        TTF_CloseFont(f);
        if (match) {
            face.index = static_cast<int>(i);
            return;
        }
    }
}

int FontLibrary::FaceFor(const FontRef& font) {
    if (!font.file.empty()) {
        if (!FileExists(font.file)) {
            if (!reportedMissing_[font.file]) {
                reportedMissing_[font.file] = true;
                Log::Error("font file " + font.file + " is missing; drawing with " +
                           LocalizationFontAssetHelper::LatinFontFile + " instead");
            }
            return latin_;
        }
        return Intern(font.file, font.family);
    }
    switch (font.role) {
        case static_cast<int>(FontAssetRole::KrEngAsset):
            return Intern(LocalizationFontAssetHelper::CjkFontFile, "Noto Sans CJK KR");
        case static_cast<int>(FontAssetRole::JpChAsset):
            return cjk_;
        default:
            return latin_;
    }
}

int FontLibrary::FallbackOf(int face) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) {
        return -1;
    }
    return faces_[static_cast<std::size_t>(face)].cjk ? latin_ : cjk_;
}

bool FontLibrary::Provides(int face, char32_t codepoint) {
    TTF_Font* f = Get(face, kProbeSize);
    return f != nullptr && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
}

TTF_Font* FontLibrary::Get(int face, int pixelSize, int outline) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) {
        return nullptr;
    }
    const auto key = std::make_tuple(face, pixelSize, outline);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    Face& f = faces_[static_cast<std::size_t>(face)];
    if (!f.resolved) {
        Resolve(f);
    }
    TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (font == nullptr) {
        Log::Error("cannot open font " + f.file + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace Vostrel::Front

#include "Fonts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/LocalizationFontAssetHelper.h"
#include "platform/FontFile.h"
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
    TakePrefetched();
    // After TTF_Quit the library has freed every face already; closing them again would crash.
    if (TTF_WasInit() == 0) {
        return;
    }
    for (Face& face : faces_) {
        if (face.font != nullptr) {
            TTF_CloseFont(face.font);
        }
    }
}

std::size_t FontLibrary::OpenFontCount() {
    TakePrefetched();
    return static_cast<std::size_t>(std::count_if(faces_.begin(), faces_.end(),
                                                  [](const Face& f) { return f.font != nullptr; }));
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

void FontLibrary::Open(Face& face) {
    TakePrefetched();
    if (face.opened) {
        return;
    }
    face.opened = true;
    std::string error;
    TTF_Font* font = OpenFile(face.file, face.family, error);
    if (font == nullptr) {
        Log::Error(error);
        return;
    }
    face.font = font;
    face.pixelSize = kProbeSize;
    face.outline = 0;
}

TTF_Font* FontLibrary::OpenFile(const std::string& file, const std::string& family,
                                std::string& error) {
    // A collection holds several faces: take the one whose family is asked for (the first
    // when none is).
    const auto matches = [&family](TTF_Font* f) {
        const char* name = TTF_FontFaceFamilyName(f);
        return name != nullptr && family == name;
    };
    // The file's own table of names says which face it is, so only that face is opened; the
    // name the font then reports has the last word.
    long index = 0;
    if (!family.empty()) {
        const std::vector<std::string> families = FontFile::FamilyNamesOfFile(file);
        const auto found = std::find(families.begin(), families.end(), family);
        index = found == families.end() ? 0 : static_cast<long>(found - families.begin());
    }
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), kProbeSize, index);
    if (font != nullptr && index != 0 && !matches(font)) {
        TTF_CloseFont(font);
        font = TTF_OpenFontIndex(file.c_str(), kProbeSize, 0);
    }
    if (font != nullptr && !family.empty() && !matches(font)) {
        const long count = TTF_FontFaces(font);
        for (long i = 1; i < count; ++i) {
            TTF_Font* other = TTF_OpenFontIndex(file.c_str(), kProbeSize, i);
            if (other != nullptr && matches(other)) {
                TTF_CloseFont(font);
                font = other;
                break;
            }
            if (other != nullptr) {
                TTF_CloseFont(other);
            }
        }
    }
    if (font == nullptr) {
        error = "cannot open font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

void FontLibrary::Prefetch(const FontRef& font) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the face opens with its first text.
    (void)font;
    return;
#endif
    TakePrefetched();
    const int id = FaceFor(font);
    if (id < 0 || faces_[static_cast<std::size_t>(id)].opened || TTF_WasInit() == 0) {
        return;
    }
    // Claimed now: nothing opens it a second time while the thread does. The thread has the
    // font library to itself until TakePrefetched, which every use of it calls first.
    Face& face = faces_[static_cast<std::size_t>(id)];
    face.opened = true;
    prefetched_ = Prefetched{id, nullptr, {}};
    try {
        prefetch_ = std::thread([this, file = face.file, family = face.family] {
            prefetched_.font = OpenFile(file, family, prefetched_.error);
        });
    } catch (const std::system_error&) {
        face.opened = false;  // no thread to be had: opened by its first text as before
    }
}

void FontLibrary::TakePrefetched() {
    if (!prefetch_.joinable()) {
        return;
    }
    prefetch_.join();
    Face& face = faces_[static_cast<std::size_t>(prefetched_.face)];
    face.font = prefetched_.font;
    face.pixelSize = kProbeSize;
    face.outline = 0;
    if (face.font == nullptr) {
        Log::Error(prefetched_.error);
    }
    prefetched_ = Prefetched{};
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
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) {
        return false;
    }
    TakePrefetched();
    Face& f = faces_[static_cast<std::size_t>(face)];
    if (!f.opened) {
        Open(f);
    }
    // Which glyphs a face has does not depend on its size: no need to change it.
    return f.font != nullptr && TTF_GlyphIsProvided32(f.font, static_cast<Uint32>(codepoint)) != 0;
}

TTF_Font* FontLibrary::Get(int face, int pixelSize, int outline) {
    if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) {
        return nullptr;
    }
    TakePrefetched();
    Face& f = faces_[static_cast<std::size_t>(face)];
    if (!f.opened) {
        Open(f);
    }
    if (f.font == nullptr) {
        return nullptr;
    }
    // Each change empties the font's glyph cache, so only a real change is made.
    if (f.pixelSize != pixelSize) {
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            return nullptr;
        }
        f.pixelSize = pixelSize;
    }
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.font;
}

}  // namespace Vostrel::Front

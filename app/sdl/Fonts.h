#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DrawList.h"

namespace Vostrel::Front {

// The font files the game draws with, chosen by font role, opened on demand in every pixel
// size and outline width a frame asks for.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The fonts every language needs must be there before the game starts: "" when they
    // are, else one message naming the missing file and the Debian package that has it.
    static std::string CheckRequiredFiles();
    // The Debian package that installs a font file of ours, for messages.
    static std::string PackageOf(const std::string& file);

    // The face a text asks for. A file that cannot be opened is reported once and replaced by
    // the default face.
    int FaceFor(const FontRef& font);
    // The face to take characters from that `face` lacks (Latin for CJK faces, CJK for Latin
    // ones), or -1.
    int FallbackOf(int face);
    // Whether the face has a glyph for the character.
    bool Provides(int face, char32_t codepoint);
    // The face opened at a pixel size, with an outline of `outline` pixels (0 for none); null
    // when it cannot be opened.
    TTF_Font* Get(int face, int pixelSize, int outline = 0);

    std::size_t OpenFontCount() const { return fonts_.size(); }

private:
    struct Face {
        std::string file;
        std::string family;
        int index = 0;  // face index inside a collection
        bool cjk = false;
        bool resolved = false;  // the index has been looked up (needs SDL_ttf started)
    };
    int Intern(const std::string& file, const std::string& family);
    void Resolve(Face& face);

    std::vector<Face> faces_;
    std::map<std::pair<std::string, std::string>, int> faceIds_;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reportedMissing_;
    int latin_ = -1;
    int cjk_ = -1;
};

}  // namespace Vostrel::Front

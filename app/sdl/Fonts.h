#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "DrawList.h"

namespace Vostrel::Front {

// The font files the game draws with, chosen by font role. Each face is opened once, when a
// text first asks for it (so a language's faces open with its first texts, and a collection's
// other faces never do), and is set to the pixel size and outline each use asks for.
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
    // The face set to a pixel size, with an outline of `outline` pixels (0 for none); null
    // when it cannot be opened. Every face is one font, so the pointer draws at this size and
    // outline only until the next Get of the same face.
    TTF_Font* Get(int face, int pixelSize, int outline = 0);

    // Faces opened so far (one font each).
    std::size_t OpenFontCount();

    // Opens the face texts of `font` ask for on another thread, so that opening it (a few
    // milliseconds for the CJK collection) overlaps what the start does before its first
    // text. Every call that needs the font library waits for it first.
    void Prefetch(const FontRef& font);

private:
    struct Face {
        std::string file;
        std::string family;
        bool cjk = false;
        bool opened = false;  // tried once (needs SDL_ttf started); `font` null if it failed
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // what `font` is set to now
        int outline = 0;
    };
    int Intern(const std::string& file, const std::string& family);
    // Opens the face: for a collection the face whose family is asked for, else the first.
    void Open(Face& face);
    // The font of a file's face of that family (as Open), or null with `error` said.
    static TTF_Font* OpenFile(const std::string& file, const std::string& family,
                              std::string& error);
    // Waits for the face Prefetch opens, and gives it to its face.
    void TakePrefetched();

    std::vector<Face> faces_;
    std::map<std::pair<std::string, std::string>, int> faceIds_;
    std::map<std::string, bool> reportedMissing_;
    int latin_ = -1;
    int cjk_ = -1;
    struct Prefetched {
        int face = -1;
        TTF_Font* font = nullptr;
        std::string error;
    };
    std::thread prefetch_;
    Prefetched prefetched_;  // written by the thread, read once it is joined
};

}  // namespace Vostrel::Front

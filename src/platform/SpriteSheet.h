#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel {

// Our pixel art is authored as text: sheets of palettes and character grids under
// content/sprites/ (the format is described in content/sprites/README.md). This reads them
// into plain RGBA images; the front end's atlas packs them into a texture afterwards, and the
// content check reads them to know which art exists.

// One pixel: 0xRRGGBBAA.
using Rgba = std::uint32_t;

constexpr Rgba MakeRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (Rgba{r} << 24) | (Rgba{g} << 16) | (Rgba{b} << 8) | Rgba{a};
}
constexpr std::uint8_t RedOf(Rgba c) {
    return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t GreenOf(Rgba c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t BlueOf(Rgba c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t AlphaOf(Rgba c) {
    return static_cast<std::uint8_t>(c);
}

// Nine-slice borders in art pixels (frames and panels stretch between them).
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

struct SpriteImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row-major, top row first
    // Multiplied by the current dungeon's colour when drawn (dirt, board backdrop).
    bool dungeonTint = false;
    SliceBorder border;
    // Every pixel fully opaque: drawn without blending, which is much cheaper in software.
    bool opaque = false;
    // Where it was defined, for messages.
    std::string file;
    int line = 0;

    Rgba At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct SpriteSheetResult {
    bool ok = false;
    // The first problem, as "<file>:<line>: <what>"; empty when ok.
    std::string error;
    std::vector<SpriteImage> sprites;  // in definition order
    // Other names for sprites ("alias NEW = OLD"): the game's keys for our art. Each pair is
    // (alias, the sprite it names), the sprite always a real one, never another alias.
    std::vector<std::pair<std::string, std::string>> aliases;
    // Sets of pictures one key stands for on the board ("variants KEY = A B C"): the board
    // picks one by the cell it is drawn in, so dirt does not repeat one picture. Each entry is
    // (key, its sprites), the sprites always real ones.
    std::vector<std::pair<std::string, std::vector<std::string>>> variants;
};

// Parses sheets one after another. Sprite and palette names are unique across all of them; a
// sheet may use palettes and recolour ("like") sprites defined in it or in an earlier sheet.
class SpriteSheetParser {
public:
    // Parses the text of one sheet; `fileName` is used in messages. Returns false on the first
    // problem and keeps it in Error(); later calls are refused once an error happened.
    bool Parse(std::string_view text, const std::string& fileName);
    // Reads every "*.txt" of a directory, in name order.
    bool ParseDirectory(const std::filesystem::path& dir);

    const std::string& Error() const { return error_; }
    bool Ok() const { return error_.empty(); }
    // Hands over what was parsed so far.
    SpriteSheetResult Take();

private:
    // A palette's colours by character: a flat table, since every pixel of every sheet is
    // looked up in one.
    class Colours {
    public:
        bool Has(char c) const { return has_[Index(c)]; }
        Rgba At(char c) const { return colour_[Index(c)]; }
        void Set(char c, Rgba colour) {
            colour_[Index(c)] = colour;
            has_[Index(c)] = true;
        }

    private:
        static std::size_t Index(char c) { return static_cast<unsigned char>(c); }
        std::array<Rgba, 256> colour_{};
        std::array<bool, 256> has_{};
    };
    struct Palette {
        Colours colours;
        std::string file;
        int line = 0;
    };
    // A grid kept as characters so that recolours can map it through another palette.
    struct Grid {
        std::vector<std::string> rows;
        Colours palette;
    };
    bool Fail(const std::string& file, int line, const std::string& what);

    std::vector<SpriteImage> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::map<std::string, Grid, std::less<>> grids_;
    std::map<std::string, Palette, std::less<>> palettes_;
    // alias -> (sprite it names, where the alias was defined)
    struct Alias {
        std::string target;
        std::string file;
        int line = 0;
    };
    std::map<std::string, Alias, std::less<>> aliases_;
    std::map<std::string, std::vector<std::string>, std::less<>> variants_;
    std::string error_;
};

// Reads every sheet of `dir`; the convenience the program and the tests use.
SpriteSheetResult LoadSpriteSheets(const std::filesystem::path& dir);

// Every key a sheet answers to: the sprites' names, their aliases and the variant sets.
std::set<std::string, std::less<>> SpriteKeys(const SpriteSheetResult& sheets);

}  // namespace Vostrel

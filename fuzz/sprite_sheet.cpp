// The sprite sheet text format: a palette sheet from the shipped art first (as the game reads
// them in order), then the input as a further sheet.

#include <string>

#include "FuzzSupport.h"
#include "platform/SafeFile.h"
#include "platform/SpriteSheet.h"

using namespace Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string palettes = [] {
        std::string text;
        SafeFile::ReadDataFile(std::string(CUBEDIVE_CONTENT_DIR) + "/sprites/00_palettes.txt",
                               "00_palettes.txt", text);
        return text;
    }();
    SpriteSheetParser parser;
    Fuzz::Check(parser.Parse(palettes, "00_palettes.txt"), "the shipped palettes parse");
    const bool ok = parser.Parse(std::string(Fuzz::Text(data, size)), "fuzz.txt");
    const SpriteSheetResult result = parser.Take();
    Fuzz::Check(ok == result.ok, "Parse and Take agree");
    for (const SpriteImage& sprite : result.sprites) {
        Fuzz::Check(
            sprite.width > 0 && sprite.height > 0 &&
                sprite.pixels.size() == static_cast<std::size_t>(sprite.width) * sprite.height,
            "a sprite's pixels fill its size");
    }
    return 0;
}

/*
 * Turns text sheets, in which each character of a row stands for one pixel, into RGBA images.
 * Parse goes through a sheet line by line, switching between top level, an open palette and an
 * open sprite. What it reads gathers in members that outlast the call, so a later sheet can build
 * on palettes and sprites of an earlier one. ParseDirectory feeds it a folder's sheets in sorted
 * order, and Take then hands over the results and empties the parser. The first error is kept and
 * stops all further parsing.
 */
#include "platform/SpriteSheet.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "platform/SafeFile.h"

namespace Vostrel {

namespace {

// The largest width and height accepted, 256 itself included. It also bounds the image at 65536
// pixels, so width times height fits an int.
constexpr int kMaxSpriteEdge = 256;

// Returns a view into the caller's text. Dropping '\r' lets sheets with CRLF line ends read like
// the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits at runs of spaces and tabs, so no word is empty. Signs such as '=' and ':' do not split:
// "a = b" is three words, "a=b" is one. The views point into `s` and live only as long as its
// text.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.push_back(s.substr(start, i - start));
        }
    }
    return out;
}

// The ranges are compared directly, so the answer does not depend on the locale. Empty text is
// turned away first, because all_of is true for an empty range.
bool IsName(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.' || c == '-' || c == '/';
    });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Packs a colour as 0xRRGGBBAA; `out` is left alone on failure. Six digits get full alpha:
// "#102030" gives 0x102030, shifted and filled to 0x102030ff. Eight digits fill the 32 bits
// themselves, and "none" is 0, which is fully transparent.
bool ParseColour(std::string_view s, Rgba& out) {
    if (s == "none") {
        out = 0;
        return true;
    }
    if (s.size() != 7 && s.size() != 9) {
        return false;
    }
    if (s[0] != '#') {
        return false;
    }
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0) {
            return false;
        }
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    out = s.size() == 7 ? (v << 8) | 0xffu : v;
    return true;
}

// Takes digits only, no sign or blanks. At most four characters are allowed, so the value ends at
// 9999 and cannot overflow. `out` changes only on success.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty() || s.size() > 4) {
        return false;
    }
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out.append(s);
    out += '"';
    return out;
}

// Spaces, control characters and bytes above ASCII would be unreadable in a message, so they are
// shown in hex.
std::string CharText(char c) {
    if (c >= 33 && c < 127) {
        return std::string("'") + c + "'";
    }
    std::ostringstream os;
    // Going through unsigned char keeps a negative char from being sign-extended: 0xe9 prints as
    // e9, not ffffffe9.
    os << "byte 0x" << std::hex << (static_cast<unsigned>(static_cast<unsigned char>(c)));
    return os.str();
}

}  // namespace

// Keeps the first error only, as "file:line: what". It returns false whatever happens, so a check
// can report and leave in one statement.
bool SpriteSheetParser::Fail(const std::string& file, int line, const std::string& what) {
    if (error_.empty()) {
        error_ = file + ":" + std::to_string(line) + ": " + what;
    }
    return false;
}

// Reads one sheet; false means error_ says why. After a failure further calls return at once.
// Whatever the lines before the bad one added stays in the members, so the results count only
// while there is no error.
bool SpriteSheetParser::Parse(std::string_view text, const std::string& fileName) {
    if (!error_.empty()) {
        return false;
    }
    auto& palettes = palettes_;
    // The palette of sprites that name none: the last one declared or chosen with "use" in
    // this sheet.
    std::string currentPalette;

    enum class Mode { Top, InPalette, InSprite };
    // Inside a sprite only "end" leads back to Top. A palette has no closing word: a blank line or
    // the next statement ends it.
    Mode mode = Mode::Top;
    // Set by each palette statement and used only in the InPalette mode that statement starts, so
    // it points at the palette being filled.
    Palette* palette = nullptr;

    SpriteImage sprite;
    std::string spritePalette;
    // No palette is declared while a sprite is open, so the pointer holds until the sprite's
    // "end".
    const Colours* spriteColours = nullptr;  // of spritePalette
    std::vector<std::string> rows;
    // -1 until the first row sets the width the others must match.
    int rowWidth = -1;

    // Turns the rows gathered since the "sprite" line into an image. The rows were checked against
    // the palette as they were read, so each character looked up here has a colour.
    auto finishSprite = [&](int line) -> bool {
        if (rows.empty()) {
            return Fail(fileName, sprite.line, "sprite " + Quote(sprite.name) + " has no rows");
        }
        const Colours& pal = *spriteColours;
        sprite.width = rowWidth;
        sprite.height = static_cast<int>(rows.size());
        // Widths are checked row by row, but the height is known only at the end.
        if (sprite.height > kMaxSpriteEdge) {
            return Fail(fileName, line,
                        "sprite " + Quote(sprite.name) + " is taller than " +
                            std::to_string(kMaxSpriteEdge) + " pixels");
        }
        sprite.pixels.clear();
        sprite.pixels.reserve(static_cast<std::size_t>(sprite.width * sprite.height));
        // Pixels are stored row by row, the top row first.
        for (const std::string& r : rows) {
            for (char c : r) {
                sprite.pixels.push_back(pal.At(c));
            }
        }
        // The characters and the palette are kept beside the finished pixels, because a later
        // "like" may need the same characters with other colours.
        Grid grid;
        grid.rows = rows;
        grid.palette = pal;
        grids_.emplace(sprite.name, std::move(grid));
        // The size before the push is the index the new image will have, so this must come before
        // push_back. The name is also still needed here, before the sprite is moved away.
        byName_.emplace(sprite.name, sprites_.size());
        sprites_.push_back(std::move(sprite));
        sprite = SpriteImage{};
        rows.clear();
        rowWidth = -1;
        return true;
    };

    // Options shared by "sprite" and "like": palette=, tint=, border=, and for "like" also
    // flip= and rotate=.
    struct Options {
        // Empty means that no palette was named.
        std::string palette;
        bool tint = false;
        SliceBorder border;
        bool flipX = false;
        bool flipY = false;
        int rotate = 0;
    };
    // Reads the words from `first` on: 2 after "sprite NAME", 4 after "like NAME from OTHER". When
    // a key is repeated, the last value counts.
    auto parseOptions = [&](const std::vector<std::string_view>& words, std::size_t first,
                            bool allowTransform, int line, const std::string& name,
                            Options& opt) -> bool {
        for (std::size_t i = first; i < words.size(); ++i) {
            const std::string_view w = words[i];
            const std::size_t eq = w.find('=');
            if (eq == std::string_view::npos) {
                return Fail(fileName, line,
                            "sprite " + Quote(name) + ": expected key=value, found " + Quote(w));
            }
            const std::string_view key = w.substr(0, eq);
            const std::string_view value = w.substr(eq + 1);
            if (key == "palette") {
                if (palettes.find(value) == palettes.end()) {
                    return Fail(fileName, line,
                                "sprite " + Quote(name) + ": unknown palette " + Quote(value));
                }
                opt.palette = std::string(value);
            } else if (key == "tint") {
                if (value != "dungeon" && value != "none") {
                    return Fail(fileName, line,
                                "sprite " + Quote(name) + ": tint must be dungeon or none, not " +
                                    Quote(value));
                }
                opt.tint = value == "dungeon";
            } else if (key == "border") {
                // Splits the value at its commas. "4" stops after one number and "1,2,3,4" after
                // four; "1,2" ends with n at 2 and is refused. An empty part, as in "1,", fails in
                // ParseInt.
                int v[4] = {0, 0, 0, 0};
                std::size_t start = 0;
                int n = 0;
                bool good = true;
                while (good && n < 4) {
                    const std::size_t comma = value.find(',', start);
                    const std::string_view part = value.substr(
                        start, comma == std::string_view::npos ? value.npos : comma - start);
                    good = ParseInt(part, v[n]);
                    ++n;
                    if (comma == std::string_view::npos) {
                        break;
                    }
                    start = comma + 1;
                }
                if (!good || (n != 1 && n != 4)) {
                    return Fail(fileName, line,
                                "sprite " + Quote(name) +
                                    ": border must be N or L,T,R,B in pixels, not " + Quote(value));
                }
                // One number serves all four sides: "4" becomes 4,4,4,4.
                opt.border = n == 1 ? SliceBorder{v[0], v[0], v[0], v[0]}
                                    : SliceBorder{v[0], v[1], v[2], v[3]};
            } else if (allowTransform && key == "flip") {
                if (value != "x" && value != "y" && value != "xy") {
                    return Fail(
                        fileName, line,
                        "sprite " + Quote(name) + ": flip must be x, y or xy, not " + Quote(value));
                }
                // "xy" contains both letters and so sets both flags.
                opt.flipX = value.find('x') != value.npos;
                opt.flipY = value.find('y') != value.npos;
            } else if (allowTransform && key == "rotate") {
                int deg = -1;
                if (!ParseInt(value, deg) || (deg != 90 && deg != 180 && deg != 270)) {
                    return Fail(fileName, line,
                                "sprite " + Quote(name) + ": rotate must be 90, 180 or 270, not " +
                                    Quote(value));
                }
                opt.rotate = deg;
            } else {
                // flip= and rotate= on a "sprite" line also end here, since allowTransform is
                // false for it.
                return Fail(fileName, line,
                            "sprite " + Quote(name) + ": unknown option " + Quote(key));
            }
        }
        return true;
    };

    // Sprites and aliases share one set of names across all the sheets read, so both tables are
    // searched. The message points to the earlier definition, which may be in another sheet.
    auto checkNewName = [&](std::string_view name, int line) -> bool {
        if (!IsName(name)) {
            return Fail(
                fileName, line,
                "bad sprite name " + Quote(name) + " (letters, digits, '_', '.' and '-' only)");
        }
        const auto found = byName_.find(name);
        if (found != byName_.end()) {
            const SpriteImage& first = sprites_[found->second];
            return Fail(fileName, line,
                        "duplicate sprite name " + Quote(name) + " (first defined at " +
                            first.file + ":" + std::to_string(first.line) + ")");
        }
        const auto alias = aliases_.find(name);
        if (alias != aliases_.end()) {
            return Fail(fileName, line,
                        "duplicate sprite name " + Quote(name) + " (an alias at " +
                            alias->second.file + ":" + std::to_string(alias->second.line) + ")");
        }
        return true;
    };

    // Needs the final width and height. A border may use up the whole picture but not more: at
    // width 8, 4+4 passes (8 is below 9) and 5+4 fails.
    auto checkBorder = [&](const SpriteImage& s, int line) -> bool {
        if (s.border.left + s.border.right >= s.width + 1 ||
            s.border.top + s.border.bottom >= s.height + 1) {
            return Fail(fileName, line,
                        "sprite " + Quote(s.name) + ": border does not fit its " +
                            std::to_string(s.width) + "x" + std::to_string(s.height) + " pixels");
        }
        return true;
    };

    // Makes a new sprite from an earlier one's characters: first the new palette, then the flips,
    // then the turns. That order is fixed, whatever the order of the options, and it matters
    // because a flip followed by a quarter turn differs from the turn followed by the flip.
    auto handleLike = [&](const std::vector<std::string_view>& words, int line) -> bool {
        // like NAME from OTHER [options]
        if (words.size() < 4 || words[2] != "from") {
            return Fail(fileName, line, "expected: like NAME from OTHER [options]");
        }
        const std::string name(words[1]);
        if (!checkNewName(name, line)) {
            return false;
        }
        // Only real sprites have a grid, so an alias cannot be the source.
        const auto source = grids_.find(words[3]);
        if (source == grids_.end()) {
            return Fail(fileName, line,
                        "sprite " + Quote(name) + ": no earlier sprite named " + Quote(words[3]));
        }
        Options opt;
        if (!parseOptions(words, 4, true, line, name, opt)) {
            return false;
        }
        // The look-up succeeds because grids_ and byName_ are filled together. `from` refers into
        // sprites_ and is not used after the new image is pushed there.
        const SpriteImage& from = sprites_[byName_.find(words[3])->second];
        Grid grid = source->second;
        if (!opt.palette.empty()) {
            const auto& pal = palettes.find(opt.palette)->second.colours;
            // The source was checked against its own palette only. Each of its characters must
            // have a colour in the new one before the pixels are made from it.
            for (const std::string& r : grid.rows) {
                for (char c : r) {
                    if (!pal.Has(c)) {
                        return Fail(fileName, line,
                                    "sprite " + Quote(name) + ": palette " + Quote(opt.palette) +
                                        " has no colour for " + CharText(c) + " used by " +
                                        Quote(from.name));
                    }
                }
            }
            grid.palette = pal;
        }
        if (opt.flipX) {
            for (std::string& r : grid.rows) {
                std::reverse(r.begin(), r.end());
            }
        }
        if (opt.flipY) {
            std::reverse(grid.rows.begin(), grid.rows.end());
        }
        // 270 degrees is three quarter turns. Rows "abc" and "def" become "da", "eb" and "fc"
        // after one: 'a' at x 0, y 0 goes to row 0, column 1.
        for (int turn = 0; turn < opt.rotate / 90; ++turn) {
            // A quarter turn clockwise: new row y is old column y read bottom to top.
            const int h = static_cast<int>(grid.rows.size());
            // There is a first row to measure: finishSprite refuses a sprite without rows, and
            // blank lines are not taken as rows.
            const int w = static_cast<int>(grid.rows[0].size());
            std::vector<std::string> turned(static_cast<std::size_t>(w),
                                            std::string(static_cast<std::size_t>(h), ' '));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    turned[static_cast<std::size_t>(x)][static_cast<std::size_t>(h - 1 - y)] =
                        grid.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                }
            }
            grid.rows = std::move(turned);
        }
        SpriteImage s;
        s.name = name;
        s.file = fileName;
        s.line = line;
        // Measured after the turns, as 90 and 270 degrees swap width and height.
        s.width = static_cast<int>(grid.rows[0].size());
        s.height = static_cast<int>(grid.rows.size());
        // The source's tint is inherited only while its palette is kept. A copy that names a
        // palette is tinted only when it asks for it.
        s.dungeonTint = opt.tint || (from.dungeonTint && !opt.tint && opt.palette.empty());
        s.border = opt.border.Any() ? opt.border : from.border;
        // An inherited border may stop fitting after a turn: left 6 and right 6 fit a 16x8
        // picture, but not the 8x16 one it becomes.
        if (!checkBorder(s, line)) {
            return false;
        }
        for (const std::string& r : grid.rows) {
            for (char c : r) {
                s.pixels.push_back(grid.palette.At(c));
            }
        }
        // Worked out from the new pixels, because another palette can change which of them are
        // transparent.
        s.opaque =
            std::all_of(s.pixels.begin(), s.pixels.end(), [](Rgba p) { return AlphaOf(p) == 255; });
        grids_.emplace(name, std::move(grid));
        // As in finishSprite, the index is taken before the push.
        byName_.emplace(name, sprites_.size());
        sprites_.push_back(std::move(s));
        return true;
    };

    int lineNo = 0;
    std::size_t pos = 0;
    // `<=` lets a last line without a line break, and the empty line after a final break, be read
    // too. Empty text counts as one empty line.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        // One past the size ends the loop after the last line; `pos` equal to the size would read
        // one more.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Rows may be indented freely: a space or tab cannot be declared as a palette character,
        // so trimming takes no pixels away.
        const std::string_view line = Trim(raw);

        // Comes before the keywords, so that a row which happens to spell one is still read as
        // pixels. Blank lines and comments between rows are skipped.
        if (mode == Mode::InSprite) {
            if (line.empty() || line.front() == '#') {
                continue;
            }
            if (line == "end") {
                if (!finishSprite(lineNo)) {
                    return false;
                }
                // The border can be checked only now, since finishSprite sets the width and
                // height. It has also moved the sprite into sprites_, so the check looks there.
                if (!checkBorder(sprites_.back(), lineNo)) {
                    return false;
                }
                mode = Mode::Top;
                continue;
            }
            const Colours& pal = *spriteColours;
            // Stops at the first unknown character, before the row is stored. Columns count from 1
            // at the first character after the indent.
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (!pal.Has(line[i])) {
                    return Fail(fileName, lineNo,
                                "sprite " + Quote(sprite.name) + ": unknown palette character " +
                                    CharText(line[i]) + " in column " + std::to_string(i + 1) +
                                    " (palette " + Quote(spritePalette) + ")");
                }
            }
            const int width = static_cast<int>(line.size());
            if (width > kMaxSpriteEdge) {
                return Fail(fileName, lineNo,
                            "sprite " + Quote(sprite.name) + ": row is wider than " +
                                std::to_string(kMaxSpriteEdge) + " pixels");
            }
            // The first row passes whatever its width, as rowWidth is still -1.
            if (rowWidth >= 0 && width != rowWidth) {
                return Fail(fileName, lineNo,
                            "sprite " + Quote(sprite.name) +
                                ": ragged row: " + std::to_string(width) +
                                " pixels, the rows above have " + std::to_string(rowWidth));
            }
            rowWidth = width;
            rows.emplace_back(line);
            for (char c : line) {
                // One pixel below full alpha clears the flag for the whole sprite.
                if (AlphaOf(pal.At(c)) != 255) {
                    sprite.opaque = false;
                }
            }
            continue;
        }

        if (line.empty()) {
            // Ends an open palette. A colour line after the blank one is then no statement and
            // fails at the bottom of the loop.
            mode = Mode::Top;
            continue;
        }
        if (line.front() == '#') {
            // A comment, unlike a blank line, leaves the palette open.
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        // There is a first word, because the trimmed line is not empty.
        const std::string_view head = words[0];

        if (head == "palette") {
            // palette NAME [: BASE]
            if (words.size() != 2 && !(words.size() == 4 && words[2] == ":")) {
                // The colon needs blanks around it: "palette night: day" splits into three words
                // and is refused.
                return Fail(fileName, lineNo, "expected: palette NAME [: BASE]");
            }
            if (!IsName(words[1])) {
                return Fail(fileName, lineNo, "bad palette name " + Quote(words[1]));
            }
            if (palettes.find(words[1]) != palettes.end()) {
                const Palette& first = palettes.find(words[1])->second;
                return Fail(fileName, lineNo,
                            "duplicate palette name " + Quote(words[1]) + " (first defined at " +
                                first.file + ":" + std::to_string(first.line) + ")");
            }
            Palette p;
            p.file = fileName;
            p.line = lineNo;
            if (words.size() == 4) {
                // The base must have been declared earlier, in this sheet or one read before. The
                // new palette starts with its colours, and the lines that follow set more.
                const auto base = palettes.find(words[3]);
                if (base == palettes.end()) {
                    return Fail(fileName, lineNo, "unknown base palette " + Quote(words[3]));
                }
                p.colours = base->second.colours;
            }
            // A new palette is at once the current one. This choice ends with the sheet, while the
            // palette itself stays known to later sheets.
            currentPalette = std::string(words[1]);
            palette = &palettes.emplace(currentPalette, std::move(p)).first->second;
            mode = Mode::InPalette;
            continue;
        }
        if (head == "sprite") {
            if (words.size() < 2) {
                return Fail(fileName, lineNo, "expected: sprite NAME [options]");
            }
            const std::string name(words[1]);
            if (!checkNewName(name, lineNo)) {
                return false;
            }
            Options opt;
            if (!parseOptions(words, 2, false, lineNo, name, opt)) {
                return false;
            }
            // palette= serves this sprite alone; the current palette stays as it was.
            spritePalette = opt.palette.empty() ? currentPalette : opt.palette;
            // Happens when the sheet has neither declared nor chosen a palette, even if earlier
            // sheets declared some.
            if (spritePalette.empty()) {
                return Fail(fileName, lineNo,
                            "sprite " + Quote(name) + ": no palette defined before it");
            }
            // Known: the option was checked, and the current palette is one declared.
            spriteColours = &palettes.find(spritePalette)->second.colours;
            sprite = SpriteImage{};
            sprite.name = name;
            sprite.file = fileName;
            sprite.line = lineNo;
            sprite.dungeonTint = opt.tint;
            sprite.border = opt.border;
            // Holds until a row brings a pixel that is not fully opaque.
            sprite.opaque = true;
            rows.clear();
            rowWidth = -1;
            mode = Mode::InSprite;
            continue;
        }
        if (head == "use") {
            if (words.size() != 2) {
                return Fail(fileName, lineNo, "expected: use PALETTE");
            }
            if (palettes.find(words[1]) == palettes.end()) {
                return Fail(fileName, lineNo, "unknown palette " + Quote(words[1]));
            }
            currentPalette = std::string(words[1]);
            mode = Mode::Top;
            continue;
        }
        if (head == "alias") {
            // alias NEW = OLD
            if (words.size() != 4 || words[2] != "=") {
                return Fail(fileName, lineNo, "expected: alias NAME = SPRITE");
            }
            const std::string name(words[1]);
            if (!checkNewName(name, lineNo)) {
                return false;
            }
            std::string target(words[3]);
            // An alias of an alias is resolved right here, so a stored target is the name of a
            // sprite and one look-up is enough. With "alias b = a", a later "alias c = b" stores c
            // with target a.
            if (const auto chained = aliases_.find(target); chained != aliases_.end()) {
                target = chained->second.target;
            } else if (byName_.find(target) == byName_.end()) {
                return Fail(
                    fileName, lineNo,
                    "alias " + Quote(name) + ": no earlier sprite named " + Quote(words[3]));
            }
            aliases_.emplace(name, Alias{target, fileName, lineNo});
            mode = Mode::Top;
            continue;
        }
        if (head == "variants") {
            // variants KEY = SPRITE SPRITE ...
            if (words.size() < 4 || words[2] != "=") {
                return Fail(fileName, lineNo, "expected: variants KEY = SPRITE [SPRITE ...]");
            }
            const std::string key(words[1]);
            // Compared with other variants keys only, as these have a table of their own.
            if (variants_.count(key) != 0) {
                return Fail(fileName, lineNo, "variants " + Quote(key) + " are defined twice");
            }
            std::vector<std::string> sprites;
            // Aliases are replaced by their sprites as above. The order is kept, and a sprite
            // listed twice stays in the list twice.
            for (std::size_t w = 3; w < words.size(); ++w) {
                std::string target(words[w]);
                if (const auto chained = aliases_.find(target); chained != aliases_.end()) {
                    target = chained->second.target;
                } else if (byName_.find(target) == byName_.end()) {
                    return Fail(
                        fileName, lineNo,
                        "variants " + Quote(key) + ": no earlier sprite named " + Quote(words[w]));
                }
                sprites.push_back(std::move(target));
            }
            variants_.emplace(key, std::move(sprites));
            mode = Mode::Top;
            continue;
        }
        if (head == "like") {
            if (!handleLike(words, lineNo)) {
                return false;
            }
            mode = Mode::Top;
            continue;
        }
        // Palette entries come after the keywords. The two cannot be confused, because an entry
        // starts with a single character. A character of several UTF-8 bytes is too long and is
        // refused.
        if (mode == Mode::InPalette) {
            // <char> <colour>
            if (words.size() != 2 || head.size() != 1) {
                return Fail(fileName, lineNo,
                            "palette " + Quote(currentPalette) +
                                ": expected a character and a colour (#RRGGBB, #RRGGBBAA or "
                                "none), found " +
                                Quote(line));
            }
            const char c = head[0];
            if (c == '#') {
                return Fail(fileName, lineNo,
                            "palette " + Quote(currentPalette) +
                                ": '#' cannot be a palette character (it starts comments)");
            }
            Rgba colour = 0;
            if (!ParseColour(words[1], colour)) {
                return Fail(fileName, lineNo,
                            "palette " + Quote(currentPalette) + ": bad colour " + Quote(words[1]) +
                                " (use #RRGGBB, #RRGGBBAA or none)");
            }
            palette->colours.Set(c, colour);
            continue;
        }
        return Fail(
            fileName, lineNo,
            "expected palette, use, sprite, like, alias or variants, found " + Quote(words[0]));
    }
    // The text ended inside a sprite. The error names the line that opened it, since the last line
    // would not show which "end" is absent.
    if (mode == Mode::InSprite) {
        return Fail(fileName, sprite.line,
                    "sprite " + Quote(sprite.name) + " is not closed with \"end\"");
    }
    return true;
}

// Reads the .txt sheets directly inside `dir`, not those in folders below it, and stops at the
// first failure. A directory without sheets succeeds and yields no sprites.
bool SpriteSheetParser::ParseDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    // With `ec` passed, a path that cannot be examined counts as no directory instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        error_ = dir.string() +
                 ": sprite directory not found (the game's art is part of its source tree, not "
                 "of a Debian package: restore content/sprites from the repository)";
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // Not only regular files: anything else named like a sheet is reported by the reader.
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    // A directory that cannot be opened gives an empty loop, so without this check it would pass
    // for one without sheets.
    if (ec) {
        error_ = dir.string() + ": " + ec.message();
        return false;
    }
    // The directory gives its entries in no set order, but a sheet can use only what was read
    // before it. Sorted, b.txt can build on a.txt on every machine, and not the other way round.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string body;
        // An empty string means that the file was read.
        if (std::string error = SafeFile::ReadDataFile(file, file.string(), body); !error.empty()) {
            error_ = std::move(error);
            return false;
        }
        if (!Parse(body, file.string())) {
            return false;
        }
    }
    return true;
}

// Hands over what was parsed, even after an error: the result may then hold the sprites read
// before it, so look at `ok` first. error_ is copied and stays set.
SpriteSheetResult SpriteSheetParser::Take() {
    SpriteSheetResult result;
    result.ok = error_.empty();
    result.error = error_;
    result.sprites = std::move(sprites_);
    for (const auto& [name, alias] : aliases_) {
        result.aliases.emplace_back(name, alias.target);
    }
    aliases_.clear();
    for (auto& [key, sprites] : variants_) {
        result.variants.emplace_back(key, std::move(sprites));
    }
    variants_.clear();
    // A moved-from container need not be empty, so it is cleared. The indices in byName_ and the
    // grids belong to these sprites and go with them.
    sprites_.clear();
    byName_.clear();
    grids_.clear();
    palettes_.clear();
    return result;
}

SpriteSheetResult LoadSpriteSheets(const std::filesystem::path& dir) {
    SpriteSheetParser parser;
    // The returned bool can be ignored, as Take reports the same outcome in `ok` and `error`.
    parser.ParseDirectory(dir);
    return parser.Take();
}

// Collects each name art can be asked for by: sprites, aliases and variants keys. A name that
// occurs as more than one of these is held once. std::less<> allows look-ups by string_view
// without building a string.
std::set<std::string, std::less<>> SpriteKeys(const SpriteSheetResult& sheets) {
    std::set<std::string, std::less<>> keys;
    for (const SpriteImage& sprite : sheets.sprites) {
        keys.insert(sprite.name);
    }
    for (const auto& [alias, sprite] : sheets.aliases) {
        keys.insert(alias);
    }
    for (const auto& [key, sprites] : sheets.variants) {
        keys.insert(key);
    }
    return keys;
}

}  // namespace Vostrel

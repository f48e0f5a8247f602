/*
 * Feeds small sprite sheets written as text to the parser and checks the pixels, flags and error
 * texts that come out. Tests that use ParseOne get kPalette in front of their body, so their line
 * numbers count from there. Tests of names shared between sheets keep one SpriteSheetParser and
 * call Parse on it repeatedly, with Take last where the result is needed. The failing sheets sit
 * in kBadSheets and run as one parameterized test.
 */
#include "platform/SpriteSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace Vostrel::Front {
namespace {

const char* const kPalette =
    "palette p\n"
    ". none\n"
    "a #ff0000\n"
    "b #00ff0080\n"
    "\n";

// A new parser for each call keeps names and palettes from leaking between tests. The bool from
// Parse is dropped because the result of Take carries ok and error.
SpriteSheetResult ParseOne(const std::string& body, const std::string& file = "sheet.txt") {
    SpriteSheetParser parser;
    parser.Parse(kPalette + body, file);
    return parser.Take();
}

TEST(SpriteSheetTest, ReadsPixelsOptionsAndOpacity) {
    const SpriteSheetResult r = ParseOne(
        "sprite solid tint=dungeon border=1,2,1,0\n"
        "aaa\n"
        "aaa\n"
        "end\n"
        "sprite holes\n"
        "  a.b  \n"
        "  # comments inside a grid are skipped\n"
        "  ..a\n"
        "end\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.sprites.size(), 2u);
    const SpriteImage& solid = r.sprites[0];
    EXPECT_EQ(solid.width, 3);
    EXPECT_EQ(solid.height, 2);
    EXPECT_TRUE(solid.dungeonTint);
    EXPECT_TRUE(solid.opaque);
    EXPECT_EQ(solid.border.top, 2);
    EXPECT_EQ(solid.At(0, 0), MakeRgba(255, 0, 0));
    const SpriteImage& holes = r.sprites[1];
    EXPECT_FALSE(holes.opaque);
    // The comment between the rows adds no height, and the blanks around a.b are not pixels, so
    // column 2 of the top row is b.
    EXPECT_EQ(holes.height, 2);
    EXPECT_EQ(holes.At(1, 0), 0u);
    EXPECT_EQ(holes.At(2, 0), MakeRgba(0, 255, 0, 128));
    // Counted from the top of the whole text: five palette lines, four lines for solid, then this
    // header.
    EXPECT_EQ(holes.line, 10);
}

TEST(SpriteSheetTest, RecoloursFlipsAndTurnsEarlierSprites) {
    // Palette q inherits from p and replaces a with blue. Without the inherited . and b,
    // recolouring arrow would fail like the RecolourMissesCharacter sheet.
    const SpriteSheetResult r = ParseOne(
        "palette q : p\n"
        "a #0000ff\n"
        "\n"
        "sprite arrow palette=p\n"
        "ab\n"
        "..\n"
        "end\n"
        "like arrow_blue from arrow palette=q\n"
        "like arrow_mirror from arrow flip=x\n"
        "like arrow_down from arrow rotate=90\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.sprites.size(), 4u);
    EXPECT_EQ(r.sprites[1].At(0, 0), MakeRgba(0, 0, 255));
    // The row ab mirrored reads ba, so the red a lands in column 1.
    EXPECT_EQ(r.sprites[2].At(1, 0), MakeRgba(255, 0, 0));
    // A quarter turn clockwise: the top row becomes the right column.
    EXPECT_EQ(r.sprites[3].width, 2);
    EXPECT_EQ(r.sprites[3].At(1, 0), MakeRgba(255, 0, 0));
    EXPECT_EQ(r.sprites[3].At(1, 1), MakeRgba(0, 255, 0, 128));
}

TEST(SpriteSheetTest, AliasesGiveTheGamesKeysToOurArt) {
    SpriteSheetParser parser;
    ASSERT_TRUE(parser.Parse(std::string(kPalette) + "sprite cube_gold\na\nend\n"
                                                     "alias cube/gold_small = cube_gold\n"
                                                     "alias Gold = cube/gold_small\n",
                             "a.txt"))
        << parser.Error();
    EXPECT_FALSE(parser.Parse("alias Gold = cube_gold\n", "b.txt"));
    EXPECT_EQ(parser.Error(), "b.txt:1: duplicate sprite name \"Gold\" (an alias at a.txt:10)");
    const SpriteSheetResult r = parser.Take();
    // The refused b.txt leaves the two aliases from a.txt in place.
    ASSERT_EQ(r.aliases.size(), 2u);
    // An alias of an alias names the sprite itself.
    for (const auto& [alias, sprite] : r.aliases) {
        EXPECT_EQ(sprite, "cube_gold") << alias;
    }
    SpriteSheetParser other;
    EXPECT_FALSE(other.Parse(std::string(kPalette) + "alias x = nothing\n", "c.txt"));
    EXPECT_EQ(other.Error(), "c.txt:6: alias \"x\": no earlier sprite named \"nothing\"");
}

TEST(SpriteSheetTest, PalettesAndSpritesCarryAcrossSheets) {
    SpriteSheetParser parser;
    ASSERT_TRUE(parser.Parse(std::string(kPalette) + "sprite one\na\nend\n", "a.txt"));
    // This sheet defines no palette: it picks p from a.txt with use, and three copies a sprite
    // from that sheet too.
    ASSERT_TRUE(parser.Parse("use p\nsprite two\nb\nend\nlike three from one\n", "b.txt"));
    EXPECT_FALSE(parser.Parse("sprite one\na\nend\n", "c.txt"));
    EXPECT_EQ(parser.Error(), "c.txt:1: duplicate sprite name \"one\" (first defined at a.txt:6)");
}

// Each authoring mistake stops the load with one message naming the file and the line.
struct BadSheet {
    // Ends up in the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* body;
    const char* error;
};

class SpriteSheetErrorTest : public testing::TestWithParam<BadSheet> {};

TEST_P(SpriteSheetErrorTest, NamesFileLineAndProblem) {
    const SpriteSheetResult r = ParseOne(GetParam().body, "content/sprites/x.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().error);
}

const BadSheet kBadSheets[] = {
    {"UnknownCharacter", "sprite s\naa\naz\nend\n",
     "content/sprites/x.txt:8: sprite \"s\": unknown palette character 'z' in column 2 "
     "(palette \"p\")"},
    {"RaggedRow", "sprite s\naaa\naa\nend\n",
     "content/sprites/x.txt:8: sprite \"s\": ragged row: 2 pixels, the rows above have 3"},
    {"DuplicateName", "sprite s\na\nend\nsprite s\nb\nend\n",
     "content/sprites/x.txt:9: duplicate sprite name \"s\" (first defined at "
     "content/sprites/x.txt:6)"},
    {"MissingEnd", "sprite s\naa\n",
     "content/sprites/x.txt:6: sprite \"s\" is not closed with \"end\""},
    {"NoRows", "sprite s\nend\n", "content/sprites/x.txt:6: sprite \"s\" has no rows"},
    {"BadColour", "palette r\nc #12345\n",
     "content/sprites/x.txt:7: palette \"r\": bad colour \"#12345\" (use #RRGGBB, #RRGGBBAA or "
     "none)"},
    {"UnknownPalette", "sprite s palette=nope\na\nend\n",
     "content/sprites/x.txt:6: sprite \"s\": unknown palette \"nope\""},
    {"UnknownOption", "sprite s glow=1\na\nend\n",
     "content/sprites/x.txt:6: sprite \"s\": unknown option \"glow\""},
    {"LikeUnknown", "like s from ghost\n",
     "content/sprites/x.txt:6: sprite \"s\": no earlier sprite named \"ghost\""},
    {"RecolourMissesCharacter",
     "palette r\n. none\n\nsprite s palette=p\na\nend\nlike t from s palette=r\n",
     "content/sprites/x.txt:12: sprite \"t\": palette \"r\" has no colour for 'a' used by \"s\""},
    {"BorderTooWide", "sprite s border=2\naaa\nend\n",
     "content/sprites/x.txt:8: sprite \"s\": border does not fit its 3x1 pixels"},
    {"StrayLine", "hello there\n",
     "content/sprites/x.txt:6: expected palette, use, sprite, like, alias or variants, found "
     "\"hello\""},
    {"Utf8InGrid", "sprite s\na\xC3\xA9\nend\n",
     "content/sprites/x.txt:7: sprite \"s\": unknown palette character byte 0xc3 in column 2 "
     "(palette \"p\")"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, SpriteSheetErrorTest, testing::ValuesIn(kBadSheets),
                         [](const testing::TestParamInfo<BadSheet>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpriteSheetTest, NoPaletteBeforeTheFirstSprite) {
    SpriteSheetParser parser;
    EXPECT_FALSE(parser.Parse("sprite s\na\nend\n", "y.txt"));
    EXPECT_EQ(parser.Error(), "y.txt:1: sprite \"s\": no palette defined before it");
}

// The shipped art must load: the game refuses to start otherwise.
TEST(SpriteSheetTest, ShippedSpritesLoad) {
    const SpriteSheetResult r = LoadSpriteSheets(CUBEDIVE_SPRITES_DIR);
    ASSERT_TRUE(r.ok) << r.error;
    // An empty result must not pass as a successful load.
    EXPECT_GT(r.sprites.size(), 0u);
}

}  // namespace
}  // namespace Vostrel::Front

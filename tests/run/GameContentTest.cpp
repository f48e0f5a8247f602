/*
 * Loads the shipped content and checks what a run gets from it, then damages private copies of it
 * one file at a time and checks the message the load gives. LoadGameContent either yields content
 * or an error text, and each failing case compares the start of that text. The copy helpers keep
 * the shipped folder untouched. The last test feeds the same files from memory and expects the
 * same outcome, including the same wording for an absent file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/CubeData.h"
#include "combat/Player.h"
#include "combat/status/PlayerStatuses.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/SpriteRenderer.h"
#include "platform/TestTempDir.h"
#include "run/GameContent.h"
#include "run/GameManager.h"
#include "run/HeadlessRun.h"

namespace Vostrel {
namespace {

// The whole shipped content in a folder of its own, to break one file of it.
std::filesystem::path CopyShipped(const Testing::TempDir& dir) {
    // The folder has to be called "content", because the expected messages begin with that name.
    const std::filesystem::path to = dir / "content";
    // Recursive, since the sprites, dungeon tables and localization table lie in subfolders.
    std::filesystem::copy(CUBEDIVE_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
    return to;
}

TEST(GameContentTest, ShippedContentLoadsWithItsCombatKindsAndStatuses) {
    const GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    for (const char* slug : {"Enemy_Slime", "Enemy_Mimic", "Trap_Cactus", "Unknown"}) {
        EXPECT_NE(load.content->Board->FindCube(slug), nullptr) << slug;
    }
    // The catalogue is reached through a global accessor, not through the loaded content, so the
    // load must have filled it as well.
    EXPECT_TRUE(StatusCatalogue::Main().Has("Iced"));
    EXPECT_EQ(load.content->Run.Dungeons.size(), 8u);
    ASSERT_NE(load.content->Run.BarrierStatus, nullptr) << "a revival gives the barrier";
    EXPECT_EQ(load.content->Run.BarrierStatus->_Resource, "PlayerStatus_Barrier");
}

TEST(GameContentTest, ARevivalGivesTheCharacterTheBarrierTheContentNames) {
    const GameContentLoad load = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    ASSERT_NE(load.content->Run.BarrierStatus, nullptr);
    EXPECT_EQ(load.content->Run.BarrierStatus->_Resource, "PlayerStatus_Barrier");

    // Declared after the load, so the run is destroyed before the content it was built on.
    HeadlessRun run(load.content->Run, {});
    run.Start();
    // The order matters: the character has to fall before OneMoreTime can revive it, and one frame
    // is played before the barrier is looked for.
    run.Manager()->PlayerLifeZero(RunEndCause::DARKNESS);
    run.Manager()->OneMoreTime();
    run.Frame();
    Player& character = *run.Character();
    const auto barriers = character.FindObjectsOfType<PlayerStatus_Barrier>();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(barriers.size(), 1u);
    EXPECT_TRUE(barriers[0]->_Img->IsDrawn()) << "the player sees it";
    const int hp = character.Hp;
    // With the barrier up, a hit of 25 must leave the hit points as they were.
    character.GetDamaged(25, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(character.Hp, hp);
}

TEST(GameContentTest, ABrokenCombatFileStopsTheLoadWithOneMessage) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; all they work on
        // is the folder passed in.
        void (*breakIt)(const std::filesystem::path& content);
        const char* expected;  // the start of the message
    };
    const Case cases[] = {
        {"no statuses file",
         [](const std::filesystem::path& content) {
             std::filesystem::remove(content / "statuses.json");
         },
         "content/statuses.json: "},
        {"a potion naming a status that does not exist",
         [](const std::filesystem::path& content) {
             std::string text = Testing::ReadFileBytes(content / "potions.json");
             const std::string from = "\"_PotionStatus\": \"AttackPotion\"";
             text.replace(text.find(from), from.size(), "\"_PotionStatus\": \"NoSuchStatus\"");
             Testing::WriteFileBytes(content / "potions.json", text);
         },
         "cube kind \"Potion_Attack\", _PotionStatus: no status \"NoSuchStatus\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so one case's damage cannot reach the next.
        Testing::TempDir dir;
        const std::filesystem::path content = CopyShipped(dir);
        c.breakIt(content);
        const GameContentLoad load = LoadGameContent(content);
        EXPECT_FALSE(load.Ok());
        // rfind with position 0 matches at the very start only, which makes this a "starts with"
        // test; the rest of the message is left open.
        EXPECT_EQ(load.error.rfind(c.expected, 0), 0u) << load.error;
    }
}

// Changes the first occurrence only. If the text is not there, the ASSERT leaves this helper but
// not the calling test; the file then stays whole, the load succeeds, and the case fails on that
// too.
void ReplaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = Testing::ReadFileBytes(file);
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    Testing::WriteFileBytes(file, text);
}

// Everything start-up reads is checked by the one load, each problem with one message: the
// localization table, the sprite sheets, the art the content names, and that every file is a
// regular file within the cap.
TEST(GameContentTest, EveryFileStartUpReadsIsChecked) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*breakIt)(const fs::path& content);
        const char* expected;  // the start of the message
    };
    const Case cases[] = {
        {"no localization table",
         [](const fs::path& c) { fs::remove(c / "LocalizationCSV" / "Localization.csv"); },
         "content/LocalizationCSV/Localization.csv: cannot read the file (it does not exist)"},
        {"a localization line cut short",
         [](const fs::path& c) {
             std::string text = Testing::ReadFileBytes(c / "LocalizationCSV" / "Localization.csv");
             text.insert(text.find('\n') + 1, "Cut,only English\n");
             Testing::WriteFileBytes(c / "LocalizationCSV" / "Localization.csv", text);
         },
         "content/LocalizationCSV/Localization.csv:2: 2 fields, the header has 11"},
        {"a header-only localization table",
         [](const fs::path& c) {
             // Keeps the text up to and including the first newline, which is the header alone.
             const fs::path file = c / "LocalizationCSV" / "Localization.csv";
             const std::string text = Testing::ReadFileBytes(file);
             Testing::WriteFileBytes(file, text.substr(0, text.find('\n') + 1));
         },
         "content/LocalizationCSV/Localization.csv:1: the table has no texts, only its header"},
        {"the localization table a link to a device",
         [](const fs::path& c) {
             // The file is removed first because a symlink cannot be created over an existing
             // path. Reading /dev/zero never reaches an end, so the load must look at the kind of
             // file before it reads.
             fs::remove(c / "LocalizationCSV" / "Localization.csv");
             fs::create_symlink("/dev/zero", c / "LocalizationCSV" / "Localization.csv");
         },
         "content/LocalizationCSV/Localization.csv: cannot read the file (it is not a regular "
         "file)"},
        {"a sprite sheet a link to a device",
         [](const fs::path& c) { fs::create_symlink("/dev/zero", c / "sprites" / "99_zero.txt"); },
         "content/sprites/99_zero.txt: cannot read the file (it is not a regular file)"},
        {"a broken sprite sheet",
         [](const fs::path& c) {
             Testing::WriteFileBytes(c / "sprites" / "99_bad.txt", "sprite s\na\nend\n");
         },
         "content/sprites/99_bad.txt:1: sprite \"s\": no palette defined before it"},
        {"the cube file a directory",
         [](const fs::path& c) {
             fs::remove(c / "cubes.json");
             fs::create_directory(c / "cubes.json");
         },
         "content/cubes.json: cannot read the file (it is not a regular file)"},
        {"a dungeon table a link to a device",
         [](const fs::path& c) {
             fs::create_symlink("/dev/zero", c / "dungeon_tables" / "zero.json");
         },
         "content/dungeon_tables/zero.json: cannot read the file (it is not a regular file)"},
        {"a cube kind naming art that does not exist",
         [](const fs::path& c) {
             // Only the opening of the value is replaced, so the old name stays on behind the new
             // prefix. That is enough to name a picture that does not exist.
             ReplaceIn(c / "cubes.json", "\"sprite\": \"", "\"sprite\": \"no_such_art");
         },
         "content: cube kind \""},
        {"a relic naming art that does not exist",
         [](const fs::path& c) {
             ReplaceIn(c / "relics.json", "\"Sprite\": \"", "\"Sprite\": \"no_such_art");
         },
         "content: relic \""},
        {"no achievement list", [](const fs::path& c) { fs::remove(c / "achievements.json"); },
         "content/achievements.json: cannot read the file (it does not exist)"},
        {"an achievement naming art that does not exist",
         [](const fs::path& c) {
             // The first picture here is "dungeon/darkcave", which becomes the
             // "no_such_artdungeon/darkcave" of the message.
             ReplaceIn(c / "achievements.json", "\"Sprite\": \"", "\"Sprite\": \"no_such_art");
         },
         "content/achievements.json: $.Achievements.DUNGEON_ONE_100.Sprite: no picture "
         "\"no_such_artdungeon/darkcave\""},
        {"an achievement whose goal is not its milestone",
         [](const fs::path& c) {
             // The achievement's key ends in 200, so a goal of 250 no longer agrees with it.
             ReplaceIn(c / "achievements.json", "\"Value\": 200}", "\"Value\": 250}");
         },
         "content/achievements.json: $.Achievements.DUNGEON_ONE_200._AchieveWithVlAr: the first "
         "goal is DUNGEONONEFLOOR 250"},
        {"a picture only the game's own objects name, missing",
         [](const fs::path& c) {
             // The template's use of this picture is not in a content file, so renaming the sprite
             // is the way to make it go missing. The newline in the search text keeps longer names
             // from matching.
             ReplaceIn(c / "sprites" / "92_world_effects.txt", "sprite bomb_blast_one\n",
                       "sprite bomb_blast_renamed\n");
         },
         "content: template \"Projectile_Bomb\" names the picture \"bomb_blast_one\""},
        {"a NUL in a content file",
         [](const fs::path& c) {
             std::string text = Testing::ReadFileBytes(c / "dungeons.json");
             // Built with a count, because the literal "\0" passed alone would be read as an empty
             // string. It goes in after the first byte, hence offset 1.
             text.insert(1, std::string(1, '\0'));
             Testing::WriteFileBytes(c / "dungeons.json", text);
         },
         "content/dungeons.json: the text holds a NUL byte at offset 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const fs::path content = CopyShipped(dir);
        c.breakIt(content);
        const GameContentLoad load = LoadGameContent(content);
        EXPECT_FALSE(load.Ok());
        EXPECT_EQ(load.error.rfind(c.expected, 0), 0u) << load.error;
    }
}

// The load from memory is the same load: what the folder gives, the texts give.
TEST(GameContentTest, TheFolderAndItsTextsInMemoryLoadTheSame) {
    ContentFiles files;
    // Read returns an empty string on success. The keys it fills are paths relative to the content
    // folder, without the "content/" that messages carry.
    ASSERT_EQ(ContentFiles::Read(CUBEDIVE_CONTENT_DIR, files), "");
    EXPECT_TRUE(files.texts.contains("LocalizationCSV/Localization.csv"));
    EXPECT_TRUE(files.texts.contains("dungeon_tables/city.json"));
    EXPECT_TRUE(files.texts.contains("sprites/10_cubes.txt"));
    const GameContentLoad fromMemory = LoadGameContent(files);
    ASSERT_TRUE(fromMemory.Ok()) << fromMemory.error;
    const GameContentLoad fromFolder = LoadGameContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(fromFolder.Ok()) << fromFolder.error;
    // Equal counts of cube kinds and sprites stand for equal content here; the entries themselves
    // are not compared.
    EXPECT_EQ(fromMemory.content->Board->Cubes.size(), fromFolder.content->Board->Cubes.size());
    EXPECT_EQ(fromMemory.content->Sprites.sprites.size(),
              fromFolder.content->Sprites.sprites.size());

    // A text absent from the map must be reported just as a file absent from the folder is, so the
    // whole message is compared.
    files.texts.erase("relics.json");
    EXPECT_EQ(LoadGameContent(files).error,
              "content/relics.json: cannot read the file (it does not exist)");
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks the loading of board content from JSON, both from strings in memory and from folders on
 * disk. Texts holds a small set that loads, and its Load hands the strings to LoadBoardContent
 * under made-up file names. The first test follows the references between the loaded objects; the
 * second breaks one string at a time and compares the message. The last two read real folders, one
 * for how files are named in messages and one for the content the game ships with.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardContent.h"
#include "combat/enemies/CombatKinds.h"

namespace Vostrel {
namespace {

// A small valid set of content; each bad case swaps one piece of text.
struct Texts {
    // The order of the kinds matters, because the expected messages name them by index, such as
    // $.cubes[3] for Chest. Chest's parameter names Relic, which comes after it, so the set also
    // covers a reference to a kind further down the list.
    std::string cubes = R"({"cubes": [
  {"slug": "None", "size": 1, "template": "Cube_Dirt", "class": "None", "sprite": "cube/dirt"},
  {"slug": "Gold", "size": 1, "template": "Cube_Gold_Small", "class": "Cube_Gold_Small",
   "sprite": "cube/gold", "_type": "ETC"},
  {"slug": "Big", "size": 2, "template": "Cube_Gold_Big", "class": "Cube_Gold_Big",
   "sprite": "cube/big"},
  {"slug": "Chest", "size": 1, "template": "Cube_Chest_Relic", "class": "Cube_Chest_Relic",
   "sprite": "cube/chest", "params": {"RelicScObj": "Relic"}},
  {"slug": "Relic", "size": 1, "template": "Cube_Relic", "class": "Cube_Relic", "sprite": "r"},
  {"slug": "Portal", "size": 1, "template": "Cube_Portal", "class": "Portal", "sprite": "p",
   "params": {"PortalEffectFunction": "effect/portal"}},
  {"slug": "Save", "size": 1, "template": "Cube_Save", "class": "Cube_SaveFloor", "sprite": "s"}
]})";
    // Fixed rows sit at floors 7 and 9 because Big is 2 x 2: placed at 7 it also takes 8, so 9 is
    // the nearest row that is free. The None candidate with percent 0 gives row 7 the 1 x 1 kind
    // it must have. Row 9's first candidate has no _Obj on purpose, to show what a bare Regular
    // candidate loads as.
    std::string own = R"({"Routine": 100, "DefaultObj": "None", "GeneralDungeonOption": "shared",
  "DungeonOptionLists": [
    {"Name": "Dirt", "_Obj": "None", "_Percentage": {"FixedPercentage": 60}},
    {"Name": "Gold", "OneTrueListFalse": false,
     "_ObjWithPercentLists": [{"_Obj": "Gold", "_Percentage": {"FixedPercentage": 1}}],
     "_Percentage": {"FixedTrueFlexibleFalse": false,
       "_FloorWithPercentageLists": [{"Floor": 0, "Percentage": 5}, {"Floor": 50, "Percentage": 9}]}}
  ],
  "_StaticCubeObjWithPercentLists": [
    {"Floor": 7, "CubeScObjOrRegularWithPercLists": [{"_Obj": "Big", "Percent": 100},
                                                     {"_Obj": "None", "Regular": true,
                                                      "Percent": 0}]},
    {"Floor": 9, "CubeScObjOrRegularWithPercLists": [{"Regular": true, "Percent": 50},
                                                     {"_Obj": "Gold", "Percent": 50}]}
  ]})";
    // Reached from the other table through GeneralDungeonOption. It gives neither Routine nor
    // DefaultObj, so the set also shows that a table loads without them.
    std::string shared = R"({"DungeonOptionLists": [
    {"_Obj": "Chest", "_Percentage": {"FixedPercentage": 1}}]})";
    std::string dungeons;

    // Builds the dungeon list in code, as its eight entries differ only in type, name and unlock
    // goal. They share the table "own".
    Texts() {
        std::string list;
        const char* types[] = {"FIRSTDUNGEON_DARKCAVE",        "SECONDDUNGEON_ELEMENTALCAVE",
                               "THIRDDUNGEON_LOSTCATLE",       "FOURTHDUNGEON_DESERT",
                               "FIFTHDUNGEON_GIANTFOREST",     "SIXDUNGEON_CITY",
                               "SEVENTHDUNGEON_STRANGEFOREST", "EIGHTTHDUNGEON_FROZENMOUNTAIN"};
        // Entry i is the goal that unlocks dungeon i, a floor of the dungeon before it. The first
        // dungeon has none before it and takes NULL.
        const char* goals[] = {"NULL",
                               "DUNGEONONEFLOOR",
                               "DUNGEONTWOFLOOR",
                               "DUNGEONTHREEFLOOR",
                               "DUNGEONFOURFLOOR",
                               "DUNGEONFIVEFLOOR",
                               "DUNGEONSIXFLOOR",
                               "DUNGEONSEVENFLOOR"};
        // Dungeon 3, for example, gets the goal DUNGEONTHREEFLOOR with the value 300, while
        // dungeon 0 gets NULL with 0. The separator goes before an entry, so no comma is left at
        // the end of the array, which JSON would not accept.
        for (int i = 0; i < 8; ++i) {
            list += std::string(i == 0 ? "" : ",\n") + R"({"DUNGEONTYPE": ")" + types[i] +
                    R"(", "DungeonName": "Dungeon_)" + std::to_string(i) +
                    R"(", "Sprite": "d", "AchieveWithVl": {"_AchieveType": ")" + goals[i] +
                    R"(", "Value": )" + std::to_string(i == 0 ? 0 : 100 * i) +
                    R"(}, "BackGroundColor": [0, 0, 0, 1], "_DungeonCubeScriptableObj": "own"})";
        }
        // The tutorial is written before the list, so its table reference is the first one in the
        // text. The case with a table that does not exist relies on that and expects $.tutorial in
        // its message.
        dungeons = R"({"_TeleportScObj": "Portal", "_SaveFloorScObj": "Save", "_NoneScObj": "None",
  "tutorial": {"DungeonName": "Dungeon_Tutorial", "Sprite": "t",
    "AchieveWithVl": {"_AchieveType": "NULL", "Value": 0}, "BackGroundColor": [0, 0, 0, 1],
    "_DungeonCubeScriptableObj": "own"},
  "dungeons": [)" + list +
                   "]}";
    }

    // The names given here are the ones that messages start with, and nothing is read from disk
    // under them. The first field of a table is the name that other content refers to it by, such
    // as "shared".
    BoardContentLoad Load() const {
        BoardContentSources s;
        s.cubesName = "content/cubes.json";
        s.cubesText = cubes;
        s.dungeonsName = "content/dungeons.json";
        s.dungeonsText = dungeons;
        s.tables.push_back({"own", "content/dungeon_tables/own.json", own});
        s.tables.push_back({"shared", "content/dungeon_tables/shared.json", shared});
        return LoadBoardContent(s);
    }
};

// Changes the first match only, so `from` has to be long enough to hit the intended place.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // If a later edit of the base text removes the piece, the test fails here with the piece it
    // looked for, instead of running on unchanged text. An ASSERT returns from its function, which
    // is why this helper returns void.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(BoardContent, SmallSetLoadsWithEveryReferenceResolved) {
    const BoardContentLoad load = Texts().Load();
    // An ASSERT, because the next line goes through load.content, which a failed load cannot be
    // counted on to have filled.
    ASSERT_TRUE(load.Ok()) << load.error;
    const BoardContent& c = *load.content;
    const DungeonCubeScriptableObject* own = c.Dungeons[3]._DungeonCubeScriptableObj;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Routine, 100);
    // References are compared by address: the table must point at the very kind that FindCube
    // returns, and an equal copy would not pass.
    EXPECT_EQ(own->DefaultObj, c.FindCube("None"));
    EXPECT_EQ(own->GeneralDungeonOption, c.FindTable("shared"));
    EXPECT_EQ(own->DungeonOptionLists[1]._ObjWithPercentLists[0]._Obj, c.FindCube("Gold"));
    // A Regular candidate without _Obj loads as a null pointer, so code that reads candidates has
    // to expect null here.
    EXPECT_EQ(own->_StaticCubeObjWithPercentLists[1].CubeScObjOrRegularWithPercLists[0]._Obj,
              nullptr);
    // The parameter was given as the text "Relic" and must come out as the kind itself.
    EXPECT_EQ(c.FindCube("Chest")->Params.GetCube("RelicScObj"), c.FindCube("Relic"));
    EXPECT_EQ(c.Dungeons[3]._AchieveWithVl._AchieveType, ACHIEVETYPEE::DUNGEONTHREEFLOOR);
    EXPECT_EQ(c._TeleportScObj, c.FindCube("Portal"));
}

TEST(BoardContent, EachMistakeGivesOneMessageWithFileAndPath) {
    struct Case {
        const char* name;
        // A pointer to a member of Texts, so that a case can pick the cubes, one of the tables or
        // the dungeons as the text to break.
        std::string Texts::*text;
        // Must occur in the chosen text, and its first occurrence is the one swapped. The piece
        // with Gold followed by "Percent", for instance, skips the earlier Gold entry, which is
        // followed by "_Percentage", and lands on the fixed row at floor 9.
        std::string from;
        std::string to;
        // The start of the message. The JSON syntax case gives only the file name, which leaves
        // the parser's own wording open; the others go on to the path and the reason.
        std::string expected;
    };
    // The floor cases work at the edges of the set. With Routine 100 the cycle runs from 0 to 99,
    // so 100 is the first floor that never comes. Big takes two rows: at 7 it meets a fixed row
    // moved to 8, and at 99 its lower half would need 100. Replacing row 7's None by Big leaves
    // only 2 x 2 kinds, which cannot fill a single cell. The duplicate slug is reported at its
    // second use, cubes[1].
    const Case cases[] = {
        {"size outside 1 to 3", &Texts::cubes, R"("size": 2)", R"("size": 4)",
         "content/cubes.json: $.cubes[2].size: expected an integer from 1 to 3, got 4"},
        {"missing template field", &Texts::cubes, R"("template": "Cube_Dirt", )", "",
         "content/cubes.json: $.cubes[0].template: missing required key"},
        {"unknown key", &Texts::cubes, R"("sprite": "cube/dirt")",
         R"("sprite": "cube/dirt", "spirte": 1)",
         "content/cubes.json: $.cubes[0].spirte: unknown key"},
        {"duplicate slug", &Texts::cubes, R"("slug": "Gold")", R"("slug": "None")",
         "content/cubes.json: $.cubes[1].slug: the slug \"None\" is already used by another cube "
         "kind"},
        {"class parameter missing", &Texts::cubes, R"("params": {"RelicScObj": "Relic"})",
         R"("params": {})",
         "content/cubes.json: $.cubes[3].params: the class Cube_Chest_Relic needs the parameter "
         "\"RelicScObj\""},
        {"parameter names no kind", &Texts::cubes, R"("RelicScObj": "Relic")",
         R"("RelicScObj": "Relik")",
         "content/cubes.json: $.cubes[3].params.RelicScObj: names the cube kind \"Relik\", which "
         "content/cubes.json does not define"},
        {"table names no kind", &Texts::own, R"("_Obj": "Gold", "Percent")",
         R"("_Obj": "Gld", "Percent")",
         "content/dungeon_tables/own.json: "
         "$._StaticCubeObjWithPercentLists[1].CubeScObjOrRegularWithPercLists[1]._Obj: names the "
         "cube kind \"Gld\", which content/cubes.json does not define"},
        {"negative weight", &Texts::own, R"({"_Obj": "Big", "Percent": 100})",
         R"({"_Obj": "Big", "Percent": -5})",
         "content/dungeon_tables/own.json: "
         "$._StaticCubeObjWithPercentLists[0].CubeScObjOrRegularWithPercLists[0].Percent: expected "
         "an integer from 0 to 1000000000, got -5"},
        {"negative percentage", &Texts::own, R"({"FixedPercentage": 60})",
         R"({"FixedPercentage": -1})",
         "content/dungeon_tables/own.json: $.DungeonOptionLists[0]._Percentage.FixedPercentage: "
         "expected a number from 0 to 1e+05, got -1"},
        {"floor points out of order", &Texts::own, R"({"Floor": 50, "Percentage": 9})",
         R"({"Floor": 0, "Percentage": 9})",
         "content/dungeon_tables/own.json: "
         "$.DungeonOptionLists[1]._Percentage._FloorWithPercentageLists[1].Floor: the points must "
         "be in rising floor order (0 comes after 0)"},
        {"fixed row beyond the cycle", &Texts::own, R"({"Floor": 9,)", R"({"Floor": 100,)",
         "content/dungeon_tables/own.json: $._StaticCubeObjWithPercentLists[1].Floor: a fixed row "
         "at routine floor 100 never comes in \"own\", whose Routine is 100"},
        {"fixed row on a save-floor row", &Texts::own, R"({"Floor": 9,)", R"({"Floor": 0,)",
         "content/dungeon_tables/own.json: $._StaticCubeObjWithPercentLists[1].Floor: a fixed row "
         "at routine floor 0 takes the place of the save-floor row there"},
        {"block reaching into the next fixed row", &Texts::own, R"({"Floor": 9,)",
         R"({"Floor": 8,)",
         "content/dungeon_tables/own.json: $._StaticCubeObjWithPercentLists[0].Floor: a fixed row "
         "at routine floor 7: the 2 x 2 kind \"Big\" reaches down into the fixed row at routine "
         "floor 8"},
        {"block reaching past the cycle", &Texts::own, R"({"Floor": 7,)", R"({"Floor": 99,)",
         "content/dungeon_tables/own.json: $._StaticCubeObjWithPercentLists[0].Floor: a fixed row "
         "at routine floor 99: the 2 x 2 kind \"Big\" reaches down past the end of the cycle of "
         "\"own\", whose Routine is 100"},
        {"fixed row of big kinds only", &Texts::own, R"({"_Obj": "None", "Regular": true,)",
         R"({"_Obj": "Big", "Regular": true,)",
         "content/dungeon_tables/own.json: $._StaticCubeObjWithPercentLists[0].Floor: a fixed row "
         "at routine floor 7 names no 1 x 1 kind, so the board stops filling at its first cell "
         "that is not a whole block (give a Regular candidate the kind \"None\")"},
        {"weight point beyond the cycle", &Texts::own, R"({"Floor": 50, "Percentage": 9})",
         R"({"Floor": 100, "Percentage": 9})",
         "content/dungeon_tables/own.json: "
         "$.DungeonOptionLists[1]._Percentage._FloorWithPercentageLists[1].Floor: a weight point "
         "at routine floor 100 is never reached in \"own\", whose Routine is 100"},
        {"table that does not exist", &Texts::dungeons, R"("_DungeonCubeScriptableObj": "own"})",
         R"("_DungeonCubeScriptableObj": "owm"})",
         "content/dungeons.json: $.tutorial._DungeonCubeScriptableObj: names the generation table "
         "\"owm\", which is not in dungeon_tables"},
        {"dungeons out of order", &Texts::dungeons, "SECONDDUNGEON_ELEMENTALCAVE",
         "SIXDUNGEON_CITY",
         "content/dungeons.json: $.dungeons[1].DUNGEONTYPE: the dungeons are listed in DUNGEONTYPE "
         "order: expected SECONDDUNGEON_ELEMENTALCAVE, got \"SIXDUNGEON_CITY\""},
        {"unlock by the wrong dungeon", &Texts::dungeons, R"("DUNGEONTWOFLOOR")",
         R"("DUNGEONONEFLOOR")",
         "content/dungeons.json: $.dungeons[2].AchieveWithVl._AchieveType: this dungeon is "
         "unlocked by a floor of the dungeon before it: expected DUNGEONTWOFLOOR, got "
         "\"DUNGEONONEFLOOR\""},
        {"not JSON", &Texts::shared, R"("DungeonOptionLists": [)", R"("DungeonOptionLists" [)",
         "content/dungeon_tables/shared.json: "},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        // A fresh set per case, so that one mistake does not carry over into the next case.
        Texts texts;
        Replace(texts.*(c.text), c.from, c.to);
        const BoardContentLoad load = texts.Load();
        // EXPECT rather than ASSERT, so one wrong message does not keep the remaining cases from
        // running.
        EXPECT_FALSE(load.Ok());
        // A message shorter than the expected start is compared whole and simply differs; substr
        // from 0 does not throw for it.
        EXPECT_EQ(load.error.substr(0, c.expected.size()), c.expected) << load.error;
        // Loading stops at one message on one line, so a second problem must not be appended below
        // the first.
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << "one message: " << load.error;
    }
}

TEST(BoardContent, FilesOnDiskAreNamedByTheirFolder) {
    const BoardContentLoad duplicate =
        LoadBoardContent(std::string(CUBEDIVE_TEST_FIXTURES) + "/board/bad_content");
    EXPECT_FALSE(duplicate.Ok());
    // Searching backwards from position 0 makes this a test for the start of the text. Messages
    // begin with the folder's own name, not the full path, so the expected text is the same
    // wherever the fixtures lie.
    EXPECT_EQ(duplicate.error.rfind("bad_content/cubes.json: $.cubes[0]", 0), 0u)
        << duplicate.error;
    EXPECT_NE(duplicate.error.find("duplicate key"), std::string::npos) << duplicate.error;
    const BoardContentLoad missing =
        LoadBoardContent(std::string(CUBEDIVE_TEST_FIXTURES) + "/board/no_such_folder");
    // A missing folder is reported through its cubes.json, and here the whole message is compared.
    EXPECT_EQ(missing.error, "no_such_folder/cubes.json: cannot read the file (it does not exist)");
}

TEST(BoardContent, ShippedContentLoads) {
    // The shipped tables name combat kinds, whose classes and files the combat part declares.
    RegisterCombatContent();
    const BoardContentLoad load = LoadBoardContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    const BoardContent& c = *load.content;
    // Stops the test on a wrong count, as the checks below index into the list.
    ASSERT_EQ(c.Dungeons.size(), 8u);
    EXPECT_EQ(c.Dungeons[0]._DungeonCubeScriptableObj->Routine, 1200);
    // These slugs have to stay in the shipped content; renaming one there makes the check fail
    // with that slug.
    for (const char* slug :
         {"None", "Cube_Gold_Small", "Cube_Gold_Middle", "Cube_Gold_Big", "Rest", "Cube_Chest_Etc",
          "Cube_Chest_Relic", "Cube_GameItem", "Cube_Scroll", "Cube_Equipment", "Cube_Relic",
          "Cube_SaveFloor", "SmallPortal", "MiddlePortal", "Portal"}) {
        EXPECT_NE(c.FindCube(slug), nullptr) << slug;
    }
    // Starts at 1, leaving out the first dungeon, which has no dungeon before it to be unlocked
    // by.
    for (std::size_t k = 1; k < c.Dungeons.size(); ++k) {
        // The goals have consecutive numbers: dungeon 1 expects 5 and dungeon 7 expects 11.
        // Inserting a value among them in the enum would break this.
        EXPECT_EQ(static_cast<int>(c.Dungeons[k]._AchieveWithVl._AchieveType),
                  4 + static_cast<int>(k));
        EXPECT_GT(c.Dungeons[k]._AchieveWithVl.Value, 0);
    }
}

}  // namespace
}  // namespace Vostrel

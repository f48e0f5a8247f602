/*
 * Checks the authored combat data and the messages that point at mistakes in it. The first test
 * loads the real statuses and boards, then looks for the classes, tables and translated names the
 * game relies on. The second feeds in deliberately broken entries and compares the start of the
 * error, which names the file and the place. The last one builds tiny dungeons in memory to find
 * the border between a fair and a too harsh start. Registration of classes and templates comes
 * first in each, and the loaders and checks report success as an empty string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "board/BoardContent.h"
#include "combat/enemies/CombatKinds.h"
#include "combat/status/StatusCatalogue.h"
#include "platform/StrictJson.h"

namespace Vostrel {
namespace {

// The keys of the localization table that have a text in every one of the ten languages.
std::set<std::string> FullyTranslatedKeys() {
    // If the table cannot be opened the loop reads nothing and the set stays empty, so the key
    // checks fail instead of passing unnoticed.
    std::ifstream in(std::string(CUBEDIVE_CONTENT_DIR) + "/LocalizationCSV/Localization.csv");
    std::set<std::string> keys;
    std::string line;
    // One line is taken as one record, so a text with a line break inside its quotes would not
    // count as translated.
    while (std::getline(in, line)) {
        // Ten commas outside quotes, and no empty column.
        int columns = 1;
        bool quoted = false;
        bool empty = false;
        std::size_t start = 0;
        // Runs one past the last character, so that the end of the line closes the last column
        // just as a comma closes the others.
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] == '"') {
                // A doubled quote inside a quoted text flips this twice and so leaves it as it
                // was.
                quoted = !quoted;
            } else if (i == line.size() || (line[i] == ',' && !quoted)) {
                // A column is empty when it ends where it began: in "Key,,x" the second comma sits
                // right at the start of its column.
                empty = empty || i == start;
                if (i < line.size()) {
                    ++columns;
                }
                start = i + 1;
            }
        }
        // Eleven columns are the key and its ten languages.
        if (columns == 11 && !empty) {
            keys.insert(line.substr(0, line.find(',')));
        }
    }
    return keys;
}

TEST(CombatContentTest, TheAuthoredCombatKindsLoadAndCheck) {
    RegisterCombatContent();
    // Loaded before the content is checked, because the check looks up the status names that cubes
    // carry. Each step asserts, since the ones after it would work on content that failed to load.
    ASSERT_EQ(LoadCombatStatuses(CUBEDIVE_CONTENT_DIR), "");
    const BoardContentLoad load = LoadBoardContent(CUBEDIVE_CONTENT_DIR);
    ASSERT_TRUE(load.Ok()) << load.error;
    EXPECT_EQ(CheckCombatContent(*load.content), "");

    const BoardContent& content = *load.content;
    std::set<int> sizes;
    std::set<std::string> classes;
    for (const CubeScriptableObj& cube : content.Cubes) {
        classes.insert(cube.ClassName);
        // Pick-ups, traps and other kinds are left out, so the sizes below are those of enemies
        // alone. The set must match exactly: an enemy of size 4 would fail as well.
        if (cube._type == CUBEDATATYPE::ENEMY_NORMAL || cube._type == CUBEDATATYPE::ENEMY_ELITE ||
            cube._type == CUBEDATATYPE::ENEMY_BOSS) {
            sizes.insert(cube.size);
        }
    }
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
    // Each class needs at least one authored cube. A class that no cube uses is named in the
    // failure.
    for (const char* cls : {"TurnEnemy",
                            "TurnEnemyWithDeathLoad",
                            "TurnEnemyWithTrippleDeathLoad",
                            "WarriorOrc",
                            "IceOrc",
                            "Cuber",
                            "Mimic",
                            "FireWizard",
                            "HyperFireWizard",
                            "IceWizard",
                            "HomingWizard",
                            "BombWizard",
                            "ElectricWizard",
                            "IceBlast",
                            "Trap_Cactus",
                            "Trap_SideThorn",
                            "Trap_UpDownThorn",
                            "Trap_Arrow",
                            "SpiderWeb",
                            "Unknown",
                            "AttackPotion",
                            "DefendPotion",
                            "HealingPotion"}) {
        EXPECT_TRUE(classes.count(cls)) << cls;
    }
    const CubeScriptableObj* elite = content.FindCube("Wizard_HomingElite");
    ASSERT_NE(elite, nullptr);
    EXPECT_TRUE(elite->Params.GetBool("IsElite"));
    const CubeScriptableObj* beetle = content.FindCube("Enemy_TreasureBeetle");
    ASSERT_NE(beetle, nullptr);
    ASSERT_EQ(beetle->Params.GetCubeList("_DeathLoadObj").size(), 3u);
    // Names in a list are resolved to pointers into the same content, so comparing addresses shows
    // that the entry is the very cube, not a copy of it.
    EXPECT_EQ(beetle->Params.GetCubeList("_DeathLoadObj")[2], content.FindCube("Rest"));
    const CubeScriptableObj* unknown = content.FindCube("Unknown");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Params.GetCubeList("MiMicObj").front(), content.FindCube("Enemy_Mimic"));

    // Every dungeon has a table of its own with enemies, wizards and traps, boss rows and its
    // mystery cells' enemies; the first dungeon's enemies thicken with depth.
    std::set<const DungeonCubeScriptableObject*> tables;
    for (const DungeonScriptableObj& dungeon : content.Dungeons) {
        const DungeonCubeScriptableObject* table = dungeon._DungeonCubeScriptableObj;
        ASSERT_NE(table, nullptr);
        // Two dungeons that shared a table would add the same pointer, and the set would come out
        // smaller than 8.
        tables.insert(table);
        EXPECT_FALSE(dungeon.UnknwonEnemyCubeLists.empty()) << dungeon.DungeonName;
        int bossRows = 0;
        for (const StaticCubeObjWithPercent& row : table->_StaticCubeObjWithPercentLists) {
            // A fixed row can have several candidates, and those that are a boss kind are counted
            // over the whole table.
            for (const auto& candidate : row.CubeScObjOrRegularWithPercLists) {
                bossRows +=
                    candidate._Obj != nullptr && candidate._Obj->_type == CUBEDATATYPE::ENEMY_BOSS
                        ? 1
                        : 0;
            }
        }
        EXPECT_GE(bossRows, 3) << table->Name;
    }
    EXPECT_EQ(tables.size(), 8u);
    const DungeonCubeScriptableObject& first = *content.Dungeons[0]._DungeonCubeScriptableObj;
    const auto enemies =
        std::find_if(first.DungeonOptionLists.begin(), first.DungeonOptionLists.end(),
                     [](const DungeonOption& o) { return o.Name == "Enemies"; });
    ASSERT_NE(enemies, first.DungeonOptionLists.end());
    // Compares the weight at the top with the one at floor 1500; what happens in between is left
    // open.
    EXPECT_LT(enemies->_Percentage.Get(0), enemies->_Percentage.Get(1500));
    const auto wizards =
        std::find_if(first.DungeonOptionLists.begin(), first.DungeonOptionLists.end(),
                     [](const DungeonOption& o) { return o.Name == "Wizards"; });
    ASSERT_NE(wizards, first.DungeonOptionLists.end());
    EXPECT_EQ(wizards->_Percentage.Get(0), 0.0f);  // no wizard on the first rows

    // Every name a combat kind or status shows is in the table in all ten languages.
    const std::set<std::string> keys = FullyTranslatedKeys();
    for (const CubeScriptableObj& cube : content.Cubes) {
        // A kind without the parameter shows no name and is passed over.
        if (cube.Params.Has("Name")) {
            EXPECT_TRUE(keys.count(cube.Params.GetString("Name"))) << cube.objectslug;
        }
    }
    for (const auto& [id, status] : StatusCatalogue::Main().All()) {
        EXPECT_TRUE(keys.count(status->Name)) << id;
    }
    // These keys are listed by hand, since the loops above reach only the names stored in cubes
    // and statuses.
    for (const char* key : {"EventFunction_Heal", "EventFunction_LoseMaxHpGetRelic",
                            "EventFunction_GetDamageGetRelic", "AttackPotion", "AttackPotionEffect",
                            "Defendpotion", "DefendPotionEffect", "HealingPotion",
                            "HealingPotionEffect", "Event_Roulette_Spin", "Event_Ignore"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
}

TEST(CombatContentTest, MistakesInCombatKindsAreNamed) {
    RegisterCombatContent();
    // The catalogue needs this entry for the part below, where "Iced" has to be found and "Icy"
    // has not.
    StatusCatalogue::Main().Add("Iced", {"Status_Iced", "PlayerStatus_Iced"});
    struct Case {
        const char* what;
        const char* cube;
        const char* expected;
    };
    // Each entry has one mistake and the rest of its parameters in order, so the first error must
    // be the one meant. "None" is an accepted name in a list, which is why the first case points
    // at index 1.
    const Case cases[] = {
        {"a list naming no kind",
         R"({"slug":"b","size":1,"template":"b","class":"TurnEnemyWithTrippleDeathLoad",
             "sprite":"s","params":{"BaseMaxHp":1,"BaseDamage":1,"MaxTime":1,"Name":"n",
             "_DeathLoadObj":["None","Gld"]}})",
         "broken.json: $.cubes[0].params._DeathLoadObj[1]: names the cube kind \"Gld\""},
        {"a list that is not one",
         R"({"slug":"b","size":1,"template":"b","class":"TurnEnemyWithTrippleDeathLoad",
             "sprite":"s","params":{"BaseMaxHp":1,"BaseDamage":1,"MaxTime":1,"Name":"n",
             "_DeathLoadObj":"None"}})",
         "broken.json: $.cubes[0].params._DeathLoadObj: expected an array"},
        {"a missing counter",
         R"({"slug":"b","size":1,"template":"b","class":"TurnEnemy","sprite":"s",
             "params":{"BaseMaxHp":1,"BaseDamage":1,"Name":"n"}})",
         "broken.json: $.cubes[0].params: the class TurnEnemy needs the parameter \"MaxTime\""},
    };
    auto text = [](const std::string& name) {
        std::ifstream in(std::string(CUBEDIVE_CONTENT_DIR) + "/" + name);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    for (const Case& c : cases) {
        // The real board content, with one broken combat file.
        BoardContentSources sources;
        sources.cubesName = "cubes.json";
        sources.cubesText = text("cubes.json");
        for (const char* more : {"enemies.json", "traps.json", "events.json", "potions.json"}) {
            sources.moreCubes.push_back({more, text(more)});
        }
        // The broken cube is the only one in its file, so its path in the message begins with
        // $.cubes[0].
        sources.moreCubes.push_back({"broken.json", std::string(R"({"cubes":[)") + c.cube + "]}"});
        sources.dungeonsName = "dungeons.json";
        sources.dungeonsText = text("dungeons.json");
        // The tables are found by listing the directory, so a new one joins in without a change
        // here. The file's stem serves as the table's name.
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::string(CUBEDIVE_CONTENT_DIR) + "/dungeon_tables")) {
            const std::string stem = entry.path().stem().string();
            sources.tables.push_back({stem, "dungeon_tables/" + stem + ".json",
                                      text("dungeon_tables/" + stem + ".json")});
        }
        const BoardContentLoad load = LoadBoardContent(sources);
        ASSERT_FALSE(load.Ok()) << c.what;
        // Only the beginning is compared, which holds the file, the path and the mistake; the
        // message may go on after that.
        EXPECT_EQ(load.error.substr(0, std::string(c.expected).size()), c.expected) << c.what;
    }

    BoardContent content;
    CubeScriptableObj& orc = content.Cubes.emplace_back();
    orc.objectslug = "orc";
    orc.ClassName = "IceOrc";
    // The name has to differ from the registered one; this content is built in memory, so the
    // check runs without the loader.
    orc.Params.Set("_Ice", std::string("Icy"));
    EXPECT_EQ(CheckCombatContent(content),
              "cube kind \"orc\", _Ice: no status \"Icy\" in statuses.json");
    // The first mistake is mended before the next is made, so that the check gets past the orc and
    // reports the second cube.
    orc.Params.Set("_Ice", std::string("Iced"));
    CubeScriptableObj& unknown = content.Cubes.emplace_back();
    unknown.objectslug = "unknown";
    unknown.ClassName = "Unknown";
    // The names are separated by commas. The first is a proper event; the second is a template
    // that exists but belongs to a projectile, so being registered is not enough.
    unknown.Params.Set("Events", std::string("Event_Angel,Projectile_Bomb"));
    EXPECT_EQ(CheckCombatContent(content),
              "cube kind \"unknown\", Events: no event template \"Projectile_Bomb\"");

    const JsonDocument bad = JsonDocument::Parse(
        R"({"Statuses":[{"Id":"X","_Resource":"PlayerStatus_Nope","_LocateE":"SIDE"}]})",
        "statuses.json");
    // A catalogue of its own keeps this entry away from the shared one, and shows that a status
    // with an error is not added.
    StatusCatalogue catalogue;
    EXPECT_EQ(LoadStatuses(
                  bad, [](std::string_view n) { return IsCombatTemplate(n); }, catalogue),
              "statuses.json: $.Statuses[0]._LocateE: expected FRONT or BACK, got \"SIDE\"");
    EXPECT_FALSE(catalogue.Has("X"));
}

// One dungeon whose first floors deal a single kind: the check of a gentle start on it.
struct GentleStart {
    BoardContent content;
    // Returns a pointer into the content, which must stay good when more kinds follow: the event
    // case below holds the mimic while it adds the event. A damage of 0 leaves the parameter out,
    // for classes that bring their own.
    CubeScriptableObj* Kind(const char* slug, const char* className, std::int64_t damage) {
        CubeScriptableObj& kind = content.Cubes.emplace_back();
        kind.objectslug = slug;
        kind.ClassName = className;
        kind.size = 1;
        if (damage > 0) {
            kind.Params.Set("BaseDamage", damage);
        }
        return &kind;
    }
    // Each call adds another table and dungeon, so a GentleStart is meant for one check. The
    // dungeon keeps its default name, the one the expected messages begin with.
    std::string Check(const CubeScriptableObj* dealt, Percentage weight, float damageMul = 1.0f,
                      float trapMul = 1.0f) {
        DungeonCubeScriptableObject& table = content.Tables.emplace_back();
        table.Name = "first";
        table.Routine = 1000;
        DungeonOption& option = table.DungeonOptionLists.emplace_back();
        option._Obj = dealt;
        option._Percentage = weight;
        DungeonScriptableObj& dungeon = content.Dungeons.emplace_back();
        dungeon.MonsterDamageMul = damageMul;
        dungeon.TrapDamageMul = trapMul;
        dungeon._DungeonCubeScriptableObj = &table;
        return CheckCombatContent(content);
    }
};

TEST(CombatContentTest, NothingOnTheFirstFloorsEndsANewCharacterInTwoHits) {
    RegisterCombatContent();
    Percentage always;
    always.FixedPercentage = 5.0f;
    // The weight is 0 up to floor 49 and 5 from floor 50 on, so the kind first appears just where
    // the check stops looking.
    Percentage fromFifty;  // nothing before floor 50
    fromFifty.FixedTrueFlexibleFalse = false;
    fromFifty._FloorWithPercentageLists = {{0, 0.0f}, {49, 0.0f}, {50, 5.0f}};
    // Copied to keep the flexible setting. The weight climbs from 0 at floor 40 to 5 at floor 60,
    // so it is already above zero before 50 although no point lies there.
    Percentage fromForty = fromFifty;
    fromForty._FloorWithPercentageLists = {{40, 0.0f}, {60, 5.0f}};
    const std::string too = "FIRSTDUNGEON_DARKCAVE: \"";
    struct Case {
        const char* what;
        const char* className;
        std::int64_t damage;  // 0: none authored
        Percentage weight;
        float damageMul;
        float trapMul;
        std::string expected;  // empty: accepted
    };
    // The border is two hits against 50 hit points: 2 x 20 = 40 leaves the character alive, while
    // 2 x 25 = 50 ends it exactly and is refused. The trap case sets the monster multiplier to 9,
    // so only 10 x 2.5 = 25 gives the expected number.
    const Case cases[] = {
        {"4 x 5 = 20 hits twice for 40", "TurnEnemy", 4, always, 5.0f, 1.0f, ""},
        {"5 x 5 = 25 hits twice for 50", "TurnEnemy", 5, always, 5.0f, 1.0f,
         too + "kind\" can come before floor 50 (table \"first\") and hits for 25, so two hits "
               "end a new character's 50 hit points"},
        {"the same from floor 50 on", "TurnEnemy", 5, fromFifty, 5.0f, 1.0f, ""},
        {"a weight that starts rising at 40", "TurnEnemy", 5, fromForty, 5.0f, 1.0f,
         too + "kind\" can come before floor 50"},
        {"a mimic bites for 30", "Mimic", 0, always, 1.0f, 1.0f,
         too + "kind\" can come before floor 50 (table \"first\") and hits for 30"},
        {"a bomb is ten times the wizard", "BombWizard", 3, always, 1.0f, 1.0f,
         too + "kind\" can come before floor 50 (table \"first\") and hits for 30"},
        {"traps take the trap multiplier", "Trap_Cactus", 10, always, 9.0f, 2.5f,
         too + "kind\" can come before floor 50 (table \"first\") and hits for 25"},
        {"an arrow keeps its authored damage", "Trap_Arrow", 0, always, 9.0f, 9.0f, ""},
    };
    for (const Case& c : cases) {
        // A new one for each case, so that no dungeon of an earlier case can cause the error.
        GentleStart gentle;
        CubeScriptableObj* kind = gentle.Kind("kind", c.className, c.damage);
        // The arrow reads its damage from a parameter with another name. Two hits of 15 make 30,
        // which is accepted, whereas either multiplier of 9 would bring it to 135.
        if (std::string(c.className) == "Trap_Arrow") {
            kind->Params.Set("Damage", std::int64_t{15});
        }
        const std::string error = gentle.Check(kind, c.weight, c.damageMul, c.trapMul);
        if (c.expected.empty()) {
            EXPECT_EQ(error, "") << c.what;
        } else {
            EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.what;
        }
    }

    // What an event cube may turn into counts as dealt where the event is.
    GentleStart gentle;
    const CubeScriptableObj* mimic = gentle.Kind("mimic", "Mimic", 0);
    CubeScriptableObj* event = gentle.Kind("event", "Unknown", 0);
    event->Params.SetCubeList("MiMicObj", {mimic});
    const std::string expected = too + "mimic\" can come before floor 50";
    // Only the event is dealt, yet the message must name the mimic, which the check reaches
    // through the event's list.
    EXPECT_EQ(gentle.Check(event, always).substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace Vostrel

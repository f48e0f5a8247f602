/*
 * Feeds the content loaders both the shipped files and small JSON texts built here, and checks
 * what they store or refuse. A loader takes a parsed document and an ItemContent to fill, and
 * returns an empty string on success or one message made of file name, JSON path and problem. The
 * helper functions build a file that is valid except for the part a test swaps in, so the message
 * can be pinned to that part. The messages are compared as text, so rewording one in a loader
 * means changing it here too. The last test leaves the loaders aside and checks which picture a
 * design shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "items/ItemContent.h"
#include "items/relics/RelicCatalogue.h"
#include "platform/StrictJson.h"

namespace Vostrel {
namespace {

// Handed to the relic loader as its test for the Resource field, so a relic file can only name
// templates that RelicTemplateNames lists.
bool KnownRelic(std::string_view name) {
    const auto& names = RelicTemplateNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ItemContentTest, TheShippedRelicsAndDesignsLoad) {
    ItemContent content;
    // ASSERT rather than EXPECT, because the lookups below mean nothing on content that failed to
    // load.
    ASSERT_EQ(LoadItemContent(CUBEDIVE_CONTENT_DIR, KnownRelic, content), "");
    ASSERT_NE(content.FindRelic("Sider"), nullptr);
    ASSERT_NE(content.FindRelic("Penerater"), nullptr);
    EXPECT_EQ(content.AchieveWithRelicList.size(), 8u);
    // Four kinds with four designs each. Checking the kind and index stored in the design shows
    // that the lookup returns the right one and not just some design.
    for (int kind = 0; kind < 4; ++kind) {
        for (int index = 0; index < 4; ++index) {
            const EquipmentScriptableObj* design =
                content.GetEquipment(static_cast<EQUIPMENTTYPE>(kind), index);
            ASSERT_NE(design, nullptr);
            EXPECT_EQ(static_cast<int>(design->_EquipmentType), kind);
            EXPECT_EQ(design->index, index);
        }
    }
    // Indexes run from 0 to 3, so 4 is the first one past the end and must give null.
    EXPECT_EQ(content.GetEquipment(EQUIPMENTTYPE::MARBLE, 4), nullptr);
}

// Builds a whole relic file. The first argument is pasted between the brackets of the Relics
// array, so several relics need their own commas, while base brings its own brackets. The defaults
// offer relic A and write eight achievement sets, the number the loader asks for; passing 7 is how
// a test gets that rule broken.
std::string Relics(const std::string& relics, const std::string& base = R"(["A"])", int sets = 8) {
    std::string list;
    for (int i = 0; i < sets; ++i) {
        list +=
            std::string(i ? "," : "") +
            R"({"_AchieveWithVl":{"_AchieveType":"DUNGEONONEFLOOR","Value":500},"RelicScriptableObjects":[]})";
    }
    return R"({"Relics":[)" + relics + R"(],"RelicScriptableObjList":)" + base +
           R"(,"AchieveWithRelic":[)" + list + "]}";
}

const std::string kRelicA =
    R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":3,"Sprite":"s","Resource":"Sider"})";

// One refused file, used for relics and for game items alike. The first field is a label printed
// on failure, so the failing row can be found in the table.
struct BadRelics {
    const char* what;
    std::string text;
    const char* expected;  // the start of the one message
};

TEST(ItemContentTest, BadRelicFilesAreRefusedWithTheFileThePathAndTheProblem) {
    // Each row breaks one rule. For a repeat, the path points at the later entry: relic A given
    // twice is reported at Relics[1], not at Relics[0].
    const BadRelics cases[] = {
        {"unknown key",
         Relics(R"({"Id":"A","Name":"N","Introduce":"I","Resource":"Sider","Cost":1})"),
         "content/relics.json: $.Relics[0].Cost: unknown key"},
        {"a cap of zero",
         Relics(R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":0,"Resource":"Sider"})"),
         "content/relics.json: $.Relics[0].MaxLv:"},
        {"a cap of -2",
         Relics(R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":-2,"Resource":"Sider"})"),
         "content/relics.json: $.Relics[0].MaxLv:"},
        {"a cap of 100",
         Relics(R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":100,"Resource":"Sider"})"),
         "content/relics.json: $.Relics[0].MaxLv:"},
        {"a cap that is no integer",
         Relics(R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":2.5,"Resource":"Sider"})"),
         "content/relics.json: $.Relics[0].MaxLv:"},
        {"no template", Relics(R"({"Id":"A","Name":"N","Introduce":"I","Resource":"Lasers"})"),
         "content/relics.json: $.Relics[0].Resource: no relic template \"Lasers\""},
        {"twice", Relics(kRelicA + "," + kRelicA), "content/relics.json: $.Relics[1].Id:"},
        {"a missing reference", Relics(kRelicA, R"(["B"])"),
         "content/relics.json: $.RelicScriptableObjList[0]: no relic \"B\""},
        {"offered twice", Relics(kRelicA, R"(["A","A"])"),
         "content/relics.json: $.RelicScriptableObjList[1]: relic \"A\" is offered twice"},
        {"seven sets", Relics(kRelicA, R"(["A"])", 7), "content/relics.json: $.AchieveWithRelic:"},
        {"not JSON", "{", "content/relics.json:"},
    };
    for (const BadRelics& c : cases) {
        ItemContent content;
        // The row "{" does not parse, yet Parse still returns a document; the error comes out
        // through LoadRelics like the others.
        const JsonDocument doc = JsonDocument::Parse(c.text, "content/relics.json");
        const std::string error = LoadRelics(doc, KnownRelic, content);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test. It leaves the tail of the message free to change.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        // Holds even for the rows whose first relic is good, such as the one with relic A twice: a
        // refused file must not leave part of its relics behind.
        EXPECT_TRUE(content.Relics.empty()) << c.what;
    }
}

TEST(ItemContentTest, ACapIsMinusOneForNoneOrOneToNinetyNine) {
    // -1 means no cap, and 1 and 99 are the ends of the allowed range. Their refused neighbours 0,
    // -2 and 100 are in the table of the test above.
    for (const int cap : {-1, 1, 99}) {
        ItemContent content;
        const std::string text = Relics(R"({"Id":"A","Name":"N","Introduce":"I","MaxLv":)" +
                                        std::to_string(cap) + R"(,"Resource":"Sider"})");
        EXPECT_EQ(LoadRelics(JsonDocument::Parse(text, "r"), KnownRelic, content), "") << cap;
        ASSERT_EQ(content.Relics.size(), 1u);
        EXPECT_EQ(content.Relics[0]->MaxLv, cap);
        EXPECT_EQ(content.Relics[0]->HasCap(), cap != -1);
    }
}

TEST(ItemContentTest, TheShippedGameItemsCarryTheirNumbers) {
    ItemContent content;
    ASSERT_EQ(LoadItemContent(CUBEDIVE_CONTENT_DIR, KnownRelic, content), "");
    const auto& items = content.GameItems;
    // GameItems is indexed by the enum value, so each record must sit in the slot of its own kind
    // whatever the order in the file.
    for (const GAMEITEME kind : EnumMembers<GAMEITEME>()) {
        EXPECT_EQ(items[static_cast<std::size_t>(kind)].Kind, kind);
    }
    EXPECT_EQ(items[0].Value, 20);   // MAXHP: percent
    EXPECT_EQ(items[1].Value, 0);    // GODSFAVOR: none
    EXPECT_EQ(items[2].Value, 200);  // FIRSTCOMBO
    EXPECT_EQ(items[3].Value, 10);   // TELEPORT: floor
    EXPECT_EQ(items[2].Name, "GameItem_FirstCombo_Name");
}

// Puts the given entry in front of three fixed ones, so the file is complete only if that entry is
// MAXHP. GODSFAVOR is written without a Value because that kind takes none.
std::string GameItemFile(const std::string& first) {
    return R"({"GameItems":[)" + first +
           R"(,{"Kind":"GODSFAVOR","Name":"N","Introduce":"I","Sprite":"s"},
              {"Kind":"FIRSTCOMBO","Name":"N","Introduce":"I","Sprite":"s","Value":200},
              {"Kind":"TELEPORT","Name":"N","Introduce":"I","Sprite":"s","Value":10}]})";
}

TEST(ItemContentTest, BadGameItemFilesAreRefused) {
    // In the row with FIRSTCOMBO in front, the fixed FIRSTCOMBO at index 2 is the repeat, and that
    // is reported before the absent MAXHP. The last two rows write out their own file, since the
    // helper would add the other kinds.
    const BadRelics cases[] = {
        {"unknown key",
         GameItemFile(
             R"({"Kind":"MAXHP","Name":"N","Introduce":"I","Sprite":"s","Value":20,"Cost":1})"),
         "g: $.GameItems[0].Cost: unknown key"},
        {"unknown kind",
         GameItemFile(R"({"Kind":"JETPACK","Name":"N","Introduce":"I","Sprite":"s","Value":20})"),
         "g: $.GameItems[0].Kind: unknown game item \"JETPACK\""},
        {"a kind missing",
         GameItemFile(R"({"Kind":"FIRSTCOMBO","Name":"N","Introduce":"I","Sprite":"s","Value":2})"),
         "g: $.GameItems[2].Kind: game item FIRSTCOMBO is defined twice"},
        {"no number", GameItemFile(R"({"Kind":"MAXHP","Name":"N","Introduce":"I","Sprite":"s"})"),
         "g: $.GameItems[0].Value:"},
        {"a number out of range",
         GameItemFile(R"({"Kind":"MAXHP","Name":"N","Introduce":"I","Sprite":"s","Value":0})"),
         "g: $.GameItems[0].Value:"},
        {"an empty name",
         GameItemFile(R"({"Kind":"MAXHP","Name":"","Introduce":"I","Sprite":"s","Value":20})"),
         "g: $.GameItems[0].Name: must not be empty"},
        {"a number where none belongs",
         R"({"GameItems":[{"Kind":"GODSFAVOR","Name":"N","Introduce":"I","Sprite":"s","Value":1}]})",
         "g: $.GameItems[0].Value: GODSFAVOR takes no number"},
        {"three of four",
         R"({"GameItems":[{"Kind":"GODSFAVOR","Name":"N","Introduce":"I","Sprite":"s"}]})",
         "g: $.GameItems: game item MAXHP is missing"},
    };
    for (const BadRelics& c : cases) {
        ItemContent content;
        // A marker that none of the files contains, so any write to the record by a refused load
        // would show.
        content.GameItems[0].Value = -7;
        const std::string error = LoadGameItems(JsonDocument::Parse(c.text, "g"), content);
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        // A refused file leaves the records as they were.
        EXPECT_EQ(content.GameItems[0].Value, -7) << c.what;
    }
    // The same helper with a good first entry loads, which proves that the three fixed entries are
    // valid and that the errors above came from the first one.
    ItemContent good;
    EXPECT_EQ(LoadGameItems(
                  JsonDocument::Parse(
                      GameItemFile(
                          R"({"Kind":"MAXHP","Name":"N","Introduce":"I","Sprite":"s","Value":35})"),
                      "g"),
                  good),
              "");
    EXPECT_EQ(good.GameItems[0].Value, 35);
}

TEST(ItemContentTest, AnUnknownAchievementTypeIsNamed) {
    std::string text = Relics(kRelicA);
    // The name is 15 characters long, and find returns its first occurrence, so only set 0 is
    // spoiled and the path reads AchieveWithRelic[0].
    text.replace(text.find("DUNGEONONEFLOOR"), 15, "DUNGEONNINEFLOOR");
    ItemContent content;
    const std::string error =
        LoadRelics(JsonDocument::Parse(text, "content/relics.json"), KnownRelic, content);
    EXPECT_EQ(error,
              "content/relics.json: $.AchieveWithRelic[0]._AchieveWithVl._AchieveType: unknown "
              "achievement type \"DUNGEONNINEFLOOR\"");
}

// A design of `kind` played by `live` (by default a class of that kind).
std::string Design(const char* kind, int index, std::string live = "") {
    // The loader checks that the class belongs to the kind, so the default has to follow the kind.
    // An unknown kind such as HAT falls through to the accessory class, which does no harm because
    // the kind itself is refused.
    if (live.empty()) {
        const std::string kindName = kind;
        live = kindName == "WEAPON"   ? "FieryBlade"
               : kindName == "SHIELD" ? "IronShield"
               : kindName == "MARBLE" ? "OrangeMarble"
                                      : "LucksNecklace";
    }
    // The class name goes into both Class and _ResourceConnect, so the two agree; a bad name is
    // reported under _ResourceConnect.
    return std::string(R"({"_EquipmentType":")") + kind + R"(","index":)" + std::to_string(index) +
           R"(,"Class":")" + live + R"(","Name":"N","Introduce":"I","_Sprite":["s"],)" +
           R"("_ResourceConnect":")" + live + R"("})";
}

TEST(ItemContentTest, EquipmentNeedsEveryDesignOnce) {
    std::string all;
    const char* kinds[] = {"WEAPON", "SHIELD", "ACCESSORY", "MARBLE"};
    for (const char* kind : kinds) {
        for (int i = 0; i < 4; ++i) {
            all += (all.empty() ? "" : ",") + Design(kind, i);
        }
    }
    {
        ItemContent content;
        EXPECT_EQ(
            LoadEquipment(JsonDocument::Parse(R"({"Equipment":[)" + all + "]}", "e"), content), "");
    }
    // A design holds no nested object, so the last ",{" is where the sixteenth design begins.
    // Cutting there drops MARBLE 3, the last one the loops added.
    const std::string missing = all.substr(0, all.rfind(",{"));
    ItemContent content;
    EXPECT_EQ(LoadEquipment(JsonDocument::Parse(R"({"Equipment":[)" + missing + "]}",
                                                "content/equipment.json"),
                            content),
              "content/equipment.json: $.Equipment: design MARBLE 3 is missing");
    // The sixteen good designs fill indexes 0 to 15, so the extra one is reported at 16.
    const std::string twice = all + "," + Design("SHIELD", 2);
    EXPECT_EQ(LoadEquipment(
                  JsonDocument::Parse(R"({"Equipment":[)" + twice + "]}", "content/equipment.json"),
                  content),
              "content/equipment.json: $.Equipment[16]: design SHIELD 2 is defined twice");
    const std::string badKind = all + "," + Design("HAT", 0);
    EXPECT_EQ(LoadEquipment(JsonDocument::Parse(R"({"Equipment":[)" + badKind + "]}",
                                                "content/equipment.json"),
                            content),
              "content/equipment.json: $.Equipment[16]._EquipmentType: unknown equipment kind "
              "\"HAT\"");
}

TEST(ItemContentTest, ADesignMustNameALiveClassOfItsKind) {
    const char* kinds[] = {"WEAPON", "SHIELD", "ACCESSORY", "MARBLE"};
    // Builds all sixteen designs with one class swapped. Slot 13 is kind 13 / 4 = 3, MARBLE, with
    // index 13 % 4 = 1; slot 5 is SHIELD 1. The other slots pass an empty name and get their
    // default class.
    auto with = [&](int replaced, const std::string& live) {
        std::string all;
        for (int slot = 0; slot < 16; ++slot) {
            all += (all.empty() ? "" : ",") +
                   Design(kinds[slot / 4], slot % 4, slot == replaced ? live : "");
        }
        ItemContent content;
        return LoadEquipment(
            JsonDocument::Parse(R"({"Equipment":[)" + all + "]}", "content/equipment.json"),
            content);
    };
    // Another class of the same kind is accepted, so a design is not tied to one class.
    EXPECT_EQ(with(5, "WizardShield"), "");
    EXPECT_EQ(with(5, "Shield"),
              "content/equipment.json: $.Equipment[5]._ResourceConnect: \"Shield\" names no "
              "equipment class");
    // Fist is the weapon of an empty slot, not one a design may name, so it is refused as if
    // unknown.
    EXPECT_EQ(with(0, "Fist"),
              "content/equipment.json: $.Equipment[0]._ResourceConnect: \"Fist\" names no "
              "equipment class");
    // Here the class is known but belongs to another kind, which has its own message.
    EXPECT_EQ(with(13, "IcyBlade"),
              "content/equipment.json: $.Equipment[13]._ResourceConnect: \"IcyBlade\" is a "
              "WEAPON class, not a MARBLE one");
}

TEST(ItemContentTest, WeaponPicturesFollowTheRarity) {
    EquipmentScriptableObj weapon;
    weapon._Sprite = {"w0", "w1", "w2", "w3"};
    // The expected picture is (rarity + 1) / 2 in whole numbers, held at the last one: 2 gives 1,
    // 3 gives 2, 5 gives 3, and 9 stays at 3.
    const int rares[] = {0, 1, 2, 3, 4, 5, 9};
    const char* shown[] = {"w0", "w1", "w1", "w2", "w2", "w3", "w3"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(weapon.SpriteFor(rares[i]), shown[i]);
    }
    EquipmentScriptableObj shield;
    shield._EquipmentType = EQUIPMENTTYPE::SHIELD;
    shield._Sprite = {"s0", "s1"};
    // Only weapons change picture with rarity; a shield keeps its first one although a second is
    // there.
    EXPECT_EQ(shield.SpriteFor(5), "s0");
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks how costumes and cloud copies enter the player's record, using a GameDataManager over
 * in-memory saves and preferences. The costume tests set the catalogue size first, because it
 * decides which costume numbers are valid, and then add, wear or repair costumes. The cloud tests
 * turn a record into slot text and back: a slot that cannot be read must leave the device's record
 * alone, while a readable one replaces it after the old record has been put aside.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/MemoryPreferences.h"
#include "platform/MemorySaveLibrary.h"
#include "platform/StrictJson.h"
#include "progress/CostumeScriptableObject.h"
#include "progress/GameDataManager.h"
#include "progress/SaveRecordJson.h"
#include "progress/SaveSchema.h"

namespace Vostrel {
namespace {

class CostumeRecordTest : public ::testing::Test {
protected:
    CostumeRecordTest() : data(saves, preferences) {}

    // The manager is built on these two stores, and members are constructed in declaration order,
    // so both have to stand before data.
    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    GameDataManager data;
};

TEST_F(CostumeRecordTest, TheRecordIsBoundedByTheCatalogue) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int worn;
        std::vector<int> ownedAfter;
        int wornAfter;
    };
    // With 6 costumes the valid numbers are 0 to 5. Numbers outside that and repeats are dropped,
    // costume 0 is put in front when missing, and a worn costume that is not in the cleaned list
    // falls back to 0. In the second row 9 and -1 go, leaving {0, 3}, and the worn 9 becomes 0.
    const Case cases[] = {
        {"in range", {0, 2, 5}, 5, {0, 2, 5}, 5},
        {"outside the catalogue", {0, 9, -1, 3}, 9, {0, 3}, 0},
        {"repeats", {0, 3, 3, 0}, 3, {0, 3}, 3},
        {"the starting costume missing", {4}, 4, {0, 4}, 4},
        {"wearing one not owned", {0, 1}, 2, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        data.GameData._BasicData.CostumeList = c.owned;
        data.GameData._BasicData.NowCostume = c.worn;
        const std::vector<std::string> repairs = data.SetCostumeCount(6);
        EXPECT_EQ(data.GameData._BasicData.CostumeList, c.ownedAfter) << c.name;
        EXPECT_EQ(data.GameData._BasicData.NowCostume, c.wornAfter) << c.name;
        // A repair is reported exactly when the list or the worn costume changed, so an intact
        // record must give no message.
        EXPECT_EQ(repairs.empty(), c.owned == c.ownedAfter && c.worn == c.wornAfter) << c.name;
    }
}

TEST_F(CostumeRecordTest, OnlyCataloguedCostumesNotOwnedCanBeAddedAndOnlyOwnedOnesWorn) {
    data.SetCostumeCount(3);
    EXPECT_EQ(data.CostumesNotOwned(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(data.GetCostume(2));
    EXPECT_FALSE(data.GetCostume(2));  // owned already: never listed twice
    EXPECT_FALSE(data.GetCostume(3));  // past the catalogue
    // Costume 1 is in the catalogue but not owned yet, and being listed is not enough to wear it.
    EXPECT_FALSE(data.SelectCostume(1));
    EXPECT_TRUE(data.SelectCostume(2));
    EXPECT_EQ(data.GameData._BasicData.NowCostume, 2);
    EXPECT_TRUE(data.GetCostume(1));
    // Everything owned: nothing left to draw from.
    EXPECT_TRUE(data.CostumesNotOwned().empty());
}

TEST(CostumeCatalogue, LoadsTheShippedCatalogueAndRefusesBadOnes) {
    // LoadCostumes returns an empty text on success and the problem otherwise.
    CostumeContent shipped;
    ASSERT_EQ(
        LoadCostumes(JsonDocument::ReadFile(std::string(CUBEDIVE_CONTENT_DIR) + "/costumes.json",
                                            "costumes.json"),
                     shipped),
        "");
    EXPECT_GE(shipped.Count(), 2);

    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"Costumes": []})", "no costume"},
        {R"({"Costumes": [{"Name": "A", "Sprite": ""}]})", "must not be empty"},
        {R"({"Costumes": [{"Name": "A", "Sprite": "a"}, {"Name": "A", "Sprite": "b"}]})",
         "defined twice"},
        {R"({"Costumes": [{"Name": "A", "Sprite": "a"}, {"Name": "B", "Sprite": "a"}]})",
         "already another costume's"},
        {R"({"Costumes": [{"Name": "A", "Sprite": "a", "Price": 3}]})", "Price"},
    };
    for (const Case& c : cases) {
        CostumeContent out;
        const std::string error = LoadCostumes(JsonDocument::Parse(c.text, "costumes.json"), out);
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("costumes.json"), std::string::npos) << error;
    }
}

// ----- the cloud slot

class CloudSlotTest : public ::testing::Test {
protected:
    CloudSlotTest() : data(saves, preferences) {}

    MemorySaveLibrary saves;
    MemoryPreferences preferences;
    GameDataManager data;
};

TEST_F(CloudSlotTest, ASlotReadsBackEveryField) {
    GameData game;
    game._BasicData.Gold = 1234;
    game._BasicData.Dia = 56;
    game._BasicData.CostumeList = {0, 3};
    game._BasicData.NowCostume = 3;
    EquipmentData item;
    item._rare = 7;
    item._type = 2;
    item._Level = 9;
    game._BasicData.EquipmentDataList = {item};
    game._StatisticsData.WholeFloorNumber = 4321;
    game._StatisticsData.BestFloorSaveDic[DUNGEONTYPE::SIXDUNGEON_CITY] = 800;
    const std::string text = WriteGameDataJson(game);
    GameData back;
    const RecordReadResult read = ReadGameDataJson(text, "MySavedGame", back);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.repairs.empty());
    EXPECT_EQ(back, game);
}

TEST_F(CloudSlotTest, ABadSlotIsNotReadAndTheDeviceKeepsItsRecord) {
    data.GameData._BasicData.Gold = 77;
    // Puts 77 on the device as well as in memory. The slots built from the other record carry
    // 5000, so a partly applied load would show in the gold.
    data.SaveBasicData();
    GameData other;
    other._BasicData.Gold = 5000;
    const std::string good = WriteGameDataJson(other);
    // The basic record inside from a layout this game does not know yet.
    const std::string version =
        "\"SchemaVersion\":" + std::to_string(static_cast<int>(CurrentSaveSchemaVersion));
    std::string newerRecord = good;
    const std::size_t at = newerRecord.find(version);
    // Replacing at npos would throw, so the test stops here if the version text is not found.
    ASSERT_NE(at, std::string::npos);
    newerRecord.replace(at, version.size(), "\"SchemaVersion\":99");
    struct Case {
        const char* name;
        std::string text;
        bool newer;
    };
    // Only a higher version, of the slot or of a record inside it, sets the newer flag; damaged
    // text is a plain error. A whole record left out is refused, though fields left out of a
    // record are not, as the next test shows.
    const Case cases[] = {
        {"not JSON", "{\"SlotVersion\":1, \"BasicData\": {", false},
        {"cut short", good.substr(0, good.size() / 2), false},
        {"an unknown key",
         R"({"SlotVersion":1,"BasicData":{"SchemaVersion":1},"StatisticsData":{"SchemaVersion":1},"Extra":1})",
         false},
        {"a missing record", R"({"SlotVersion":1,"BasicData":{"SchemaVersion":1}})", false},
        {"a value of the wrong kind",
         R"({"SlotVersion":1,"BasicData":{"SchemaVersion":1,"Gold":"lots"},"StatisticsData":{"SchemaVersion":1}})",
         false},
        {"a newer slot",
         R"({"SlotVersion":2,"BasicData":{"SchemaVersion":1},"StatisticsData":{"SchemaVersion":1}})",
         true},
        {"a newer record inside", newerRecord, true},
        {"an empty slot", "", false},
    };
    for (const Case& c : cases) {
        const GameDataManager::CloudLoadResult loaded = data.SetGameDataFromCloud(c.text);
        EXPECT_FALSE(loaded.ok) << c.name;
        EXPECT_EQ(loaded.newer, c.newer) << c.name << ": " << loaded.error;
        EXPECT_FALSE(loaded.error.empty()) << c.name;
        EXPECT_EQ(data.GameData._BasicData.Gold, 77) << c.name;
        // The key is still absent, so the refusal came before anything was put aside. All cases
        // share one manager and store, so a stray write in one would also fail the later ones.
        EXPECT_FALSE(saves.HasKey(GameDataManager::BEFORECLOUDBASICDATAKEY)) << c.name;
    }
}

TEST_F(CloudSlotTest, LoadingKeepsTheDeviceRecordAsideAndRepairsTheCopy) {
    // Sets the valid range to 0 to 5 before loading, which is what makes costume 42 in the copy
    // invalid.
    data.SetCostumeCount(6);
    data.GameData._BasicData.Gold = 77;
    data.SaveBasicData();
    // A copy with values out of range: brought into range like a device save.
    const std::string text =
        R"({"SlotVersion":1,"BasicData":{"SchemaVersion":1,"Gold":2000000000,"Dia":-5,)"
        R"("CostumeList":[0,1,42],"NowCostume":42},"StatisticsData":{"SchemaVersion":1}})";
    const GameDataManager::CloudLoadResult loaded = data.SetGameDataFromCloud(text);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const BasicData& now = data.GameData._BasicData;
    // Gold is cut to its ceiling and the negative Dia raised to 0. Costume 42 leaves the list, so
    // wearing it falls back to 0.
    EXPECT_EQ(now.Gold, 999999999);
    EXPECT_EQ(now.Dia, 0);
    EXPECT_EQ(now.CostumeList, (std::vector<int>{0, 1}));
    EXPECT_EQ(now.NowCostume, 0);
    // The device's own record went aside first, and the copy is on disk now.
    const SaveLoadResult aside = saves.Load(GameDataManager::BEFORECLOUDBASICDATAKEY);
    BasicData before;
    ASSERT_TRUE(ReadBasicDataJson(aside.body, before).ok);
    EXPECT_EQ(before.Gold, 77);
    BasicData stored;
    // Reads the stored text itself, since the record in memory could be right without having been
    // saved.
    ASSERT_TRUE(ReadBasicDataJson(saves.Load(GameDataManager::BAISCDATAKEY).body, stored).ok);
    EXPECT_EQ(stored.Gold, 999999999);
}

TEST_F(CloudSlotTest, TheUploadedTextIsTheWorkingRecord) {
    // The test does not save this value, so the slot text has to come from the record in memory
    // and not from the last save.
    data.GameData._BasicData.Dia = 321;
    GameData back;
    ASSERT_TRUE(ReadGameDataJson(data.CloudSlotText(), "MySavedGame", back).ok);
    EXPECT_EQ(back._BasicData.Dia, 321);
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks what happens to saved records when the game starts: values out of range are repaired,
 * records that cannot be read are held back, and older layouts are brought up to date. Most tests
 * put a text into an in-memory device and start a manager on it, then compare the manager's data,
 * the log, the stored text and the notice for the player. The tests on disk use the real file
 * library for damaged and newer files. A held-back record stays unwritten until the player has
 * been told and new records are started, or until other data is put in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <stdlib.h>

#include "SaveTestSupport.h"
#include "platform/FileSaveLibrary.h"
#include "platform/TestTempDir.h"
#include "progress/SaveRecordJson.h"
#include "progress/SaveSchema.h"

namespace Vostrel {
namespace {

using Testing::CountLinesStartingWith;
using Testing::MemoryDevice;
using Testing::ReplaceOnce;

// A record with something in every part: two owned items, one equipped.
BasicData SampleBasic() {
    // Slots 0 and 1 hold indices into the list of two owned items, and -1 marks an empty slot.
    // Completing the tables puts their members into the saved text, where the repair cases look
    // for them.
    BasicData data;
    data.Gold = 0;
    data.EquipmentDataList = {{0, 0, 1, 3, true, true}, {2, 1, 0, 1, false, true}};
    data.NowEquipmentArray = {0, 1, -1, -1, -1, -1};
    data.CostumeList = {0};
    CompleteTables(data);
    return data;
}

// --- Bringing loaded values into range ------------------------------------------------------

struct RepairCase {
    const char* name;
    const char* from;  // a piece of the sample's saved text...
    const char* to;    // ...and what the damaged save has there
    // Tested on the manager's data after the start, not on the text.
    std::function<bool(const BasicData&)> repaired;
    // The message without its prefix, which the test adds.
    const char* logged;
};

// Each case damages one place in a good save, so a start has to give exactly one repair. A second
// one would mean that a repair upset some other value or that a value in the sample was out of
// range already.
TEST(SaveDataLoad, ValuesOutOfRangeAreBroughtIntoRangeAndLogged) {
    // Numbers move to the nearer end of their range: a level of 0 becomes 1, and 5000000000, which
    // no 32-bit int can hold, becomes 999999999. Unknown keys and costumes are dropped. A slot
    // that names no owned item is emptied, since moving it to the nearest index would equip an
    // item the player did not choose.
    const RepairCase cases[] = {
        {"negative gold", "\"Gold\":0", "\"Gold\":-5", [](auto& d) { return d.Gold == 0; },
         "BasicData.Gold: -5 is out of range, set to 0"},
        {"gold past int", "\"Dia\":0", "\"Dia\":5000000000",
         [](auto& d) { return d.Dia == 999999999; },
         "BasicData.Dia: 5000000000 is out of range, set to 999999999"},
        {"level 0", "\"Level\":1", "\"Level\":0", [](auto& d) { return d.Level == 1; },
         "BasicData.Level: 0 is out of range, set to 1"},
        {"level above cap", "\"Level\":1", "\"Level\":100000",
         [](auto& d) { return d.Level == 99999; },
         "BasicData.Level: 100000 is out of range, set to 99999"},
        {"negative keys", "\"RareChestKeyNumber\":0", "\"RareChestKeyNumber\":-1",
         [](auto& d) { return d.RareChestKeyNumber == 0; },
         "BasicData.RareChestKeyNumber: -1 is out of range, set to 0"},
        // A negative cooldown would never count down to 0: the free chest would never come.
        {"negative cooldown", "\"NormalChestFreeVideoLeftTime\":0",
         "\"NormalChestFreeVideoLeftTime\":-30",
         [](auto& d) { return d.NormalChestFreeVideoLeftTime == 0; },
         "BasicData.NormalChestFreeVideoLeftTime: -30 is out of range, set to 0"},
        {"offer level", "\"DiaAdsLevel\":1", "\"DiaAdsLevel\":40",
         [](auto& d) { return d.DiaAdsLevel == 15; },
         "BasicData.DiaAdsLevel: 40 is out of range, set to 15"},
        {"negative rarity", "{\"_rare\":0", "{\"_rare\":-2",
         [](auto& d) { return d.EquipmentDataList[0]._rare == 0; },
         "BasicData.EquipmentDataList[0]._rare: -2 is out of range, set to 0"},
        {"item level 0", "\"_Level\":3", "\"_Level\":0",
         [](auto& d) { return d.EquipmentDataList[0]._Level == 1; },
         "BasicData.EquipmentDataList[0]._Level: 0 is out of range, set to 1"},
        {"unknown kind", "\"_type\":1", "\"_type\":9",
         [](auto& d) { return d.EquipmentDataList[1]._type == 3; },
         "BasicData.EquipmentDataList[1]._type: 9 is out of range, set to 3"},
        {"negative items", "\"GameItemSaveDic\":{\"MAXHP\":0", "\"GameItemSaveDic\":{\"MAXHP\":-4",
         [](auto& d) { return d.GameItemSaveDic.at(GAMEITEME::MAXHP) == 0; },
         "BasicData.GameItemSaveDic.MAXHP: -4 is out of range, set to 0"},
        {"negative stat level", "\"StatUpgradeSaveDic\":{\"MAXHP\":0",
         "\"StatUpgradeSaveDic\":{\"MAXHP\":-1",
         [](auto& d) { return d.StatUpgradeSaveDic.at(STATTYPE::MAXHP) == 0; },
         "BasicData.StatUpgradeSaveDic.MAXHP: -1 is out of range, set to 0"},
        {"unknown enum key", "\"GameItemSaveDic\":{", "\"GameItemSaveDic\":{\"JETPACK\":3,",
         [](auto& d) { return d.GameItemSaveDic.size() == 4; },
         "BasicData.GameItemSaveDic.JETPACK: unknown member dropped"},
        {"unknown costume", "\"CostumeList\":[0]", "\"CostumeList\":[0,-1]",
         [](auto& d) { return d.CostumeList == std::vector<int>{0}; },
         "BasicData.CostumeList[1]: -1 is out of range, dropped"},
        // An older or foreign save whose loadout names items it does not own.
        {"slot past the list", "\"NowEquipmentArray\":[0,1,", "\"NowEquipmentArray\":[0,7,",
         [](auto& d) { return d.NowEquipmentArray[1] == -1 && d.NowEquipmentArray[0] == 0; },
         "BasicData.NowEquipmentArray[1]: 7 names no owned item (2 owned), emptied"},
        {"negative slot", "\"NowEquipmentArray\":[0,", "\"NowEquipmentArray\":[-3,",
         [](auto& d) { return d.NowEquipmentArray[0] == -1; },
         "BasicData.NowEquipmentArray[0]: -3 names no owned item (2 owned), emptied"},
        {"short loadout", "\"NowEquipmentArray\":[0,1,-1,-1,-1,-1]", "\"NowEquipmentArray\":[0,1]",
         [](auto& d) { return d.NowEquipmentArray == std::array<int, 6>{0, 1, -1, -1, -1, -1}; },
         "BasicData.NowEquipmentArray: 2 slots instead of 6, missing slots emptied, extra ones "
         "dropped"},
        {"missing field", "\"FreeRevival\":0,", "", [](auto& d) { return d.FreeRevival == 0; },
         "BasicData.FreeRevival: missing, new value used"},
        {"unknown field", "\"Gold\":0", "\"Gold\":0,\"Glod\":7",
         [](auto& d) { return d.Gold == 0; }, "BasicData.Glod: unknown field dropped"},
    };
    // Made once from the undamaged sample; the cases change copies of it.
    const std::string good = WriteBasicDataJson(SampleBasic());
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDevice device;
        device.preferences.SetInt("New", 1);
        // The damaged text has to be stored before the start, because that is when the record is
        // read.
        ASSERT_TRUE(device.saves.Save("BasicData", ReplaceOnce(good, c.from, c.to)).ok);
        // Capturing begins before the start, as the repairs are logged while the manager loads.
        LogCapture log;
        auto manager = device.Start();
        EXPECT_TRUE(c.repaired(manager->GameData._BasicData));
        EXPECT_TRUE(log.Contains(std::string("Save repair: ") + c.logged));
        EXPECT_EQ(CountLinesStartingWith(log, "Save repair: "), 1);
        // The repaired record replaces the damaged one; nothing else is said to the player.
        EXPECT_EQ(device.Stored("BasicData"), WriteBasicDataJson(manager->GameData._BasicData));
        EXPECT_EQ(manager->TakeLoadNotice(), "");
    }
}

TEST(SaveDataLoad, StatisticsAreBroughtIntoRangeToo) {
    StatisticsData data;
    CompleteTables(data);
    std::string text = WriteStatisticsDataJson(data);
    // Two damaged values, one plain field and one table member, so two repairs are expected below.
    // The reader is called directly here, without a device or a manager.
    text = ReplaceOnce(text, "\"WholeFloorNumber\":0", "\"WholeFloorNumber\":-9");
    text = ReplaceOnce(text, "\"SIXDUNGEON_CITY\":0", "\"SIXDUNGEON_CITY\":-1");
    StatisticsData read;
    const RecordReadResult result = ReadStatisticsDataJson(text, read);
    // Repairs do not make a read fail: the result is still ok and lists what was changed.
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(read.WholeFloorNumber, 0);
    EXPECT_EQ(read.BestFloorSaveDic.at(DUNGEONTYPE::SIXDUNGEON_CITY), 0);
    EXPECT_EQ(result.repairs.size(), 2u);
}

// Values at the edges of their ranges are the player's and must come back untouched.
TEST(SaveDataLoad, ValuesInRangeAreNeverTouched) {
    BasicData data = SampleBasic();
    data.Gold = 999999999;
    data.Level = 99999;
    data.LevelUpExp = -120;  // a run with more portal rows than floors gives negative exp
    data.RareChestFreeVideoLeftTime = 172800;
    data.DiaAdsLevel = 15;
    data.EquipmentDataList.push_back({40, 3, 3, 120, false, false});  // legend +35
    // Index 2 is the item just added. Without that item the slot would name nothing owned and be
    // emptied.
    data.NowEquipmentArray[5] = 2;
    data.RecentPlayDungeon = -7;  // reserved: never checked
    BasicData read;
    // Writing and reading back must return an equal record, so this also shows that no field is
    // lost on the way.
    const RecordReadResult result = ReadBasicDataJson(WriteBasicDataJson(data), read);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.repairs.empty());
    EXPECT_EQ(read, data);
    // The range check finds nothing either when it runs on the record in memory, without the text
    // in between.
    EXPECT_TRUE(RepairBasicData(data).empty());
}

TEST(SaveDataLoad, MissingTableMembersAreCompletedBeforeAnyoneReadsThem) {
    BasicData data = SampleBasic();
    // These tables keep one member out of four and the stat table loses one, like a save made
    // before those members existed.
    data.GameItemSaveDic = {{GAMEITEME::MAXHP, 4}};
    data.GameItemUsingSaveDic = {{GAMEITEME::MAXHP, false}};
    data.StatUpgradeSaveDic.erase(STATTYPE::TIMEREWARD);
    MemoryDevice device;
    device.preferences.SetInt("New", 1);
    device.saves.Save("BasicData", WriteBasicDataJson(data));
    const auto manager = device.Start();
    const BasicDataHelper& helper = manager->GameDataHelper._BasicData;
    // The stored count of 4 stays and the absent members come in as 0.
    EXPECT_EQ(helper.GameItemDic, (GameItemE_Int{{GAMEITEME::MAXHP, 4},
                                                 {GAMEITEME::GODSFAVOR, 0},
                                                 {GAMEITEME::FIRSTCOMBO, 0},
                                                 {GAMEITEME::TELEPORT, 0}}));
    // A missing switch is filled in as true, but a stored false is the player's choice and must
    // survive.
    EXPECT_FALSE(helper.GameItemUsingDic.at(GAMEITEME::MAXHP));
    EXPECT_TRUE(helper.GameItemUsingDic.at(GAMEITEME::TELEPORT));
    EXPECT_EQ(helper.StatUpgradeDic.at(STATTYPE::TIMEREWARD), 0);
}

// --- Records that cannot be read ---------------------------------------------------------

class UnreadableSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.preferences.SetInt("New", 1);
        BasicData data = SampleBasic();
        // A value other than a new record's 0 lets the tests tell loaded data from a fresh start.
        data.Gold = 4321;
        good = WriteBasicDataJson(data);
    }
    MemoryDevice device;
    std::string good;
};

// Follows a held-back record from the failed load to the new start: the player goes on with new
// data, hears the notice once, and only then may the old text be moved aside and replaced.
TEST_F(UnreadableSaveTest, TextsThisBuildCannotReadAreHeldBackAndKeptAside) {
    // Four reasons to refuse a text: it breaks off halfway, a number is a string, its layout
    // number is one above the current 2, or it has no layout number at all. Unlike a value out of
    // range, these are not repaired.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", good.substr(0, good.size() / 2)},
        {"wrong kind", ReplaceOnce(good, "\"Gold\":4321", "\"Gold\":\"lots\"")},
        {"newer layout", ReplaceOnce(good, "\"SchemaVersion\":2", "\"SchemaVersion\":3")},
        {"no layout", ReplaceOnce(good, "\"SchemaVersion\":2,", "")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A fresh device for each case hides the one from the fixture, so no copy set aside or
        // record written by an earlier case is left over.
        MemoryDevice device;
        device.preferences.SetInt("New", 1);
        device.saves.Save("BasicData", text);
        LogCapture log;
        auto manager = device.Start();
        EXPECT_TRUE(manager->HasUnreadableRecord());
        // The data in memory is that of a new player, not the part of the text that could still be
        // read.
        EXPECT_EQ(manager->GameData._BasicData.Gold, 0);
        EXPECT_EQ(manager->GameData._BasicData.CostumeList, std::vector<int>{0});

        // Play goes on, but nothing reaches the record.
        manager->GoldChange(100, true);
        manager->UpPlayTimeCount();
        EXPECT_EQ(device.Stored("BasicData"), text);
        // Refusing here keeps the old record from being replaced before the notice has been taken.
        EXPECT_FALSE(manager->StartNewRecords());  // the player has not been told yet
        EXPECT_EQ(device.Stored("BasicData"), text);

        // Taking the notice also clears it, so the message is shown once, and it opens the way for
        // the new records below.
        EXPECT_EQ(manager->TakeLoadNotice(), "SaveDataUnreadable");
        EXPECT_EQ(manager->TakeLoadNotice(), "");
        EXPECT_TRUE(manager->StartNewRecords());
        EXPECT_FALSE(manager->HasUnreadableRecord());
        // The old text is kept letter for letter under a second name.
        EXPECT_EQ(device.Stored("BasicData_Unreadable"), text);
        BasicData written;
        ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), written).ok);
        // The gold earned while the record was held back is in the new record, so that play is not
        // lost.
        EXPECT_EQ(written.Gold, 100);
        // Only the record that failed was held back; the statistics were saved all along.
        EXPECT_FALSE(device.Stored("StatisticsData").empty());
    }
}

// Here the failure comes from the save library and not from the text. The stored text is good,
// which makes an unwanted write easy to see.
TEST_F(UnreadableSaveTest, ARecordTheLibraryCouldNotReadIsNeverWrittenOver) {
    device.saves.Save("BasicData", good);
    // Overrides what the library reports for the next load, so the good text in storage is not
    // what the manager gets.
    device.saves.SetNextLoadResult(
        "BasicData", {SaveLoadStatus::Unreadable, {}, "checksum mismatch; kept aside"});
    LogCapture log;
    auto manager = device.Start();
    EXPECT_TRUE(log.Contains(
        "GameDataManager: BasicData could not be read, nor any previous copy: checksum "
        "mismatch; kept aside"));
    // Three ways that could lead to a write: a change to the equipment, a copy from the helper and
    // a direct save. The direct save reports false, and none of them touches the stored text.
    manager->GetEquipment({});
    manager->SetGameData_BasicData_ByGameDataHelper();
    EXPECT_FALSE(manager->SaveBasicData());
    EXPECT_EQ(device.Stored("BasicData"), good);

    // A cloud copy chosen by the player may take its place.
    GameData copy;
    copy._BasicData.Gold = 77;
    // Replacing the whole game data ends the hold at once, without a notice being taken or new
    // records being started.
    manager->SetGameData(copy);
    EXPECT_FALSE(manager->HasUnreadableRecord());
    BasicData written;
    ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), written).ok);
    EXPECT_EQ(written.Gold, 77);
    EXPECT_FALSE(device.saves.HasKey("BasicData_Unreadable"));  // the library kept its own
}

TEST_F(UnreadableSaveTest, UnreadableStatisticsHoldBackOnlyTheStatistics) {
    device.saves.Save("BasicData", good);
    // A list where a number belongs makes this record unreadable, while its layout number is
    // accepted.
    device.saves.Save("StatisticsData", "{\"SchemaVersion\":1,\"WholeFloorNumber\":[]}");
    LogCapture log;
    auto manager = device.Start();
    EXPECT_EQ(manager->GameData._BasicData.Gold, 4321);
    // Each record is held back on its own: 4321 + 1 = 4322 is written, while the finished run
    // leaves the statistics text as it was.
    manager->GoldChange(1, true);
    manager->GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 10);
    BasicData basic;
    ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), basic).ok);
    EXPECT_EQ(basic.Gold, 4322);
    EXPECT_EQ(device.Stored("StatisticsData"), "{\"SchemaVersion\":1,\"WholeFloorNumber\":[]}");
    EXPECT_EQ(manager->TakeLoadNotice(), "SaveDataUnreadable");
}

TEST_F(UnreadableSaveTest, ARecoveredCopyIsToldAndWrittenBackWhole) {
    // The library hands over the older copy as a good text, together with the news that the newer
    // one was damaged.
    device.saves.SetNextLoadResult("BasicData", {SaveLoadStatus::RecoveredFromPrevious, good,
                                                 "BasicData.json damaged, kept aside"});
    LogCapture log;
    auto manager = device.Start();
    EXPECT_FALSE(manager->HasUnreadableRecord());
    EXPECT_EQ(manager->GameData._BasicData.Gold, 4321);
    EXPECT_EQ(manager->TakeLoadNotice(), "SaveDataRecovered");
    EXPECT_EQ(device.Stored("BasicData"), good);
    // This test saves nothing itself, so the one save is the manager writing the recovered record
    // back. It is written although no value needed a repair.
    EXPECT_EQ(device.saves.SaveCount(), 1);
}

// The file library moves a damaged file aside, so the next start finds the record missing. That
// start must not quietly begin a new game either.
TEST(UnreadableSaveOnDisk, StaysHeldBackAcrossStartsUntilANewRecordIsStarted) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cubedive-unreadable-XXXXXX").string();
    // The call puts the real name into the pattern, so the path is taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    {
        // The file is written by hand and has no previous copy beside it. The temporary stream
        // closes at the end of the statement, so the text is complete before the library opens the
        // directory.
        std::ofstream(dir / "BasicData.json") << "cubedive-save 1 crc32 00000000 3\n{}x";
        auto opened = FileSaveLibrary::Open(dir);
        ASSERT_TRUE(opened.library) << opened.error;
        // Both starts share the library and the preferences. The second must still know of the
        // hold although the record has gone from its place.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            LogCapture log;
            GameDataManager manager(*opened.library, preferences);
            EXPECT_TRUE(manager.HasUnreadableRecord());
            EXPECT_EQ(manager.TakeLoadNotice(), "SaveDataUnreadable");
            manager.GoldChange(10, true);
            // The change of gold must not create a record, because the next start would take it
            // for an ordinary save and forget the damaged one.
            EXPECT_FALSE(opened.library->HasKey("BasicData"));
        }
        LogCapture log;
        GameDataManager manager(*opened.library, preferences);
        // The new manager has a notice of its own, which must be taken before it agrees to start
        // new records.
        EXPECT_EQ(manager.TakeLoadNotice(), "SaveDataUnreadable");
        EXPECT_TRUE(manager.StartNewRecords());
        EXPECT_TRUE(opened.library->HasKey("BasicData"));
    }
    // Opens the directory again to show that the end of the hold lasts beyond the library that was
    // open at the time.
    auto opened = FileSaveLibrary::Open(dir);
    ASSERT_TRUE(opened.library);
    GameDataManager manager(*opened.library, preferences);
    EXPECT_FALSE(manager.HasUnreadableRecord());
    EXPECT_EQ(manager.TakeLoadNotice(), "");
    // The mark that carried the hold from start to start is gone, so later starts are ordinary
    // ones.
    EXPECT_FALSE(preferences.HasKey("SaveDataHeldBack"));
    opened.library.reset();
    std::filesystem::remove_all(dir);
}

// One changed byte in the format field is damage like any other: the good copy behind it is
// read, and the player hears that a backup was used, not that the save is gone.
TEST(SaveFormatOnDisk, ADamagedFormatFieldFallsBackToThePreviousCopy) {
    Testing::TempDir dir;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    BasicData older = SampleBasic();
    older.Gold = 111;
    BasicData latest = SampleBasic();
    latest.Gold = 222;
    auto opened = FileSaveLibrary::Open(dir.Path());
    ASSERT_TRUE(opened.library) << opened.error;
    // Two saves are needed: the second makes the first the previous copy, which is what the load
    // has to fall back to.
    ASSERT_TRUE(opened.library->Save("BasicData", WriteBasicDataJson(older)).ok);
    ASSERT_TRUE(opened.library->Save("BasicData", WriteBasicDataJson(latest)).ok);
    std::string bytes = Testing::ReadFileBytes(dir / "BasicData.json");
    // The first match is the format number in the header line. The replacement has the same
    // length, so a single byte changes and the rest of the file stays in place.
    bytes.replace(bytes.find(" 1 "), 3, " 0 ");
    Testing::WriteFileBytes(dir / "BasicData.json", bytes);

    LogCapture log;
    GameDataManager manager(*opened.library, preferences);
    EXPECT_FALSE(manager.HasUnreadableRecord());
    // The older record is the one that comes back; the change from 111 to 222 is lost with the
    // damaged file.
    EXPECT_EQ(manager.GameData._BasicData.Gold, 111);
    EXPECT_EQ(manager.TakeLoadNotice(), "SaveDataRecovered");
    // The log must not claim a total loss when a copy was found.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("nor any previous copy"), std::string::npos) << line.text;
    }
}

// A newer version's record is not damage: it is neither moved nor read past, the messages say
// so, and starting anew keeps it whole before anything takes its name.
TEST(SaveFormatOnDisk, ARecordFromANewerVersionIsLeftUntouchedAndToldAsSuch) {
    Testing::TempDir dir;
    MemoryPreferences preferences;
    preferences.SetInt("New", 1);
    // The header names format 2, one above the format 1 found in the files of the other tests.
    const std::string newer = "cubedive-save 2 crc64 0 2\n{}";
    Testing::WriteFileBytes(dir / "BasicData.json", newer);
    auto opened = FileSaveLibrary::Open(dir.Path());
    // A newer record does not stop the library from opening; it matters only when that record is
    // loaded.
    ASSERT_TRUE(opened.library) << opened.error;

    LogCapture log;
    GameDataManager manager(*opened.library, preferences);
    EXPECT_TRUE(manager.HasUnreadableRecord());
    // The record counts as unreadable as well as newer, so it is held back like a damaged one, but
    // the player gets a different notice.
    EXPECT_TRUE(manager.HeldRecordIsNewer());
    EXPECT_TRUE(log.Contains(
        "GameDataManager: BasicData was saved by a newer version of the game and is left "
        "untouched: BasicData.json: the file is in save format 2, newer than this version of the "
        "game reads; it is left as it is and no previous copy was tried"));
    EXPECT_EQ(manager.TakeLoadNotice(), "SaveDataNewer");
    manager.GoldChange(10, true);
    EXPECT_EQ(Testing::ReadFileBytes(dir / "BasicData.json"), newer) << "never written over";

    // Allowed only because the notice was taken above.
    EXPECT_TRUE(manager.StartNewRecords());
    const SaveLoadResult kept = opened.library->Load("BasicData_Unreadable");
    EXPECT_EQ(kept.status, SaveLoadStatus::Loaded);
    // The whole file, its header line included, becomes the body of an ordinary record, so the
    // library can load it without understanding the newer format.
    EXPECT_EQ(kept.body, newer) << "kept whole before the new record took its name";
    EXPECT_EQ(opened.library->Load("BasicData").status, SaveLoadStatus::Loaded);
}

// A loaded record that already says what the game would write is not written again.
TEST_F(UnreadableSaveTest, AnUnchangedLoadWritesNothing) {
    device.saves.Save("BasicData", good);
    // Counted after the test's own save, so any increase comes from the start.
    const int saves = device.saves.SaveCount();
    auto manager = device.Start();
    EXPECT_EQ(device.saves.SaveCount(), saves);
}

// --- Every older layout keeps loading ----------------------------------------------------

// Each fixture describes the same player; whatever layout it was written in, it must load
// into this state without a single repair.
TEST(SaveSchema, EveryLayoutLoadsIntoTheSameState) {
    // Built by hand and not read from a fixture, so that a mistake in a reader cannot slip into
    // the expected state as well.
    GameData expected;
    BasicData& b = expected._BasicData;
    b.Gold = 12345;
    b.Dia = 678;
    b.Level = 12;
    b.LevelUpExp = 345;
    b.RecentPlayDungeon = 2;
    b.SelectedMap = 1;
    b.FreeRevival = 2;
    b.GetRandomItemCoolTime = 100;
    b.GetAchievementReward = {true, false};
    b.StatRandomUpgradeCoolTime = 200;
    b.GetCostumeCoolTime = 300;
    b.NormalChestKeyNumber = 3;
    b.RareChestKeyNumber = 1;
    b.NormalChestFreeVideoLeftTime = 400;
    b.RareChestFreeVideoLeftTime = 500;
    b.NowCostume = 2;
    b.FreePackageIndex = 1;
    b.FreePackagePlayTime = 4;
    b.FreePackagePlayAdsTime = 5;
    b.FreePackageFloorNumber = 600;
    b.SpecialGiftGetted = true;
    b.SpecialGiftPlayTime = 3;
    b.SpecialGiftPlayAdsTime = 2;
    b.SpecialGiftRefreshLeftTime = 7000;
    b.DiaAdsLevel = 3;
    b.DiaAdsLevelExp = 1;
    b.DiaAdsCoolTime = 900;
    b.OnedayAdsCount = 4;
    b.OneDayAdsRefreshLeftTime = 8000;
    b.CostumeList = {0, 2};
    // The slots name the three items set below by index; slot 4 holds the third one.
    b.NowEquipmentArray = {0, 1, -1, -1, 2, -1};
    b.EquipmentDataList = {
        {2, 0, 1, 7, false, true}, {0, 1, 3, 1, true, true}, {6, 3, 0, 52, false, false}};
    // Fills the tables with a new player's values first, so the lines after it can set single
    // members and leave the others at their start values.
    CompleteTables(b);
    for (const auto a : {0, 1, 5}) {
        b.AchievementRewardClearedSaveDic[static_cast<AchievementRewardE>(a)] = true;
    }
    b.GameItemSaveDic = {{GAMEITEME::MAXHP, 1},
                         {GAMEITEME::GODSFAVOR, 0},
                         {GAMEITEME::FIRSTCOMBO, 3},
                         {GAMEITEME::TELEPORT, 0}};
    b.GameItemUsingSaveDic[GAMEITEME::GODSFAVOR] = false;
    b.EquipmentIngredientSaveDic = {{EQUIPMENTTYPE::WEAPON, 10},
                                    {EQUIPMENTTYPE::SHIELD, 0},
                                    {EQUIPMENTTYPE::ACCESSORY, 4},
                                    {EQUIPMENTTYPE::MARBLE, 2}};
    b.StatUpgradeSaveDic[STATTYPE::MAXHP] = 3;
    b.StatUpgradeSaveDic[STATTYPE::ATTACKPOWER] = 2;
    b.StatUpgradeSaveDic[STATTYPE::DEFEND] = 1;
    b.StatUpgradeSaveDic[STATTYPE::COMBOTIME] = 5;
    StatisticsData& s = expected._StatisticsData;
    s.WholePlayingTime = 36000;
    s.WholePlayingNumber = 40;
    s.WholePlayAdsNumber = 6;
    s.WholeFloorNumber = 4000;
    s.WholeEquipmentMergeNumber = 2;
    CompleteTables(s);
    s.BestFloorSaveDic[DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE] = 1200;
    s.BestFloorSaveDic[DUNGEONTYPE::SECONDDUNGEON_ELEMENTALCAVE] = 350;

    const std::filesystem::path root = std::filesystem::path(CUBEDIVE_TEST_FIXTURES) / "progress";
    // The loop runs up to the current layout, so raising that number makes the test fail until a
    // directory for the new layout is added, such as v3 after v2.
    for (int version = 1; version <= static_cast<int>(CurrentSaveSchemaVersion); ++version) {
        SCOPED_TRACE(version);
        std::string name = "v";
        name += std::to_string(version);
        const std::filesystem::path dir = root / name;
        ASSERT_TRUE(std::filesystem::exists(dir / "BasicData.json"))
            << "no fixture of layout " << version;
        MemoryDevice device;
        device.preferences.SetInt("New", 1);
        device.saves.Save("BasicData", Testing::ReadFixture(dir / "BasicData.json"));
        device.saves.Save("StatisticsData", Testing::ReadFixture(dir / "StatisticsData.json"));
        LogCapture log;
        auto manager = device.Start();
        // Bringing an old layout up to date is not a repair. A line here would mean that a field
        // was missing or out of range after the conversion.
        EXPECT_EQ(CountLinesStartingWith(log, "Save repair: "), 0);
        EXPECT_FALSE(manager->HasUnreadableRecord());
        // Compares both records as a whole, so a field that a conversion forgets shows up wherever
        // this player's value differs from the default.
        EXPECT_EQ(manager->GameData, expected);
    }
}

}  // namespace
}  // namespace Vostrel

/*
 * Drives GameDataManager against an in-memory device and checks both its live state and the
 * records it writes. Calls on the manager change the basic data, the statistics or the helper's
 * working tables, and the tests then look at return values, raised events, the save count and the
 * stored JSON. A restart is played by destroying the manager and starting another on the same
 * device. The order matters, because a manager created while another is alive stays idle.
 */
#include "progress/GameDataManager.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/Services.h"
#include "progress/GameConstProperty.h"
#include "progress/SaveRecordJson.h"

namespace Vostrel {
namespace {

using Testing::MemoryDevice;

// Gives each test a manager started on an empty device. The accessors go through the manager
// pointer on every call, so they stay usable after a test replaces the manager; a reference kept
// across a restart would dangle.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager = device.Start(); }
    BasicData& Basic() { return manager->GameData._BasicData; }
    StatisticsData& Statistics() { return manager->GameData._StatisticsData; }
    BasicDataHelper& Helper() { return manager->GameDataHelper._BasicData; }

    // The statistics as they were last written.
    StatisticsData StoredStatistics() {
        StatisticsData data;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // be used in a function that returns one.
        EXPECT_TRUE(ReadStatisticsDataJson(device.Stored("StatisticsData"), data).ok);
        return data;
    }

    // Declared before the manager so that it is destroyed after it, and kept outside the manager
    // so that its records survive a restart within a test.
    MemoryDevice device;
    std::unique_ptr<GameDataManager> manager;
};

TEST_F(GameDataManagerTest, FreshInstall) {
    EXPECT_EQ(GameDataManager::Instance(), manager.get());
    EXPECT_TRUE(manager->GameData.New);
    EXPECT_EQ(Basic().Level, 1);
    // The same value WatchRareChestAds sets, so a new player starts with the full wait and not
    // with a free chest.
    EXPECT_EQ(Basic().RareChestFreeVideoLeftTime, 172800);
    EXPECT_EQ(Basic().CostumeList, std::vector<int>{0});
    EXPECT_EQ(Basic().NowCostume, 0);
    // A slot holds an index into the equipment list. Index 0 is a real item, so an empty slot has
    // to be -1.
    EXPECT_EQ(Basic().NowEquipmentArray, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    ASSERT_EQ(Helper().GameItemDic.size(), 4u);
    for (const auto& [item, count] : Helper().GameItemDic) {
        EXPECT_EQ(count, 0);
        // at() throws on a missing key, so an item absent from the second table fails the test,
        // where operator[] would quietly insert false.
        EXPECT_TRUE(Helper().GameItemUsingDic.at(item));
    }
    EXPECT_EQ(Helper().AchievementRewardCrearedDic.size(), 40u);
    EXPECT_EQ(Helper().EquipmentIngredientDic.size(), 4u);
    EXPECT_EQ(Helper().StatUpgradeDic.size(), 10u);
    EXPECT_EQ(manager->GameDataHelper._StatisticsData.BestFloorDic.size(), 8u);

    // The basic record is written at once, and only then is the first run marked done.
    EXPECT_TRUE(device.saves.HasKey("BasicData"));
    EXPECT_EQ(device.preferences.GetInt("New"), 1);
    EXPECT_EQ(manager->TakeLoadNotice(), "");

    // The next start is no first run and writes nothing: the record already says it all.
    manager.reset();
    // Counted after the old manager is gone, so that a difference could come from nothing but the
    // start that follows.
    const int saves = device.saves.SaveCount();
    manager = device.Start();
    EXPECT_FALSE(manager->GameData.New);
    EXPECT_EQ(Basic().CostumeList, std::vector<int>{0});
    EXPECT_EQ(device.saves.SaveCount(), saves);
}

// Stands outside the fixture because the write error must be in place before the first manager
// starts, and SetUp would already have started one.
TEST(GameDataManagerFirstRun, StaysAFirstRunUntilTheRecordIsWritten) {
    MemoryDevice device;
    device.saves.SetWriteError("disk full");
    {
        // The block ends the first manager before the second start; were it still alive, the
        // second would not become the instance and would write nothing.
        LogCapture log;
        auto manager = device.Start();
        EXPECT_TRUE(manager->GameData.New);
    }
    // The failed write left the mark unset. Had it been set anyway, the next start would take the
    // player for a returning one although no record exists.
    EXPECT_EQ(device.preferences.GetInt("New"), 0);
    device.saves.SetWriteError("");
    auto manager = device.Start();
    EXPECT_TRUE(manager->GameData.New);
    EXPECT_EQ(device.preferences.GetInt("New"), 1);
}

// The five change operations share one rule: a spend below 0 is refused (false, nothing
// changed, nothing saved), a gain is clipped at 999999999.
TEST_F(GameDataManagerTest, ChangesRefuseSpendsBelowZeroAndClipAtTheCap) {
    struct Case {
        const char* name;
        // Member pointers let one loop body run all five operations. The bool is the direction:
        // true adds the amount, false spends it.
        bool (GameDataManager::*change)(int, bool);
        int BasicData::*field;
        Event<>* raised;
    };
    const Case cases[] = {
        {"Gold", &GameDataManager::GoldChange, &BasicData::Gold, &manager->onGoldDataChanged},
        {"Dia", &GameDataManager::DiaChange, &BasicData::Dia, &manager->onDiaDataChanged},
        {"NormalKey", &GameDataManager::NormalChestKeyChange, &BasicData::NormalChestKeyNumber,
         nullptr},
        {"RareKey", &GameDataManager::RareChestKeyChange, &BasicData::RareChestKeyNumber, nullptr},
        {"Revival", &GameDataManager::FreeRevivalChange, &BasicData::FreeRevival, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int raised = 0;
        if (c.raised != nullptr) {
            // The handler captures this iteration's counter by reference, so it has to be removed
            // before the iteration ends. The key carries the fixture's address, which is how
            // UnsubscribeAllOf finds it again.
            c.raised->Subscribe(DelegateKey::Tagged(this, 1), [&] { ++raised; });
        }
        GameDataManager& m = *manager;
        // Written straight into the field, which neither saves nor raises an event, so the counts
        // below belong to the operations alone.
        Basic().*c.field = 5;
        const int saves = device.saves.SaveCount();
        EXPECT_FALSE((m.*c.change)(10, false));
        EXPECT_EQ(Basic().*c.field, 5);
        EXPECT_EQ(device.saves.SaveCount(), saves);
        // The rule looks at the resulting balance, not at the direction: a gain of -6 on 5 would
        // leave -1 and is refused like a spend.
        EXPECT_FALSE((m.*c.change)(-6, true));
        EXPECT_EQ(Basic().*c.field, 5);

        EXPECT_TRUE((m.*c.change)(5, false));
        EXPECT_EQ(Basic().*c.field, 0);
        EXPECT_EQ(device.saves.SaveCount(), saves + 1);

        Basic().*c.field = 999999998;
        // 999999998 + 5 is over the cap by 4. The call still returns true, because a clipped gain
        // counts as done.
        EXPECT_TRUE((m.*c.change)(5, true));
        EXPECT_EQ(Basic().*c.field, 999999999);
        // Far past the cap, and past what an int could hold, still clips.
        EXPECT_TRUE((m.*c.change)(2147483647, true));
        // 999999999 + 2147483647 is 3147483646, more than a 32-bit signed int can hold, so the sum
        // must not be formed in one before it is clipped.
        EXPECT_EQ(Basic().*c.field, 999999999);
        // Three calls succeeded: the spend to 0 and the two clipped gains. The last gain raises
        // the event although the balance was already at the cap, and the two refused calls raise
        // none.
        EXPECT_EQ(raised, c.raised != nullptr ? 3 : 0);
        if (c.raised != nullptr) {
            c.raised->UnsubscribeAllOf(this);
        }
    }
}

// LevelExpUp adds the experience, pays for levels as long as the amount held covers the next one,
// and returns how many were gained. In the notes below, need(n) is the cost of leaving level n.
TEST_F(GameDataManagerTest, AccountLevels) {
    // need(1) = 200 is paid once, leaving 200 below need(2) = 250.
    EXPECT_EQ(manager->LevelExpUp(400), 1);
    EXPECT_EQ(Basic().Level, 2);
    EXPECT_EQ(Basic().LevelUpExp, 200);

    // 200 + 899 pays need(2..4) = 250, 300, 350 and leaves 199, below need(5) = 400.
    EXPECT_EQ(manager->LevelExpUp(899), 3);
    // 200 + 899 is 1099; the three levels cost 900 together, which leaves the 199 checked next.
    EXPECT_EQ(Basic().Level, 5);
    EXPECT_EQ(Basic().LevelUpExp, 199);

    // At the cap nothing is counted (the run end pays 10 Dia per level) and nothing is lost.
    Basic().Level = 99999;
    Basic().LevelUpExp = 0;
    EXPECT_EQ(manager->LevelExpUp(100000000), 0);
    EXPECT_EQ(Basic().Level, 99999);
    EXPECT_EQ(Basic().LevelUpExp, 100000000);
    // Plenty of experience is held at this point, so the refusal comes from the level cap.
    EXPECT_FALSE(manager->LevelUp());
}

TEST_F(GameDataManagerTest, MergeReplacesTheConsumedItemsInTheLoadout) {
    for (int i = 0; i < 10; ++i) {
        manager->GetEquipment({0, i % 4, 0, i + 1, true, true});  // level tells them apart
    }
    // Slots 0, 1 and 4 hold items about to be consumed, slot 2 is empty, and slots 3 and 5 hold
    // items that survive, one after and one before the consumed ones.
    Basic().NowEquipmentArray = {7, 1, -1, 9, 4, 0};
    const EquipmentData result{1, 2, 3, 1, true, true};
    // The consumed indexes are given out of order on purpose: removing them one by one without
    // regard to order would shift the later ones onto the wrong items.
    manager->MergeEquipment({4, 1, 7}, result);

    const auto& list = Basic().EquipmentDataList;
    ASSERT_EQ(list.size(), 8u);
    // Ten items less three leaves seven, at indexes 0 to 6, so the appended result lands at index
    // 7.
    EXPECT_EQ(list[7], result);
    std::vector<int> levels;
    for (std::size_t i = 0; i < 7; ++i) {
        levels.push_back(list[i]._Level);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 3, 4, 6, 7, 9, 10}));
    // Slot 0 held consumed item 7 and now holds the result, which happens to have index 7 too. The
    // other consumed items leave their slots empty. Item 9 becomes 6 because three items before it
    // went, and item 0 keeps its place.
    EXPECT_EQ(Basic().NowEquipmentArray, (std::array<int, 6>{7, -1, -1, 6, -1, 0}));
    EXPECT_EQ(StoredStatistics().WholeEquipmentMergeNumber, 1);

    LogCapture log;
    manager->MergeEquipment({1, 1, 2}, result);  // not three different items
    manager->MergeEquipment({0, 1, 8}, result);  // past the list
    // The list now ends at index 7, so 8 is the first index out of range. A refused merge changes
    // neither the list nor the merge count.
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(Statistics().WholeEquipmentMergeNumber, 1);
}

TEST_F(GameDataManagerTest, EquipmentOperations) {
    int gained = 0;
    int upgraded = 0;
    manager->onGetEquipment.Subscribe(DelegateKey::Tagged(this, 1), [&] { ++gained; });
    manager->onEquipmentUpgrade.Subscribe(DelegateKey::Tagged(this, 2), [&] { ++upgraded; });

    manager->GetEquipment({3, 1, 2, 0, true, true});  // level 0 becomes 1
    manager->GetEquipment({0, 0, 0, 4, true, true});
    EXPECT_EQ(gained, 2);
    EXPECT_EQ(Basic().EquipmentDataList[0]._Level, 1);

    // The first argument is the slot and the second the index in the equipment list.
    manager->Equip(1, 0);
    manager->Equip(2, 1);
    manager->Equip(3, 1);
    manager->UnEquip(1);  // the first slot holding it
    // Item 1 sat in slots 2 and 3. UnEquip takes an item index, not a slot, and clears just the
    // first match, so slot 3 keeps it.
    EXPECT_EQ(Basic().NowEquipmentArray, (std::array<int, 6>{-1, 0, -1, 1, -1, -1}));

    manager->EquipmentUpgrade(1);
    EXPECT_EQ(Basic().EquipmentDataList[1]._Level, 5);
    EXPECT_EQ(upgraded, 1);
    manager->CheckEquipment(1);
    EXPECT_FALSE(Basic().EquipmentDataList[1].IfNew);

    // Indexes that name nothing are logged and skipped instead of reaching past the list.
    LogCapture log;
    manager->EquipmentUpgrade(2);
    manager->CheckEquipment(-1);
    manager->Equip(0, 5);
    manager->Equip(6, 0);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(Basic().NowEquipmentArray[0], -1);
    // The list holds two items and the loadout six slots, so item 2, item -1, item 5 and slot 6
    // all name nothing, and each call logs one line.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(GameDataManagerTest, ItemsAndMaterialsRefuseSpendsBelowZero) {
    const int saves = device.saves.SaveCount();
    // UseItem spends one piece, so with none held it would go to -1 and is refused without a save.
    EXPECT_FALSE(manager->UseItem(GAMEITEME::TELEPORT));
    EXPECT_FALSE(manager->UseEquipmentIngredient(EQUIPMENTTYPE::SHIELD, 1));
    EXPECT_EQ(device.saves.SaveCount(), saves);
    EXPECT_EQ(Helper().GameItemDic[GAMEITEME::TELEPORT], 0);

    manager->GetGameItem(GAMEITEME::TELEPORT, 2);
    EXPECT_TRUE(manager->UseItem(GAMEITEME::TELEPORT));
    EXPECT_EQ(Helper().GameItemDic[GAMEITEME::TELEPORT], 1);
    manager->GetEquipmentIngredient(EQUIPMENTTYPE::SHIELD, 10);
    // Asking for 11 of 10 takes nothing, not the 10 that are there; the next call can still spend
    // them to exactly 0.
    EXPECT_FALSE(manager->UseEquipmentIngredient(EQUIPMENTTYPE::SHIELD, 11));
    EXPECT_TRUE(manager->UseEquipmentIngredient(EQUIPMENTTYPE::SHIELD, 10));
    EXPECT_EQ(Helper().EquipmentIngredientDic[EQUIPMENTTYPE::SHIELD], 0);

    // Items start switched on, as FreshInstall checks, so a single toggle switches this one off.
    manager->GameItemToggle(GAMEITEME::MAXHP);
    EXPECT_FALSE(Helper().GameItemUsingDic[GAMEITEME::MAXHP]);
    // The working tables reach the stored record on save.
    EXPECT_FALSE(Basic().GameItemUsingSaveDic[GAMEITEME::MAXHP]);
    EXPECT_EQ(Basic().GameItemSaveDic[GAMEITEME::TELEPORT], 1);
}

TEST_F(GameDataManagerTest, DiaOfferLevelClimbsToFifteen) {
    int ads = 0;
    // The second condition ends the loop if the level ever stops climbing, so that such a failure
    // shows as a wrong count and not as a hang.
    while (Basic().DiaAdsLevel < 15 && ads < 1000) {
        manager->WatchDiaAds();
        ++ads;
    }
    EXPECT_EQ(ads, 105);  // level L needs L advertisements: 1 + 2 + ... + 14
    // The advertisement that completes a level also clears the progress, so nothing carries over
    // into the next one.
    EXPECT_EQ(Basic().DiaAdsLevelExp, 0);
    EXPECT_EQ(Basic().DiaAdsCoolTime, 1800);
    manager->WatchDiaAds();
    manager->WatchDiaAds();
    // Level 15 is the top: further advertisements still add to the progress but no longer turn it
    // into a level.
    EXPECT_EQ(Basic().DiaAdsLevel, 15);
    EXPECT_EQ(Basic().DiaAdsLevelExp, 2);
}

TEST_F(GameDataManagerTest, CooldownsAndGifts) {
    manager->WatchStatRandomUpgrdeAds();
    manager->WatchNormalChestAds();
    // Cleared first because it starts at the very value checked below; without this the check
    // would pass even if WatchRareChestAds did nothing.
    Basic().RareChestFreeVideoLeftTime = 0;
    manager->WatchRareChestAds();
    manager->GetGift();
    EXPECT_EQ(Basic().StatRandomUpgradeCoolTime, 21600);
    EXPECT_EQ(Basic().NormalChestFreeVideoLeftTime, 21600);
    EXPECT_EQ(Basic().RareChestFreeVideoLeftTime, 172800);
    EXPECT_TRUE(Basic().SpecialGiftGetted);

    Basic().FreePackagePlayTime = 3;
    Basic().FreePackagePlayAdsTime = 2;
    Basic().FreePackageFloorNumber = 900;
    manager->ClearFreePackage();
    EXPECT_EQ(Basic().FreePackageIndex, 1);
    // The three counters were given different non-zero values above, so one left uncleared would
    // show in the sum.
    EXPECT_EQ(Basic().FreePackagePlayTime + Basic().FreePackagePlayAdsTime +
                  Basic().FreePackageFloorNumber,
              0);

    manager->GetCostume(3);
    manager->SelectCostume(3);
    manager->GetAchieveReward(AchievementRewardE::DUNGEON_EIGHT_3000);
    // Costume 0 is owned from the start, so the new one is appended after it.
    EXPECT_EQ(Basic().CostumeList, (std::vector<int>{0, 3}));
    EXPECT_EQ(Basic().NowCostume, 3);
    EXPECT_TRUE(Basic().AchievementRewardClearedSaveDic[AchievementRewardE::DUNGEON_EIGHT_3000]);
}

// Runs, advertisements, floors and merges all reach the saved statistics that achievements
// and free packages test.
TEST_F(GameDataManagerTest, CountersReachBothRecords) {
    manager->UpPlayTimeCount();
    manager->UpAdsCount(false);
    manager->UpAdsCount(true);  // a chest advertisement: not counted toward the daily limit
    manager->UpFloorCount(120);
    manager->UpFloorCount(35);
    manager->UpFloorCount(0);

    EXPECT_EQ(Basic().FreePackagePlayTime, 1);
    EXPECT_EQ(Basic().SpecialGiftPlayTime, 1);
    // Two advertisements were watched but the chest one is left out here, while the free package
    // and special gift counters below take both.
    EXPECT_EQ(Basic().OnedayAdsCount, 1);
    EXPECT_EQ(Basic().FreePackagePlayAdsTime, 2);
    EXPECT_EQ(Basic().SpecialGiftPlayAdsTime, 2);
    EXPECT_EQ(Basic().FreePackageFloorNumber, 155);
    // Read back from the stored record and not from memory, which shows that the counters were
    // written without a separate save call.
    const StatisticsData stored = StoredStatistics();
    EXPECT_EQ(stored.WholePlayingNumber, 1);
    EXPECT_EQ(stored.WholePlayAdsNumber, 2);
    EXPECT_EQ(stored.WholeFloorNumber, 155);

    // Must come before the start: the assignment alone would create the new manager while the old
    // one still lived, and the new one would stay idle.
    manager.reset();
    manager = device.Start();
    EXPECT_EQ(Basic().FreePackageFloorNumber, 155);
    EXPECT_EQ(Statistics().WholeFloorNumber, 155);
}

TEST_F(GameDataManagerTest, BestFloorsAreSavedWithTheStatisticsOnly) {
    const std::string basic = device.Stored("BasicData");
    manager->GameFinished(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE, 500);
    // A lower floor must not replace the best one, so 500 stands after this run.
    manager->GameFinished(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE, 200);
    EXPECT_EQ(StoredStatistics().BestFloorSaveDic.at(DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE), 500);
    // Compares the whole stored text, so the run may not change any value in the basic record.
    EXPECT_EQ(device.Stored("BasicData"), basic);
}

TEST_F(GameDataManagerTest, RewardIsGrantedWholeAndSavedOnce) {
    int goldEvents = 0;
    int equipmentEvents = 0;
    manager->onGoldDataChanged.Subscribe(DelegateKey::Tagged(this, 1), [&] { ++goldEvents; });
    manager->onGetEquipment.Subscribe(DelegateKey::Tagged(this, 2), [&] { ++equipmentEvents; });

    GameReward reward;
    reward.Gold = 100;
    reward.Dia = 20;
    reward.NormalChestKey = 1;
    reward.RareChestKey = 2;
    reward.FreeRevival = 3;
    // The positions follow the enum order: weapon, shield, accessory, marble here, and max HP,
    // god's favor, first combo, teleport for the items below. The zeros sit between other values
    // so that a shifted index would show.
    reward.Scroll = {4, 0, 5, 6};
    reward.GameItem = {0, 7, 0, 8};
    reward.EquipmentDataList = {{0, 1, 2, 0, true, true}, {5, 3, 0, 1, true, true}};
    const int saves = device.saves.SaveCount();
    manager->GetReward(reward);

    // A single operation such as GoldChange saves by itself, so granting the parts through those
    // calls would write many times. One write also means the stored record never holds half a
    // reward.
    EXPECT_EQ(device.saves.SaveCount(), saves + 1);
    EXPECT_EQ(goldEvents, 1);
    EXPECT_EQ(equipmentEvents, 2);
    BasicData stored;
    ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), stored).ok);
    EXPECT_EQ(stored.Gold, 100);
    EXPECT_EQ(stored.Dia, 20);
    EXPECT_EQ(stored.NormalChestKeyNumber, 1);
    EXPECT_EQ(stored.RareChestKeyNumber, 2);
    EXPECT_EQ(stored.FreeRevival, 3);
    EXPECT_EQ(stored.EquipmentIngredientSaveDic, (EquipmentType_Int{{EQUIPMENTTYPE::WEAPON, 4},
                                                                    {EQUIPMENTTYPE::SHIELD, 0},
                                                                    {EQUIPMENTTYPE::ACCESSORY, 5},
                                                                    {EQUIPMENTTYPE::MARBLE, 6}}));
    EXPECT_EQ(stored.GameItemSaveDic, (GameItemE_Int{{GAMEITEME::MAXHP, 0},
                                                     {GAMEITEME::GODSFAVOR, 7},
                                                     {GAMEITEME::FIRSTCOMBO, 0},
                                                     {GAMEITEME::TELEPORT, 8}}));
    ASSERT_EQ(stored.EquipmentDataList.size(), 2u);
    // The reward gave level 0, which is raised to 1 as it is in GetEquipment.
    EXPECT_EQ(stored.EquipmentDataList[0]._Level, 1);
    EXPECT_EQ(stored.EquipmentDataList[1]._rare, 5);
}

// A cloud copy replaces everything; an older copy lacking newer members is completed, values
// out of range are repaired, and the working tables follow the new data.
TEST_F(GameDataManagerTest, SetGameDataReplacesTheSave) {
    // Gives the old save something to lose: the 0 expected for this item below proves that the
    // working table was replaced and not merged.
    manager->GetGameItem(GAMEITEME::MAXHP, 9);
    GameData copy;
    copy.New = true;
    copy._BasicData.Gold = -40;
    copy._BasicData.Level = 30;
    // Has one of the four keys, as an older copy would; the other three must come back as 0.
    copy._BasicData.GameItemSaveDic = {{GAMEITEME::FIRSTCOMBO, 2}};
    copy._StatisticsData.BestFloorSaveDic = {{DUNGEONTYPE::SIXDUNGEON_CITY, 777}};

    LogCapture log;
    manager->SetGameData(copy);
    EXPECT_TRUE(log.Contains("Save repair: BasicData.Gold: -40 is out of range, set to 0"));
    EXPECT_TRUE(manager->GameData.New);  // this device's first run, not the copy's
    EXPECT_EQ(Basic().Level, 30);
    EXPECT_EQ(Helper().GameItemDic, (GameItemE_Int{{GAMEITEME::MAXHP, 0},
                                                   {GAMEITEME::GODSFAVOR, 0},
                                                   {GAMEITEME::FIRSTCOMBO, 2},
                                                   {GAMEITEME::TELEPORT, 0}}));
    EXPECT_EQ(Helper().AchievementRewardCrearedDic.size(), 40u);
    EXPECT_EQ(manager->GameDataHelper._StatisticsData.BestFloorDic.size(), 8u);
    EXPECT_EQ(StoredStatistics().BestFloorSaveDic.at(DUNGEONTYPE::SIXDUNGEON_CITY), 777);

    BasicData stored;
    ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), stored).ok);
    EXPECT_EQ(stored.Level, 30);
    // The added keys must reach the written record as well, not just the tables in memory.
    EXPECT_EQ(stored.GameItemSaveDic.at(GAMEITEME::MAXHP), 0);
}

// A second manager must never load or write: it would put an empty record over the player's.
TEST_F(GameDataManagerTest, ASecondInstanceStaysIdle) {
    manager->GoldChange(50, true);
    const int saves = device.saves.SaveCount();
    LogCapture log;
    GameDataManager second(device.saves, device.preferences);
    EXPECT_EQ(GameDataManager::Instance(), manager.get());
    EXPECT_FALSE(second.IsInstance());
    second.GoldChange(1, true);
    second.SetGameData(GameData{});
    // An idle manager reports false, so a caller can tell that nothing was written.
    EXPECT_FALSE(second.SaveBasicData());
    EXPECT_EQ(device.saves.SaveCount(), saves);
    EXPECT_EQ(manager->GameData._BasicData.Gold, 50);
}

TEST_F(GameDataManagerTest, DeveloperResetForgetsEverything) {
    // Makes sure there is a statistics record for the reset to remove.
    manager->GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 10);
    manager->InItialize();
    EXPECT_FALSE(device.saves.HasKey("BasicData"));
    EXPECT_FALSE(device.saves.HasKey("StatisticsData"));
    // The fallback is -1, so reading 0 means that the mark was written as 0 and not merely
    // missing. The next start is then a first run again.
    EXPECT_EQ(device.preferences.GetInt("New", -1), 0);
}

// The manager reaches the device through the registered services; without them it refuses to
// pretend it saves.
TEST(GameDataManagerServices, UsesTheRegisteredServices) {
    MemoryDevice device;
    {
        // The inner block destroys the manager before the services it was found through are
        // withdrawn, and frees the instance for the second half.
        Services services;
        services.saves = &device.saves;
        services.preferences = &device.preferences;
        ScopedServices scope(services);
        GameDataManager manager;
        EXPECT_TRUE(manager.GoldChange(3, true));
    }
    EXPECT_TRUE(device.saves.HasKey("BasicData"));

    ScopedServices none(Services{});
    LogCapture log;
    GameDataManager manager;
    EXPECT_TRUE(manager.IsInstance());
    // The tables are filled in even without a device, so play can go on while saving reports
    // failure.
    EXPECT_EQ(manager.GameDataHelper._BasicData.GameItemDic.size(), 4u);
    EXPECT_FALSE(manager.SaveBasicData());
    EXPECT_TRUE(
        log.Contains("GameDataManager: no save library or preferences; progress is not saved"));
}

}  // namespace
}  // namespace Vostrel

#include "progress/EquipmentInventory.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveTestSupport.h"
#include "progress/BotEquipmentSpending.h"
#include "progress/GCP_Equipment.h"
#include "progress/GameConstProperty.h"
#include "progress/SaveRecordJson.h"

namespace Vostrel {
namespace {

using Testing::MemoryDevice;

class EquipmentInventoryTest : public ::testing::Test {
protected:
    void SetUp() override { manager = device.Start(); }
    BasicData& Basic() { return manager->GameData._BasicData; }
    int& Scrolls(EQUIPMENTTYPE kind) {
        return manager->GameDataHelper._BasicData.EquipmentIngredientDic[kind];
    }
    int Add(int type, int design, int rare, int level) {
        manager->GetEquipment({rare, type, design, level, true, true});
        return static_cast<int>(Basic().EquipmentDataList.size()) - 1;
    }
    // The record as it was last written.
    BasicData Stored() {
        BasicData data;
        EXPECT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), data).ok);
        return data;
    }

    MemoryDevice device;
    std::unique_ptr<GameDataManager> manager;
};

// Equip, replace, unequip and the question which frame a third accessory or marble takes.
TEST_F(EquipmentInventoryTest, EquippingFillsReplacesAndAsks) {
    const int sword = Add(0, 1, 0, 1);
    const int axe = Add(0, 2, 0, 1);
    const int shieldA = Add(1, 0, 0, 1);
    const int shieldB = Add(1, 1, 0, 1);
    const int ring1 = Add(2, 0, 0, 1);
    const int ring2 = Add(2, 1, 0, 1);
    const int ring3 = Add(2, 2, 0, 1);
    const int marble = Add(3, 0, 0, 1);
    using R = EquipToggleResult;
    struct Step {
        int index;
        R result;
        std::array<int, 6> loadout;
    };
    const Step steps[] = {
        {sword, R::Equipped, {sword, -1, -1, -1, -1, -1}},
        {axe, R::Equipped, {axe, -1, -1, -1, -1, -1}},  // a weapon replaces without asking
        {shieldA, R::Equipped, {axe, shieldA, -1, -1, -1, -1}},
        {shieldB, R::Equipped, {axe, shieldB, -1, -1, -1, -1}},
        {ring1, R::Equipped, {axe, shieldB, ring1, -1, -1, -1}},
        {ring2, R::Equipped, {axe, shieldB, ring1, ring2, -1, -1}},
        {ring3, R::ChooseSlot, {axe, shieldB, ring1, ring2, -1, -1}},  // both frames full
        {marble, R::Equipped, {axe, shieldB, ring1, ring2, marble, -1}},
        {ring1, R::Unequipped, {axe, shieldB, -1, ring2, marble, -1}},
        {axe, R::Unequipped, {-1, shieldB, -1, ring2, marble, -1}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(EquipmentInventory::EquipToggle(*manager, step.index), step.result)
            << "item " << step.index;
        EXPECT_EQ(Basic().NowEquipmentArray, step.loadout) << "item " << step.index;
        EXPECT_EQ(Stored().NowEquipmentArray, step.loadout) << "saved at once";
    }

    // The right-hand frame (choice 1) takes the third ring; an item already in the pair moves.
    EquipmentInventory::EquipToggle(*manager, ring1);
    ASSERT_EQ(EquipmentInventory::EquipToggle(*manager, ring3), R::ChooseSlot);
    EXPECT_TRUE(EquipmentInventory::EquipChoice(*manager, ring3, 1));
    EXPECT_EQ(Basic().NowEquipmentArray,
              (std::array<int, 6>{-1, shieldB, ring1, ring3, marble, -1}));
    EXPECT_TRUE(EquipmentInventory::EquipChoice(*manager, ring3, 0));
    EXPECT_EQ(Basic().NowEquipmentArray, (std::array<int, 6>{-1, shieldB, ring3, -1, marble, -1}));
    // A weapon has no second frame; nothing that names no item is equipped.
    LogCapture log;
    EXPECT_FALSE(EquipmentInventory::EquipChoice(*manager, sword, 1));
    EXPECT_EQ(EquipmentInventory::EquipToggle(*manager, 99), R::Refused);
}

// An upgrade takes gold, scrolls and the level together, or nothing at all.
TEST_F(EquipmentInventoryTest, UpgradeIsRefusedWholeOrGrantedWhole) {
    struct Case {
        const char* what;
        int level;
        int rare;
        int gold;
        int scrolls;
        bool granted;
    };
    // Level 10 needs 500 gold and 10 scrolls.
    const Case cases[] = {
        {"both enough", 10, 1, 500, 10, true},
        {"gold short by one", 10, 1, 499, 10, false},
        // The stale-button case: the gold is there, the scrolls are not; the gold must stay.
        {"scrolls short by one", 10, 1, 5000, 9, false},
        {"at the rarity's cap", 10, 0, 5000, 50, false},
        {"legend +1 below its cap of 52", 51, 6, 5000, 60, true},
    };
    for (const Case& c : cases) {
        Basic().EquipmentDataList.clear();
        const int index = Add(2, 3, c.rare, c.level);
        Basic().Gold = c.gold;
        Scrolls(EQUIPMENTTYPE::ACCESSORY) = c.scrolls;
        Scrolls(EQUIPMENTTYPE::WEAPON) = 1000;  // another kind's scrolls never count
        const int saves = device.saves.SaveCount();
        EXPECT_EQ(EquipmentInventory::CanUpgrade(*manager, Basic().EquipmentDataList[0]), c.granted)
            << c.what;
        EXPECT_EQ(EquipmentInventory::Upgrade(*manager, index), c.granted) << c.what;
        const int price = GCP_Equipment::GetEquipmentUpgradePrice(c.level);
        EXPECT_EQ(Basic().Gold, c.granted ? c.gold - price : c.gold) << c.what;
        EXPECT_EQ(Scrolls(EQUIPMENTTYPE::ACCESSORY), c.granted ? c.scrolls - c.level : c.scrolls)
            << c.what;
        EXPECT_EQ(Basic().EquipmentDataList[0]._Level, c.granted ? c.level + 1 : c.level) << c.what;
        EXPECT_EQ(device.saves.SaveCount() - saves, c.granted ? 1 : 0) << c.what << ": one save";
        if (c.granted) {
            EXPECT_EQ(Stored().Gold, c.gold - price) << c.what;
            EXPECT_EQ(Stored().EquipmentDataList[0]._Level, c.level + 1) << c.what;
        }
    }
}

// Three records at levels 7, 3 and 7: the first level-7 one is kept, the other two pay back
// 50 x (1 + ... + 6) + 50 x (1 + 2) gold and 21 + 3 scrolls, in the same save as the merge.
TEST_F(EquipmentInventoryTest, MergeKeepsTheBestLevelAndRefundsTheRest) {
    const int filler = Add(0, 0, 0, 1);
    const int a = Add(3, 2, 1, 7);
    const int b = Add(3, 2, 1, 3);
    const int c = Add(3, 2, 1, 7);
    Basic().NowEquipmentArray = {filler, -1, -1, -1, c, a};
    Basic().Gold = 100;
    Scrolls(EQUIPMENTTYPE::MARBLE) = 5;
    const int merges = manager->GameData._StatisticsData.WholeEquipmentMergeNumber;

    const MergeOutcome merged = EquipmentInventory::Merge(*manager, {a, b, c});
    ASSERT_TRUE(merged.ok);
    EXPECT_EQ(EquipmentInventory::KeptRecord(merged.consumed), 0);
    EXPECT_EQ(merged.refund.Gold, 1200);
    EXPECT_EQ(merged.refund.Scroll, (std::array<int, 4>{0, 0, 0, 24}));
    EXPECT_EQ(merged.result, (EquipmentData{2, 3, 2, 7, true, true}));

    const BasicData stored = Stored();
    EXPECT_EQ(stored.Gold, 1300);
    ASSERT_EQ(stored.EquipmentDataList.size(), 2u);
    EXPECT_EQ(stored.EquipmentDataList[1], merged.result);
    // The first frame that held one of the three holds the result; the second is emptied.
    EXPECT_EQ(stored.NowEquipmentArray, (std::array<int, 6>{0, -1, -1, -1, 1, -1}));
    EXPECT_EQ(Scrolls(EQUIPMENTTYPE::MARBLE), 29);
    EXPECT_EQ(manager->GameData._StatisticsData.WholeEquipmentMergeNumber, merges + 1);

    // Three level-1 items refund nothing.
    const int x = Add(1, 0, 0, 1);
    const int y = Add(1, 0, 0, 1);
    const int z = Add(1, 0, 0, 1);
    EXPECT_EQ(EquipmentInventory::Merge(*manager, {x, y, z}).refund, GameReward{});
}

TEST_F(EquipmentInventoryTest, MergeRefusesWhatDoesNotBelongTogether) {
    const int a = Add(0, 1, 2, 1);
    const int b = Add(0, 1, 2, 1);
    const int otherDesign = Add(0, 2, 2, 1);
    const int otherRarity = Add(0, 1, 3, 1);
    const int otherKind = Add(1, 1, 2, 1);
    const int c = Add(0, 1, 2, 1);
    const int top1 = Add(0, 0, EquipmentInventory::MaxMergeRare, 1);
    const int top2 = Add(0, 0, EquipmentInventory::MaxMergeRare, 1);
    const int top3 = Add(0, 0, EquipmentInventory::MaxMergeRare, 1);
    const std::array<int, 3> refused[] = {
        {a, b, otherDesign}, {a, b, otherRarity}, {a, b, otherKind}, {a, a, b},
        {a, b, 99},          {top1, top2, top3},  // the ceiling: no rarity past it
    };
    LogCapture log;
    for (const auto& selected : refused) {
        const std::size_t owned = Basic().EquipmentDataList.size();
        EXPECT_FALSE(EquipmentInventory::Merge(*manager, selected).ok)
            << selected[0] << "," << selected[1] << "," << selected[2];
        EXPECT_EQ(Basic().EquipmentDataList.size(), owned);
    }
    EXPECT_TRUE(EquipmentInventory::Merge(*manager, {a, b, c}).ok);
}

// A damaged save's huge rarity and level are bounded: the preview stops at the ceiling and the
// refund is summed in closed form and held to the currency cap instead of looping or wrapping.
TEST(EquipmentInventoryBounds, RarityLevelAndRefundStayInRange) {
    const int top = EquipmentInventory::MaxMergeRare;
    EXPECT_EQ(EquipmentInventory::MergePreview({{INT_MAX, 0, 0, 1, true, true}})._rare, top);
    EXPECT_EQ(EquipmentInventory::MergePreview({{top - 1, 0, 0, 1, true, true}})._rare, top);
    EXPECT_FALSE(
        EquipmentInventory::CanMergeWith({top, 0, 0, 1, true, true}, {top, 0, 0, 1, true, true}));

    struct Case {
        int level;
        int gold;
        int scrolls;
    };
    const Case cases[] = {
        {1, 0, 0},
        {4, 300, 6},
        {11, 2750, 55},
        {INT_MAX, GameConstProperty::MaxGold, GameConstProperty::MaxGold},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EquipmentInventory::UpgradeCostUpTo(c.level), std::make_pair(c.gold, c.scrolls))
            << c.level;
    }
    const EquipmentData huge{0, 2, 0, INT_MAX, true, true};
    const GameReward refund = EquipmentInventory::MergeRefund({huge, huge, huge});
    EXPECT_EQ(refund.Gold, GameConstProperty::MaxGold);
    EXPECT_EQ(refund.Scroll[2], GameConstProperty::MaxGold);
}

TEST(EquipmentInventorySort, OrdersByGainKindOrRarityAndTurnsRound) {
    const std::vector<EquipmentData> records = {
        {0, 2, 1, 1, true, true}, {3, 0, 0, 1, true, true}, {3, 0, 2, 1, true, true},
        {1, 1, 3, 1, true, true}, {3, 2, 0, 1, true, true},
    };
    EXPECT_EQ(EquipmentInventory::SortOrder(records, EQUIPMENTSORT::GETTED),
              (std::vector<int>{0, 1, 2, 3, 4}));
    // Kind up, then rarity down, then design up; ties keep the order of gain.
    EXPECT_EQ(EquipmentInventory::SortOrder(records, EQUIPMENTSORT::TYPE),
              (std::vector<int>{1, 2, 3, 4, 0}));
    // Rarity down, then design down.
    EXPECT_EQ(EquipmentInventory::SortOrder(records, EQUIPMENTSORT::RARE),
              (std::vector<int>{2, 1, 4, 3, 0}));
    EQUIPMENTSORT sort = EQUIPMENTSORT::GETTED;
    for (int i = 0; i < 3; ++i) {
        sort = EquipmentInventory::NextSort(sort);
    }
    EXPECT_EQ(sort, EQUIPMENTSORT::GETTED);
}

// The bot's visit between runs: it merges the three equal rings, equips the best of each kind
// and upgrades what it wears, cheapest first, and says so line by line.
TEST_F(EquipmentInventoryTest, TheBotMergesEquipsTheBestAndUpgrades) {
    Add(0, 0, 0, 1);  // a plain sword
    Add(0, 3, 2, 1);  // a rare one: the better weapon
    Add(2, 1, 0, 2);
    Add(2, 1, 0, 4);
    Add(2, 1, 0, 1);
    Basic().Gold = 10000;
    Scrolls(EQUIPMENTTYPE::WEAPON) = 3;
    Scrolls(EQUIPMENTTYPE::ACCESSORY) = 100;
    std::vector<std::string> bought;
    SpendOnEquipment(*manager, bought);

    ASSERT_GE(bought.size(), 3u);
    // Kept: the level-4 ring; the level-2 one pays back its one upgrade.
    EXPECT_EQ(bought[0], "merge accessory.1 uncommon lv4 refund 50 gold 1 scrolls");
    EXPECT_EQ(bought[1], "equip weapon.3 rare lv1");
    EXPECT_EQ(bought[2], "equip accessory.1 uncommon lv4");
    const auto& list = Basic().EquipmentDataList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Basic().NowEquipmentArray, (std::array<int, 6>{1, -1, 2, -1, -1, -1}));
    // The three weapon scrolls pay for levels 1 -> 2 -> 3 exactly.
    EXPECT_EQ(list[1]._Level, 3);
    EXPECT_EQ(Scrolls(EQUIPMENTTYPE::WEAPON), 0);
    // The ring climbs while its 101 scrolls last: 4 + 5 + ... + 14 = 99, so to level 15.
    EXPECT_EQ(list[2]._Level, 15);
    EXPECT_EQ(Scrolls(EQUIPMENTTYPE::ACCESSORY), 2);
    EXPECT_EQ(Basic().Gold, 10000 + 50 - 150 - 50 * 99);
    for (const std::string& line : bought) {
        EXPECT_FALSE(line.empty());
    }
    // A second visit with nothing to spend buys nothing.
    Basic().Gold = 0;
    bought.clear();
    SpendOnEquipment(*manager, bought);
    EXPECT_TRUE(bought.empty());
}

// A data directory written before the equipment pane existed: its items, loadout and scrolls
// are what the pane works on, unchanged, and the first upgrade is saved in the old shape.
TEST(EquipmentInventoryOldSave, TheFirstVersionsRecordsWorkInThePane) {
    const std::filesystem::path dir =
        std::filesystem::path(CUBEDIVE_TEST_FIXTURES) / "progress" / "v1";
    MemoryDevice device;
    for (const char* key : {"BasicData", "StatisticsData"}) {
        std::ifstream in(dir / (std::string(key) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(device.saves.Save(key, text.str()).ok) << key;
    }
    device.preferences.SetInt("New", 1);
    auto manager = device.Start();
    const BasicData& basic = manager->GameData._BasicData;
    ASSERT_EQ(basic.EquipmentDataList.size(), 3u);
    EXPECT_EQ(basic.NowEquipmentArray, (std::array<int, 6>{0, 1, -1, -1, 2, -1}));
    // The legend +1 marble at 52 is capped; the rare weapon at 7 can be raised with the
    // fixture's 10 weapon scrolls and 12,345 gold.
    EXPECT_FALSE(EquipmentInventory::CanUpgrade(*manager, basic.EquipmentDataList[2]));
    EXPECT_EQ(EquipmentInventory::CountUpgradableEquipped(*manager), 1);
    ASSERT_TRUE(EquipmentInventory::Upgrade(*manager, 0));
    EXPECT_EQ(basic.Gold, 12345 - 350);
    EXPECT_EQ(manager->GameDataHelper._BasicData.EquipmentIngredientDic.at(EQUIPMENTTYPE::WEAPON),
              3);
    BasicData stored;
    ASSERT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), stored).ok);
    EXPECT_EQ(stored.EquipmentDataList[0]._Level, 8);
    EXPECT_EQ(stored.NowEquipmentArray, basic.NowEquipmentArray);
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks how stat levels are priced, sold, saved and loaded. The fixture starts a GameDataManager
 * on an in-memory device, and purchases reach it through StatShop or directly. Gold sits in
 * GameData while levels sit in GameDataHelper's dictionary; a purchase must change both and store
 * them in one BasicData record. The tests outside the fixture cover the GCP_Stat formulas at
 * extreme levels, the repair of a saved record at start, and the loader that turns stats text into
 * StatContent. A saved record has to be on the device before Start, which reads it.
 */
#include "progress/StatShop.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveTestSupport.h"
#include "platform/Random.h"
#include "platform/StrictJson.h"
#include "progress/GCP_Stat.h"
#include "progress/GameConstProperty.h"
#include "progress/GameDataManager.h"
#include "progress/SaveRecordJson.h"

namespace Vostrel {
namespace {

using Testing::MemoryDevice;

StatScriptableObject Record(STATTYPE kind, int maxLv, int start, int step) {
    StatScriptableObject stat;
    stat.Kind = kind;
    stat.MaxLv = maxLv;
    stat.StartPrice = start;
    stat.UgradePrice = step;
    return stat;
}

class StatShopTest : public ::testing::Test {
protected:
    void SetUp() override { manager = device.Start(); }
    int& Gold() { return manager->GameData._BasicData.Gold; }
    // Gives a reference into the live dictionary, so a test can set a level without paying for it;
    // setting it this way saves nothing.
    int& LevelOf(STATTYPE stat) { return manager->GameDataHelper._BasicData.StatUpgradeDic[stat]; }
    // Parses the record as it lies on the device, not the manager's live data, so a purchase that
    // was never saved shows up. EXPECT is used because gtest's ASSERT macros need a function that
    // returns void.
    BasicData Stored() {
        BasicData data;
        EXPECT_TRUE(ReadBasicDataJson(device.Stored("BasicData"), data).ok);
        return data;
    }

    // Declared before the manager so that it is destroyed after it.
    MemoryDevice device;
    std::unique_ptr<GameDataManager> manager;
};

// CanBuy, Buy, the level and the gold must agree in each row. A sale at level 3 takes 250 gold
// down to 0; uncapped level 40 costs 100 + 40 x 50 = 2100, so 5000 becomes 2900.
TEST_F(StatShopTest, BuyingChecksPriceCapAndLevelBoundBeforeTakingGold) {
    struct Case {
        const char* what;
        int level;
        int gold;
        int maxLv;
        bool bought;
    };
    // StartPrice 100 and a step of 50: level 3 costs 250.
    const Case cases[] = {
        {"one gold short", 3, 249, 10, false},
        {"exactly the price", 3, 250, 10, true},
        {"at the cap", 10, 5000, 10, false},
        {"uncapped", 40, 5000, StatScriptableObject::kNoCap, true},
        {"at the level bound", GCP_Stat::MaxStatLevel, GameConstProperty::MaxGold,
         StatScriptableObject::kNoCap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StatScriptableObject stat = Record(STATTYPE::DEFEND, c.maxLv, 100, 50);
        LevelOf(STATTYPE::DEFEND) = c.level;
        Gold() = c.gold;
        // Read before Buy, because a sale raises the level and with it the next price: 250 at
        // level 3 becomes 300 at level 4.
        const auto price = StatShop::NextPrice(*manager, stat);
        EXPECT_EQ(StatShop::CanBuy(*manager, stat), c.bought);
        EXPECT_EQ(StatShop::Buy(*manager, stat), c.bought);
        EXPECT_EQ(LevelOf(STATTYPE::DEFEND), c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(Gold(), c.bought ? c.gold - price : c.gold);
        if (c.bought) {
            // Gold and level reached the disk together.
            EXPECT_EQ(Stored().Gold, Gold());
            EXPECT_EQ(Stored().StatUpgradeSaveDic.at(STATTYPE::DEFEND), c.level + 1);
        }
    }
}

TEST(StatBalance, EffectsAndPricesStayInRangeAtAnyLevel) {
    // A level far beyond the bound reads as the bound; nothing turns negative.
    for (const int level : {0, 1, GCP_Stat::MaxStatLevel, 200'000'000, INT_MAX, -5}) {
        SCOPED_TRACE(level);
        for (const int effect :
             {GCP_Stat::Stat_MaxHp(level), GCP_Stat::Stat_Attack(level),
              GCP_Stat::Stat_HealingPackHeal(level), GCP_Stat::Stat_LevelUpHeal(level),
              GCP_Stat::Stat_LevelUpUpgradeEquipment(level), GCP_Stat::Stat_ComboDamage(level),
              GCP_Stat::Stat_GoldMaster(level), GCP_Stat::Stat_TimeReward(level)}) {
            EXPECT_GE(effect, 0);
            EXPECT_LE(effect, GCP_Stat::MaxEffect);
        }
        EXPECT_LE(GCP_Stat::Stat_Defend(level), 100);
        // Start price and step are both at the maximum, so from level 1 on the plain sum is past
        // the cap, and at -5 it would be negative.
        const auto price =
            GCP_Stat::StatPrice(GameConstProperty::MaxPrice, GameConstProperty::MaxPrice, level);
        EXPECT_GE(price, 0);
        EXPECT_LE(price, GameConstProperty::MaxPrice);
    }
    // 100 + 3 x 50 = 250. At level 60,000,000 the same sum is 3,000,000,100, more than an int
    // holds.
    EXPECT_EQ(GCP_Stat::StatPrice(100, 50, 3), 250);
    // The price that used to wrap negative (StartPrice + L x step past 2^31) is held at the cap.
    EXPECT_EQ(GCP_Stat::StatPrice(100, 50, 60'000'000), GameConstProperty::MaxPrice);
}

TEST_F(StatShopTest, NegativeAmountsAreRefusedBothWays) {
    Gold() = 500;
    manager->GameData._BasicData.Dia = 40;
    EXPECT_FALSE(manager->GoldChange(-100, false));
    EXPECT_FALSE(manager->GoldChange(-100, true));
    // INT_MIN has no positive counterpart in an int, so a check that negates the amount first
    // would overflow.
    EXPECT_FALSE(manager->DiaChange(INT_MIN, false));
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(manager->GameData._BasicData.Dia, 40);
    // A price of -1 would pass a plain "enough gold" test and pay the buyer, so neither gold nor
    // level may move.
    EXPECT_FALSE(manager->BuyStatUpgrade(STATTYPE::MAXHP, -1, StatScriptableObject::kNoCap));
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(LevelOf(STATTYPE::MAXHP), 0);
}

// RandomUpgrade is given no stat record, so no MaxLv can stop it; MaxStatLevel is the one limit
// left.
TEST_F(StatShopTest, RandomUpgradePassesTheCapButNotTheBound) {
    Random draws(7);
    for (int i = 0; i < 40; ++i) {
        const STATTYPE winner = StatShop::RandomUpgrade(*manager, draws);
        EXPECT_TRUE(IsEnumMember(winner));
    }
    int total = 0;
    for (const auto& [stat, level] : manager->GameDataHelper._BasicData.StatUpgradeDic) {
        total += level;
    }
    // Levels start at 0, so a sum of 40 after 40 draws means that no draw was lost or counted
    // twice.
    EXPECT_EQ(total, 40);
    EXPECT_EQ(Stored().StatUpgradeSaveDic, manager->GameDataHelper._BasicData.StatUpgradeDic);
    LevelOf(STATTYPE::GOLDMASTER) = GCP_Stat::MaxStatLevel;
    EXPECT_FALSE(manager->StatUpgrade(STATTYPE::GOLDMASTER));
    EXPECT_EQ(LevelOf(STATTYPE::GOLDMASTER), GCP_Stat::MaxStatLevel);
}

TEST_F(StatShopTest, TheBotBuysTheCheapestUsefulLevelsUntilTheGoldRunsOut) {
    StatContent stats;
    for (int i = 0; i < 10; ++i) {
        stats.Records[static_cast<std::size_t>(i)] =
            Record(static_cast<STATTYPE>(i), 2, 100 + 10 * i, 100);
    }
    // The time reward would be cheapest, but pays nothing in a run.
    stats.Records[9].StartPrice = 1;
    // 410 gold would also pay for 100, 110 and the first stat's second level at 200, leaving 0.
    // The 80 expected below therefore shows that 120 was chosen instead.
    Gold() = 100 + 110 + 200;
    std::vector<std::string> bought;
    StatShop::BuyBetweenRuns(*manager, stats, bought);
    // 100, then 110; then 120 beats the second level of the first (200); 80 buys nothing.
    EXPECT_EQ(bought, (std::vector<std::string>{"stat:MAXHP:1", "stat:ATTACKPOWER:1",
                                                "stat:HEALINGPACKHEAL:1"}));
    EXPECT_EQ(Gold(), 80);
}

TEST(StatSaves, AnOlderRecordKeepsItsLevelsAndAnAbsurdOneIsHeldToTheBound) {
    const std::filesystem::path v1 =
        std::filesystem::path(CUBEDIVE_TEST_FIXTURES) / "progress" / "v1" / "BasicData.json";
    const std::string old = Testing::ReadFixture(v1);
    {
        MemoryDevice device;
        device.preferences.SetInt("New", 1);
        // The save must be in place before Start, which loads the levels from it.
        device.saves.Save("BasicData", old);
        auto manager = device.Start();
        EXPECT_EQ(StatShop::Level(*manager, STATTYPE::COMBOTIME), 5);
        // The pane's operation works on it at once.
        const StatScriptableObject stat = Record(STATTYPE::COMBOTIME, 20, 100, 60);
        // Level 5 costs 100 + 5 x 60 = 400, and the cap of 20 leaves room for it.
        EXPECT_TRUE(StatShop::Buy(*manager, stat));
        EXPECT_EQ(StatShop::Level(*manager, STATTYPE::COMBOTIME), 6);
        EXPECT_EQ(manager->GameData._BasicData.Gold, 12345 - 400);
    }
    {
        MemoryDevice device;
        device.preferences.SetInt("New", 1);
        device.saves.Save(
            "BasicData", Testing::ReplaceOnce(old, "\"COMBOTIME\": 5", "\"COMBOTIME\": 200000000"));
        // The capture has to exist before Start, since the repair is logged while the record
        // loads.
        LogCapture log;
        auto manager = device.Start();
        EXPECT_EQ(StatShop::Level(*manager, STATTYPE::COMBOTIME), GCP_Stat::MaxStatLevel);
        EXPECT_EQ(Testing::CountLinesStartingWith(log, "Save repair: "), 1);
    }
}

}  // namespace
}  // namespace Vostrel

namespace Vostrel {
namespace {

// A stats file whose DEFEND record is `defend` (the other nine are plain).
std::string StatsFile(const std::string& defend, bool withTimeReward = true) {
    std::string text = "{\"Stats\": [";
    for (int i = 0; i < 10; ++i) {
        const auto kind = static_cast<STATTYPE>(i);
        if (kind == STATTYPE::TIMEREWARD && !withTimeReward) {
            continue;
        }
        // The comma goes before a record, not after it. TIMEREWARD is the last kind, so leaving it
        // out still gives valid JSON.
        if (i > 0) {
            text += ",";
        }
        text += kind == STATTYPE::DEFEND
                    ? defend
                    : "{\"Kind\":\"" + std::string(EnumName(kind)) +
                          "\",\"Name\":\"N\",\"Introduce\":\"I\",\"Sprite\":\"S\",\"MaxLv\":-1,"
                          "\"StartPrice\":10,\"UgradePrice\":5}";
    }
    return text + "]}";
}

// LoadStats returns an empty string on success and a message otherwise. Each bad text differs from
// a good one by a single change, so the message can be tied to that change.
TEST(StatRecords, TheLoaderRefusesRecordsTheGameCouldNotSell) {
    const std::string good =
        R"({"Kind":"DEFEND","Name":"N","Introduce":"I","Sprite":"S","MaxLv":30,"StartPrice":120,"UgradePrice":60})";
    StatContent loaded;
    // The unchanged text must load first; otherwise the cases below could fail for a reason they
    // do not name.
    ASSERT_EQ(LoadStats(JsonDocument::Parse(StatsFile(good), "stats.json"), loaded), "");
    EXPECT_EQ(loaded.Get(STATTYPE::DEFEND).MaxLv, 30);
    EXPECT_EQ(loaded.Get(STATTYPE::DEFEND).UgradePrice, 60);

    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The replaced texts occur in the DEFEND record alone, as the plain records have other
    // numbers. Two cases break two rules at once: a second DEFEND also removes MAXHP, and MaxLevel
    // also removes MaxLv. The expected words fix which problem is reported.
    const Case cases[] = {
        {"a cap of 0", Testing::ReplaceOnce(StatsFile(good), "\"MaxLv\":30", "\"MaxLv\":0"),
         "never be raised"},
        {"a negative price",
         Testing::ReplaceOnce(StatsFile(good), "\"StartPrice\":120", "\"StartPrice\":-1"),
         "StartPrice"},
        {"a price past the cap",
         Testing::ReplaceOnce(StatsFile(good), "\"UgradePrice\":60", "\"UgradePrice\":1000000000"),
         "UgradePrice"},
        {"a stat missing", StatsFile(good, false), "TIMEREWARD is missing"},
        {"a stat twice",
         Testing::ReplaceOnce(StatsFile(good), "\"Kind\":\"MAXHP\"", "\"Kind\":\"DEFEND\""),
         "defined twice"},
        {"an unknown field",
         Testing::ReplaceOnce(StatsFile(good), "\"MaxLv\":30", "\"MaxLevel\":30"), "MaxLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatContent out;
        const std::string error = LoadStats(JsonDocument::Parse(c.text, "stats.json"), out);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The name given to Parse must come back in the message, so that a reader knows which file
        // to mend.
        EXPECT_NE(error.find("stats.json"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Vostrel

/*
 * Exercises the shop's rules (chests, gold packs, gifts, the Dia offer, free packages), the
 * catch-up for time away and the checks on the authored files. The fixture tests start a
 * GameDataManager on an in-memory device, write the fields of its basic data directly, call a
 * function of Shop or OfflineCatchUp and read the same fields back. Chest and gift tables come
 * from the real JSON through Authored(), so a change of balance there can fail a test here. The
 * catch-up tests depend on a time stamp in the preferences, which has to be in place before Run is
 * called.
 */
#include <gtest/gtest.h>

#include <climits>

#include "SaveTestSupport.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/StrictJson.h"
#include "progress/GCP_Shop.h"
#include "progress/GameConstProperty.h"
#include "progress/GeneralTimer.h"
#include "progress/OfflineCatchUp.h"
#include "progress/PreventMultipleSave.h"
#include "progress/ShopContent.h"
#include "progress/ShopOperations.h"

namespace Vostrel {
namespace {

using Testing::MemoryDevice;

// A file that does not open yields an empty string here, not an error.
std::string ReadText(const std::string& name) {
    std::string text;
    std::ifstream in(std::string(CUBEDIVE_CONTENT_DIR) + "/" + name);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The shop as authored, loaded once.
const ShopContent& Authored() {
    // The lambda runs on the first call only, so a load error is reported in whichever test asks
    // first. Being static, the content outlives every test, and references into it stay valid.
    static const ShopContent shop = [] {
        ShopContent loaded;
        const std::string error = LoadShopContent(
            JsonDocument::Parse(ReadText("shop.json"), "shop.json"),
            JsonDocument::Parse(ReadText("free_packages.json"), "free_packages.json"), loaded);
        EXPECT_EQ(error, "");
        return loaded;
    }();
    return shop;
}

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { manager = device.Start(); }
    // Goes through `manager` on each call, so it still works after a test replaces the manager. A
    // reference kept across such a restart would dangle.
    BasicData& Basic() { return manager->GameData._BasicData; }
    int Owned() { return static_cast<int>(Basic().EquipmentDataList.size()); }

    // Declared before `manager`, so the library and the preferences outlive the manager that uses
    // them.
    MemoryDevice device;
    std::unique_ptr<GameDataManager> manager;
    Random random{7};
};

// ----- chests

TEST(ShopChest, TheRollPicksTheFirstRarityWhoseRunningSumIsAboveIt) {
    struct Case {
        CHESTTYPE chest;
        int roll;
        int rare;
    };
    // The cases sit on the edges of the running sums. The normal chest's sums are 60 and 100, so
    // 59 gives rarity 0 and 60 gives rarity 1. The rare chest's are 0, 50, 95 and 100: a roll of 0
    // is not above-zero territory for rarity 0, whose sum is 0, so it falls to rarity 1, and 95 is
    // the first roll that reaches rarity 3.
    const Case cases[] = {
        {CHESTTYPE::NORMAL, 0, 0},  {CHESTTYPE::NORMAL, 59, 0}, {CHESTTYPE::NORMAL, 60, 1},
        {CHESTTYPE::NORMAL, 99, 1}, {CHESTTYPE::RARE, 0, 1},    {CHESTTYPE::RARE, 49, 1},
        {CHESTTYPE::RARE, 50, 2},   {CHESTTYPE::RARE, 94, 2},   {CHESTTYPE::RARE, 95, 3},
        {CHESTTYPE::RARE, 99, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::ChestRarity(Authored().Chest(c.chest).Chances, c.roll), c.rare)
            << static_cast<int>(c.chest) << " roll " << c.roll;
    }
}

TEST(ShopChest, ManyDrawsKeepToTheTable) {
    Random draws{11};
    std::array<int, 6> normal{};
    std::array<int, 6> rare{};
    for (int i = 0; i < 4000; ++i) {
        const EquipmentData a = Shop::DrawChestItem(Authored().Chest(CHESTTYPE::NORMAL), draws);
        const EquipmentData b = Shop::DrawChestItem(Authored().Chest(CHESTTYPE::RARE), draws);
        ASSERT_TRUE(a._type >= 0 && a._type < 4 && a._equipmentindex >= 0 && a._equipmentindex < 4);
        EXPECT_EQ(a._Level, 1);
        EXPECT_TRUE(a.IfNew);
        ++normal[static_cast<std::size_t>(a._rare)];
        ++rare[static_cast<std::size_t>(b._rare)];
    }
    // Nothing the table gives 0 %, and the shares near the table's.
    EXPECT_EQ(normal[2] + normal[3] + normal[4] + normal[5], 0);
    EXPECT_EQ(rare[0] + rare[4] + rare[5], 0);
    // The margins are about five standard deviations wide at 4000 draws: 0.60 has a deviation near
    // 0.008 and 0.05 one near 0.0035. A failure therefore points to the table or the draw, not to
    // bad luck.
    EXPECT_NEAR(normal[0] / 4000.0, 0.60, 0.04);
    EXPECT_NEAR(rare[3] / 4000.0, 0.05, 0.02);
}

TEST_F(ShopTest, AChestOpensOnlyWhenItsPriceIsMetAndTakesExactlyThat) {
    struct Case {
        const char* name;
        CHESTTYPE chest;
        ChestPayment payment;
        // The caller passes the price, so one chest can cost 60 in the shop and 55 on a reopen. It
        // matters for DIA payment only and is 0 in the other cases.
        int price;  // Dia asked
        int dia, normalKeys, rareKeys, coolTime;
        bool opens;
        int diaAfter, normalKeysAfter, rareKeysAfter, coolTimeAfter;
    };
    // A free opening needs a cool-down of 0 and starts it anew; keys and Dia work while it runs
    // and leave it as it is. There is no fallback between payments: "no rare key" fails with 500
    // Dia and three normal keys at hand, and nothing is taken.
    const Case cases[] = {
        {"free normal", CHESTTYPE::NORMAL, ChestPayment::FREE, 0, 0, 0, 0, 0, true, 0, 0, 0,
         GCP_Shop::NormalChestAdsCoolTime},
        {"free rare", CHESTTYPE::RARE, ChestPayment::FREE, 0, 0, 0, 0, 0, true, 0, 0, 0,
         GCP_Shop::RareChestAdsCoolTime},
        {"free while cooling", CHESTTYPE::NORMAL, ChestPayment::FREE, 0, 0, 0, 0, 5, false, 0, 0, 0,
         5},
        {"normal key", CHESTTYPE::NORMAL, ChestPayment::KEY, 0, 0, 2, 1, 100, true, 0, 1, 1, 100},
        {"rare key", CHESTTYPE::RARE, ChestPayment::KEY, 0, 0, 2, 1, 100, true, 0, 2, 0, 100},
        {"no rare key", CHESTTYPE::RARE, ChestPayment::KEY, 0, 500, 3, 0, 100, false, 500, 3, 0,
         100},
        {"shop Dia", CHESTTYPE::NORMAL, ChestPayment::DIA, 60, 100, 0, 0, 100, true, 40, 0, 0, 100},
        {"reopen Dia", CHESTTYPE::NORMAL, ChestPayment::DIA, 55, 60, 0, 0, 100, true, 5, 0, 0, 100},
        {"rare reopen Dia", CHESTTYPE::RARE, ChestPayment::DIA, 260, 300, 0, 0, 100, true, 40, 0, 0,
         100},
        {"one Dia short", CHESTTYPE::RARE, ChestPayment::DIA, 300, 299, 0, 0, 100, false, 299, 0, 0,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager, so every balance is set again for each of them.
        Basic().Dia = c.dia;
        Basic().NormalChestKeyNumber = c.normalKeys;
        Basic().RareChestKeyNumber = c.rareKeys;
        (c.chest == CHESTTYPE::RARE ? Basic().RareChestFreeVideoLeftTime
                                    : Basic().NormalChestFreeVideoLeftTime) = c.coolTime;
        // Items and saves pile up over the cases, so both are compared with their count just
        // before this opening, not with a fixed number.
        const int owned = Owned();
        const int saves = device.saves.SaveCount();
        const std::optional<EquipmentData> item = Shop::OpenChest(
            *manager, Authored().Chest(c.chest), c.chest, c.payment, c.price, random);
        EXPECT_EQ(item.has_value(), c.opens);
        EXPECT_EQ(Owned(), owned + (c.opens ? 1 : 0));
        EXPECT_EQ(Basic().Dia, c.diaAfter);
        EXPECT_EQ(Basic().NormalChestKeyNumber, c.normalKeysAfter);
        EXPECT_EQ(Basic().RareChestKeyNumber, c.rareKeysAfter);
        EXPECT_EQ(Shop::ChestCoolTime(Basic(), c.chest), c.coolTimeAfter);
        // Price and item reach the disk in one write, or nothing is written.
        EXPECT_EQ(device.saves.SaveCount(), saves + (c.opens ? 1 : 0));
    }
}

TEST_F(ShopTest, TheBadgeCountsTheChestsThatOpenForFree) {
    Basic().NormalChestFreeVideoLeftTime = 0;
    Basic().RareChestFreeVideoLeftTime = 0;
    EXPECT_EQ(Shop::FreeChestCount(Basic()), 2);
    // A single unit of cool-down left is enough to drop the chest from the badge.
    Basic().RareChestFreeVideoLeftTime = 1;
    EXPECT_EQ(Shop::FreeChestCount(Basic()), 1);
}

TEST_F(ShopTest, AGoldPackIsRefusedWhenTheDiaFallShort) {
    const GoldPack& pack = Authored().GoldPacks[1];
    Basic().Dia = pack.Dia - 1;
    EXPECT_FALSE(Shop::BuyGoldPack(*manager, pack));
    EXPECT_EQ(Basic().Gold, 0);
    EXPECT_EQ(Basic().Dia, pack.Dia - 1);
    Basic().Dia = pack.Dia;
    // One below the cap, so the pack's gold would run past it. The balance stops at MaxGold, yet
    // the full price in Dia is still taken.
    Basic().Gold = GameConstProperty::MaxGold - 1;
    EXPECT_TRUE(Shop::BuyGoldPack(*manager, pack));
    EXPECT_EQ(Basic().Dia, 0);
    EXPECT_EQ(Basic().Gold, GameConstProperty::MaxGold);
}

// ----- gifts

TEST_F(ShopTest, TheSpecialGiftOpensAtSevenRunsAndSevenAdvertsOnceADay) {
    Basic().SpecialGiftPlayTime = 7;
    // One advert short of the seven needed, with the runs already there, so the refusal can only
    // come from the adverts. UpAdsCount below supplies the missing one.
    Basic().SpecialGiftPlayAdsTime = 6;
    EXPECT_FALSE(Shop::TakeSpecialGift(*manager, Authored(), 0, random));
    manager->UpAdsCount(false);
    ASSERT_TRUE(Shop::CanTakeSpecialGift(Basic()));
    const std::optional<GameReward> reward = Shop::TakeSpecialGift(*manager, Authored(), 7, random);
    ASSERT_TRUE(reward.has_value());
    EXPECT_TRUE(Basic().SpecialGiftGetted);
    EXPECT_FALSE(Shop::TakeSpecialGift(*manager, Authored(), 7, random)) << "twice in a day";
    // The claim and its reward are on disk together.
    MemoryDevice& stored = device;
    // Reset first: a plain assignment would build the new manager while the old one still exists.
    // The new one then reads only what had reached the library, and the balances can equal the
    // reward because the record began with none.
    manager.reset();
    manager = stored.Start();
    EXPECT_TRUE(Basic().SpecialGiftGetted);
    EXPECT_EQ(Basic().Gold, reward->Gold);
    EXPECT_EQ(Basic().Dia, reward->Dia);
}

TEST(ShopGift, EveryTierAndChoiceDrawsWithinItsTable) {
    Random draws{3};
    for (int c = 0; c < ShopContent::kGiftTiers; ++c) {
        for (int d = 0; d < ShopContent::kGiftChoices; ++d) {
            const GiftChoice& table =
                Authored().SpecialGift[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
            // The values are random, so each table is drawn from repeatedly to give a wrong bound
            // a chance to show.
            for (int n = 0; n < 50; ++n) {
                const std::vector<PackageItem> package =
                    Shop::SpecialGiftPackage(Authored(), c, d, draws);
                // Has to be an ASSERT, since the loop below indexes the table with the package's
                // positions.
                ASSERT_EQ(package.size(), table.size());
                for (std::size_t i = 0; i < package.size(); ++i) {
                    EXPECT_EQ(package[i].PackageEnum, table[i].Kind);
                    EXPECT_GE(package[i].Value, table[i].Min);
                    // Max itself is excluded: an entry from 60 to 100 yields 60 to 99.
                    EXPECT_LT(package[i].Value, table[i].Max);
                }
            }
        }
    }
    // A tier past the table (a ninth dungeon) takes the last one, never a read past the end.
    EXPECT_EQ(Shop::SpecialGiftPackage(Authored(), 12, 1, draws).size(),
              Authored().SpecialGift[7][1].size());
}

TEST_F(ShopTest, TheDiaOfferPaysByLevelAndLevelsUp) {
    Basic().DiaAdsLevel = 3;
    Basic().DiaAdsLevelExp = 2;
    // Pays twice the level held before the advert, so 3 gives 6 even though this advert also lifts
    // the level to 4. The experience goes from 2 to 3, which completes level 3, and starts again
    // at 0.
    EXPECT_EQ(Shop::WatchDiaAds(*manager), 6);
    EXPECT_EQ(Basic().Dia, 6);
    EXPECT_EQ(Basic().DiaAdsLevel, 4);
    EXPECT_EQ(Basic().DiaAdsLevelExp, 0);
    EXPECT_EQ(Basic().DiaAdsCoolTime, GCP_Shop::DiaAdsCoolTime);
    EXPECT_EQ(Shop::WatchDiaAds(*manager), 0) << "while cooling down";
    EXPECT_EQ(Basic().Dia, 6);
    // Without this the next call would be refused by the cool-down and return 0, whatever the
    // level.
    Basic().DiaAdsCoolTime = 0;
    Basic().DiaAdsLevel = 15;
    Basic().DiaAdsLevelExp = 20;
    EXPECT_EQ(Shop::WatchDiaAds(*manager), 30);
    EXPECT_EQ(Basic().DiaAdsLevel, 15) << "the top level holds";
}

TEST_F(ShopTest, AFreePackageWaitsForEveryGoalThenMovesTheChainOn) {
    ShopContent shop;
    AchieveScriptableObject package;
    package.Name = "P";
    package._AchieveWithVlAr = {{ACHIEVETYPEE::PLAYTIME, 5}, {ACHIEVETYPEE::REACHLEVEL, 1}};
    package.PackageItemLists = {
        {PACKAGEE::GOLD, 100}, {PACKAGEE::RANDOMGAMEITEM, 20}, {PACKAGEE::RANDOMGAMEITEM, 30}};
    // A chain of one package, built by hand so that the goals do not depend on the authored file.
    // Taking it moves the index to 1, which is past the end.
    shop.FreePackages = {package};
    for (int run = 0; run < 4; ++run) {
        manager->UpPlayTimeCount();
    }
    const std::vector<Shop::FreePackageGoal> goals = Shop::FreePackageGoals(package, *manager);
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].Progress, 4);
    EXPECT_FALSE(goals[0].Met);
    EXPECT_TRUE(goals[1].Met) << "the level goal is met from the start";
    // One goal met out of two is not enough. The refusal must also leave the progress alone,
    // because the fifth run below completes it.
    EXPECT_FALSE(Shop::TakeFreePackage(*manager, shop)) << "four runs of five";

    manager->UpPlayTimeCount();
    manager->UpAdsCount(true);
    const std::optional<GameReward> reward = Shop::TakeFreePackage(*manager, shop);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->Gold, 100);
    // How the random items spread over the kinds is left to the draw; only the sum of the two
    // entries, 20 + 30, is fixed.
    int items = 0;
    for (const int n : reward->GameItem) {
        items += n;
    }
    EXPECT_EQ(items, 50);
    EXPECT_EQ(Basic().FreePackageIndex, 1);
    // The counts go back to 0 with the claim, so runs made for this package do not count towards a
    // following one.
    EXPECT_EQ(Basic().FreePackagePlayTime, 0);
    EXPECT_EQ(Basic().FreePackagePlayAdsTime, 0);
    EXPECT_EQ(Shop::CurrentFreePackage(shop, Basic()), nullptr) << "the chain is done";
    EXPECT_FALSE(Shop::TakeFreePackage(*manager, shop));
    EXPECT_EQ(Basic().Gold, 100) << "paid once";
}

// ----- the offline catch-up

TEST(OfflineCatchUpTest, DailyTimersKeepTheirPhaseAndSayWhenTheyWrapped) {
    struct Case {
        int t;
        std::int64_t away;
        int after;
        bool wrapped;
    };
    // The result stays within 1 to 86400 and is never 0: running out exactly, as with 100 after
    // 100, already starts a full new day. With 150 away, 50 seconds fall into the new day, and
    // 86400 - 50 leaves 86350. The last case leaves a remainder of 46588 seconds, so 5 - 46588 +
    // 86400 gives 39817, with a time away that does not fit in an int.
    const Case cases[] = {
        {100, 50, 50, false},
        {100, 100, 86400, true},
        {100, 3 * 86400, 100, true},  // three whole days: the same phase, and a new day
        {100, 150, 86350, true},
        {86400, 86399, 1, false},
        {5, std::int64_t{INT_MAX} * 4, 5 - (std::int64_t{INT_MAX} * 4) % 86400 + 86400, true},
    };
    for (const Case& c : cases) {
        bool wrapped = false;
        EXPECT_EQ(OfflineCatchUp::DailyTimerAfter(c.t, c.away, wrapped), c.after)
            << c.t << " after " << c.away;
        EXPECT_EQ(wrapped, c.wrapped) << c.t << " after " << c.away;
    }
}

TEST(OfflineCatchUpTest, TheTimeRewardCountsWholeHoursUpToTen) {
    struct Case {
        std::int64_t away;
        int level;
        int gold;
    };
    // The gold is 50 times the level for each hour, so two hours at level 3 give 300 and thirty
    // hours stop at ten, 1500. Exactly 3600 seconds still pay nothing; 3601 pay the first hour.
    // The last case checks that the hours are capped before they are multiplied, as 49999500 fits
    // in an int.
    const Case cases[] = {
        {2 * 3600, 3, 300},
        {30 * 3600, 3, 1500},
        {59 * 60, 3, 0},
        {3600, 3, 0},
        {3601, 3, 150},
        {2 * 3600, 0, 0},
        {INT64_MAX / 2, 99999, 50 * 99999 * 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OfflineCatchUp::TimeRewardGold(c.away, c.level), c.gold)
            << c.away << " s at level " << c.level;
    }
}

// Adds the save guard and a shorthand for one catch-up at a chosen time. The manager comes from
// ShopTest's SetUp, so fields can be set before Run, and the gold paid is kept in `gold` for the
// checks.
class LeftTimeTest : public ShopTest {
protected:
    BasicData& Run(std::int64_t now) {
        gold = OfflineCatchUp::Run(*manager, &guard, device.preferences, now);
        return Basic();
    }
    PreventMultipleSave guard{device.saves};
    int gold = 0;
};

TEST_F(LeftTimeTest, TimeAwayRunsTheCooldownsDownAndPaysTheTimeReward) {
    device.preferences.SetInt(GeneralTimer::TIMESTAMPKEY, 1000);
    // The reward's level is set in GameDataHelper's basic data, not in the GameData that Basic()
    // returns. Level 3 over 7200 seconds makes 50 * 3 * 2 = 300.
    manager->GameDataHelper._BasicData.StatUpgradeDic[STATTYPE::TIMEREWARD] = 3;
    Basic().NormalChestFreeVideoLeftTime = 21600;
    Basic().RareChestFreeVideoLeftTime = 172800;
    Basic().DiaAdsCoolTime = 1800;
    Basic().StatRandomUpgradeCoolTime = 100;
    Basic().SpecialGiftRefreshLeftTime = 10000;
    Basic().SpecialGiftGetted = true;
    Run(1000 + 7200);
    EXPECT_EQ(gold, 300);
    EXPECT_EQ(Basic().Gold, 300);
    EXPECT_EQ(Basic().NormalChestFreeVideoLeftTime, 21600 - 7200);
    EXPECT_EQ(Basic().RareChestFreeVideoLeftTime, 172800 - 7200);
    // These two had less left than the 7200 seconds away, and they stop at 0 instead of going
    // negative.
    EXPECT_EQ(Basic().DiaAdsCoolTime, 0);
    EXPECT_EQ(Basic().StatRandomUpgradeCoolTime, 0);
    EXPECT_EQ(Basic().SpecialGiftRefreshLeftTime, 2800);
    EXPECT_TRUE(Basic().SpecialGiftGetted) << "the same gift day";
    // The stamp moves on to the time of this run, 1000 + 7200, so the same absence is not paid
    // twice.
    EXPECT_EQ(device.preferences.GetInt(GeneralTimer::TIMESTAMPKEY), 8200);
}

TEST_F(LeftTimeTest, AGiftDayThatEndsAwayResetsTheGiftAndTheAdvertAllowance) {
    device.preferences.SetInt(GeneralTimer::TIMESTAMPKEY, 500);
    Basic().SpecialGiftRefreshLeftTime = 100;
    Basic().SpecialGiftGetted = true;
    Basic().SpecialGiftPlayTime = 9;
    Basic().SpecialGiftPlayAdsTime = 9;
    Basic().OneDayAdsRefreshLeftTime = 100;
    Basic().OnedayAdsCount = 15;
    guard.OnedaySaveTimeLeft = 0;
    guard.OnedaySaveTime_RefreshTime = 100;
    // Three whole days bring each daily timer back to 100, just where it began. The timer's value
    // alone would not show that a day ended; the resets below rest on the wrap being reported
    // separately.
    Run(500 + 3 * 86400);
    EXPECT_EQ(Basic().SpecialGiftRefreshLeftTime, 100);
    EXPECT_FALSE(Basic().SpecialGiftGetted);
    EXPECT_EQ(Basic().SpecialGiftPlayTime, 0);
    EXPECT_EQ(Basic().SpecialGiftPlayAdsTime, 0);
    EXPECT_EQ(Basic().OnedayAdsCount, 0);
    EXPECT_EQ(guard.OnedaySaveTimeLeft, PreventMultipleSave::kSavesPerPeriod);
    EXPECT_EQ(gold, 0) << "no time reward stat";
}

TEST_F(LeftTimeTest, NoStampAFutureStampOrAnUnreadableOneCountsAsNoTimeAway) {
    struct Case {
        const char* name;
        std::function<void(IPreferences&)> stamp;
        std::int64_t now;
        const char* logged;  // a fragment of the warning, or null for none
    };
    const Case cases[] = {
        {"no stamp", [](IPreferences& p) { p.DeleteKey(GeneralTimer::TIMESTAMPKEY); }, 5000,
         nullptr},
        {"the same second", [](IPreferences& p) { p.SetInt(GeneralTimer::TIMESTAMPKEY, 5000); },
         5000, nullptr},
        {"clock moved back", [](IPreferences& p) { p.SetInt(GeneralTimer::TIMESTAMPKEY, 9000); },
         5000, "later than now"},
        {"not a number",
         [](IPreferences& p) { p.SetString(GeneralTimer::TIMESTAMPKEY, "yesterday"); }, 5000,
         "does not read"},
    };
    // With a reward level set, any time wrongly counted as away could show up as gold, not only in
    // the chest's cool-down.
    manager->GameDataHelper._BasicData.StatUpgradeDic[STATTYPE::TIMEREWARD] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.stamp(device.preferences);
        Basic().NormalChestFreeVideoLeftTime = 600;
        Basic().Gold = 0;
        // Created anew for each case, so a warning from an earlier one cannot satisfy this one.
        LogCapture log;
        Run(c.now);
        EXPECT_EQ(Basic().NormalChestFreeVideoLeftTime, 600);
        EXPECT_EQ(gold, 0);
        bool found = false;
        for (const LogCapture::Line& line : log.Lines()) {
            found = found || (c.logged != nullptr && line.level == LogLevel::Warning &&
                              line.text.find(c.logged) != std::string::npos);
        }
        EXPECT_EQ(found, c.logged != nullptr);
        // The stamp is now, so the next start counts from here.
        EXPECT_EQ(device.preferences.GetInt(GeneralTimer::TIMESTAMPKEY, -1), c.now);
    }
}

TEST_F(LeftTimeTest, AStampFromLongAgoCannotOverflowAnything) {
    // The widest gap two ints allow: from INT_MIN to INT_MAX are 4294967295 seconds, which only a
    // 64-bit difference can hold. The cool-down still ends at 0, the gift timer stays within its
    // day, and the reward is capped at ten hours, 50 * 1 * 10 = 500.
    device.preferences.SetInt(GeneralTimer::TIMESTAMPKEY, INT_MIN);
    manager->GameDataHelper._BasicData.StatUpgradeDic[STATTYPE::TIMEREWARD] = 1;
    Basic().RareChestFreeVideoLeftTime = 172800;
    Basic().SpecialGiftRefreshLeftTime = 86400;
    Run(INT_MAX);
    EXPECT_EQ(Basic().RareChestFreeVideoLeftTime, 0);
    EXPECT_GE(Basic().SpecialGiftRefreshLeftTime, 1);
    EXPECT_LE(Basic().SpecialGiftRefreshLeftTime, 86400);
    EXPECT_EQ(gold, 500);
}

// ----- the authored files

TEST(ShopContentTest, MistakesInTheFilesAreRefusedWithThePlace) {
    const std::string shop = ReadText("shop.json");
    const std::string free = ReadText("free_packages.json");
    struct Case {
        const char* name;
        std::string shopText;
        std::string freeText;
        const char* message;
    };
    // Each case spoils one spot in one file and leaves the other as authored. The searched texts
    // include line breaks and indentation to make them unique, so reformatting the JSON fails
    // ReplaceOnce here. The numbers just cross a rule: 61 lifts the sum to 101, a reopen at 70
    // exceeds the price of 60, and a range from 60 to 60 holds no value because Max is excluded.
    const Case cases[] = {
        {"chances not 100",
         Testing::ReplaceOnce(shop, "\"Chances\": [\n      60,", "\"Chances\": [\n      61,"), free,
         "sum to 100"},
        {"reopen dearer", Testing::ReplaceOnce(shop, "\"ReopenPrice\": 55", "\"ReopenPrice\": 70"),
         free, "not cost more"},
        {"unknown key", Testing::ReplaceOnce(shop, "\"Price\": 60", "\"Prize\": 60"), free,
         "Prize"},
        {"a goal of 0", shop,
         Testing::ReplaceOnce(free, "\"PLAYTIME\",\n          \"Value\": 3",
                              "\"PLAYTIME\",\n          \"Value\": 0"),
         "goal must be 1 or more"},
        {"too many items", shop,
         Testing::ReplaceOnce(free, "\"RANDOMUNCOMMONEQUIPMENT\",\n          \"Value\": 1",
                              "\"RANDOMUNCOMMONEQUIPMENT\",\n          \"Value\": 500"),
         "equipment items per entry"},
        {"an empty range",
         Testing::ReplaceOnce(shop, "\"Min\": 60,\n          \"Max\": 100",
                              "\"Min\": 60,\n          \"Max\": 60"),
         free, "must be above Min"},
    };
    for (const Case& c : cases) {
        ShopContent out;
        const std::string error =
            LoadShopContent(JsonDocument::Parse(c.shopText, "shop.json"),
                            JsonDocument::Parse(c.freeText, "free_packages.json"), out);
        // An accepted file fails here too, since an empty error does not contain the expected
        // fragment.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace Vostrel

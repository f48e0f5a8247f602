/*
 * Checks how gained relics are held, levelled and offered, how Sider and Penerater act in real
 * moves, and how achievement goals read saved counters. Fixture tests each get their own harness;
 * gains go through PlayerRelic::GetRelic and strikes through MoveButton, so the path from button
 * to splash damage is covered, with the noting cubes recording what arrives. The test classes sit
 * in registries that outlast a test, and the counting relic keeps static totals, so SetUp
 * registers once but clears the totals each time. The goal test needs no character and calls
 * GetClear on data it fills itself.
 */
#include <gtest/gtest.h>

#include "board/CubeClassRegistry.h"
#include "combat/Enemy.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "items/PlayerRelic.h"
#include "items/Relic.h"
#include "items/RelicContainer.h"
#include "items/RelicUI.h"
#include "platform/Templates.h"
#include "progress/AchieveManage.h"
#include "progress/GameDataManager.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

// A relic that counts its calls.
class CountingRelic : public Relic {
public:
    // Static because the relic object is built from its template and the tests need no pointer to
    // it. The totals cover all instances, so SetUp must clear them.
    static inline int sets = 0;
    static inline int levelUps = 0;
    void Set() override { ++sets; }
    void LevelUp() override { ++levelUps; }
};

// Cubes that note the splash damage they take.
class NotingDirt : public Cube {
public:
    // Summed over hits and not cleared when the pool hands the cube out again, so a test that
    // places one later sets it to 0 first.
    int taken = 0;
    void GetDamaged(int damage, DAMAGETYPE) override { taken += damage; }
};
class NotingEnemy : public Enemy {
public:
    int taken = 0;
    void GetDamaged(int damage, DAMAGETYPE) override { taken += damage; }
    void InteractWithPlayer(int, bool) override {}  // survives the strike
};

class RelicTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TemplateRegistry::Main().Has("TestCounting")) {
            TemplateRegistry::Main().RegisterType<CountingRelic>("TestCounting");
        }
        // One check covers both classes, since they are registered together.
        if (!CubeClassRegistry::Main().Has("TestNotingDirt")) {
            CubeClassRegistry::Main().RegisterType<NotingDirt>("TestNotingDirt");
            CubeClassRegistry::Main().RegisterType<NotingEnemy>("TestNotingEnemy");
        }
        CountingRelic::sets = 0;
        CountingRelic::levelUps = 0;
        counting.Id = "Counting";
        counting.Name = "CountingName";
        counting.Introduce = "CountingIntroduce";
        // Must match the name registered above: it is how a gain finds the class to create.
        counting.Resource = "TestCounting";
        noting = &h.content->Kind("Noting", "TestNotingDirt");
        enemy = &h.content->Kind("Enemy", "TestNotingEnemy");
    }
    PlayerRelic& Held() { return *h.Character()._PlayerRelic; }

    RunFixtures::Harness h;
    RelicScriptableObject counting;
    const CubeScriptableObj* noting = nullptr;
    const CubeScriptableObj* enemy = nullptr;
};

TEST_F(RelicTest, GainingARelicThreeTimesHoldsItOnceAtLevelThree) {
    for (int i = 0; i < 3; ++i) {
        Held().GetRelic(&counting);
    }
    // Fatal, because entry 0 is read next. The first gain calls Set and the two others LevelUp,
    // and the list entry and the live object must agree on level 3.
    ASSERT_EQ(Held().RelicScWithLvLists.size(), 1u);
    EXPECT_EQ(Held().RelicScWithLvLists[0].Lv, 3);
    EXPECT_EQ(Held().RelicLists[0]->Lv, 3);
    EXPECT_EQ(CountingRelic::sets, 1);
    EXPECT_EQ(CountingRelic::levelUps, 2);
    EXPECT_EQ(InGameLogger::Instance()->ShownName(), "CountingName");
}

TEST_F(RelicTest, CappedRelicsAtTheirCapAreNotOfferedNeighboursIncluded) {
    RelicScriptableObject a, b, c, d;
    a.Id = "a";
    a.MaxLv = 3;
    b.Id = "b";
    b.MaxLv = 1;
    c.Id = "c";  // no cap
    d.Id = "d";
    d.MaxLv = 2;
    for (auto* r : {&a, &b, &c, &d}) {
        r->Resource = "TestCounting";
    }
    RelicContainer& container = *RelicContainer::Instance();
    // The two relics that will reach their caps stand side by side: removing entries while walking
    // the list could skip the second one. The expected result also fixes that the order of the
    // rest is kept.
    container.RelicScriptableObjList = {&a, &b, &d, &c};
    for (int i = 0; i < 3; ++i) {
        Held().GetRelic(&a);
    }
    Held().GetRelic(&b);
    Held().GetRelic(&d);  // level 1 of 2: still offered
    // Five levels on a relic without a cap, which must stay on offer.
    for (int i = 0; i < 5; ++i) {
        Held().GetRelic(&c);
    }
    EXPECT_EQ(container.GetRelicScObjs(), (std::vector<const RelicScriptableObject*>{&d, &c}));
}

TEST_F(RelicTest, LockedSetsAreOnlyInTheFullList) {
    RelicScriptableObject locked;
    locked.Id = "locked";
    RelicContainer& container = *RelicContainer::Instance();
    container.AchieveWithRelic.assign(8, {});
    for (auto& set : container.AchieveWithRelic) {
        // All eight sets get the same unmet goal, floor 500 in the first dungeon, and just set 0
        // holds a relic.
        set._AchieveWithVl = {ACHIEVETYPEE::DUNGEONONEFLOOR, 500};
    }
    container.AchieveWithRelic[0].RelicScriptableObjects = {&locked};
    const auto offered = container.GetRelicScObjs();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), &locked), 0);
    const auto all = container.GetAllRelicScObjs();
    EXPECT_EQ(std::count(all.begin(), all.end(), &locked), 1);
    // Finishing at exactly the goal unlocks the set. The container is not refilled, so the next
    // call must read the new progress; the unlocked relic comes last in the list.
    h.run->Data().GameFinished(DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE, 500);
    const auto unlocked = container.GetRelicScObjs();
    EXPECT_EQ(unlocked.back(), &locked);
}

TEST_F(RelicTest, TheBadgeShowsMaxOnlyForACappedRelicAtItsCap) {
    RelicScriptableObject capped;
    capped.MaxLv = 3;
    // Left at its default MaxLv, which counts as no cap, so level 30 is still shown as a number.
    RelicScriptableObject open;
    EXPECT_EQ(RelicUI::LevelText(capped, 2), "Lv.2");
    EXPECT_EQ(RelicUI::LevelText(capped, 3), "Lv.Max");
    EXPECT_EQ(RelicUI::LevelText(open, 30), "Lv.30");
}

TEST_F(RelicTest, SiderSplashesBothSidesOfADownwardStrikeOnAOneCellCube) {
    Held().GetRelic(h.content->sider);
    Held().GetRelic(h.content->sider);  // level 2
    // 31 / 3 drops to 10, so level 2 splashes 20 on each side.
    h.Character().AttackPower = CustomStat(31, 0, 0);
    auto* left = static_cast<NotingDirt*>(h.Place(*noting, {-1, -1}));
    auto* right = static_cast<NotingDirt*>(h.Place(*noting, {1, -1}));
    h.Place(*h.content->dirt, {0, -1});
    h.Character().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(left->taken, 2 * (31 / 3));
    EXPECT_EQ(right->taken, 2 * (31 / 3));
    // Sideways strikes do not splash.
    h.Place(*h.content->dirt, {-1, -1});
    // After the downward move the character stands at {0, -1}, so this cube lies beside the dirt
    // now struck to the left, where a sideways splash would land.
    auto* below = static_cast<NotingDirt*>(h.Place(*noting, {-1, -2}));
    below->taken = 0;  // a pooled object keeps what it noted before
    h.Character().MoveButton(DIRECT::LEFT);
    EXPECT_EQ(below->taken, 0);
}

TEST_F(RelicTest, PeneraterCarriesAStrikeOnAnEnemyToTheCubeBehind) {
    Held().GetRelic(h.content->penerater);
    h.Character().AttackPower = CustomStat(21, 0, 0);
    // This enemy survives the strike, so the character stays where it is and the downward strike
    // further on starts from the same cell.
    h.Place(*enemy, {1, 0});
    auto* behind = static_cast<NotingDirt*>(h.Place(*noting, {2, 0}));
    h.Character().MoveButton(DIRECT::RIGHT);
    EXPECT_EQ(behind->taken, 21 / 2);
    // Dirt in front carries nothing.
    h.Place(*h.content->dirt, {0, -1});
    auto* under = static_cast<NotingDirt*>(h.Place(*noting, {0, -2}));
    // Clears what a reused cube may have noted from the first strike.
    under->taken = 0;
    h.Character().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(under->taken, 0);
}

struct ClearCase {
    // A goal is met once the counter reaches value, equality included.
    ACHIEVETYPEE type;
    int value;
    bool expected;
};

TEST(AchieveManageTest, GoalsReadTheSavedCounters) {
    GameData data;
    GameDataHelper helper;
    data._StatisticsData.WholePlayingTime = 100;
    data._StatisticsData.WholePlayAdsNumber = 3;
    data._StatisticsData.WholeFloorNumber = 900;
    data._BasicData.Level = 7;
    // Best floors are kept per dungeon in the helper, apart from the totals in data. The eighth
    // dungeon has no entry, and its goal of a single floor must count as unmet.
    helper._StatisticsData.BestFloorDic[DUNGEONTYPE::THIRDDUNGEON_LOSTCATLE] = 1200;
    const ClearCase cases[] = {
        {ACHIEVETYPEE::NULL_, 5, true},
        {ACHIEVETYPEE::PLAYTIME, 100, true},
        {ACHIEVETYPEE::PLAYTIME, 101, false},
        {ACHIEVETYPEE::PLAYADSTIME, 4, false},
        {ACHIEVETYPEE::FLOORNUMBER, 900, true},
        {ACHIEVETYPEE::REACHLEVEL, 8, false},
        {ACHIEVETYPEE::DUNGEONTHREEFLOOR, 1200, true},
        {ACHIEVETYPEE::DUNGEONTHREEFLOOR, 1500, false},
        {ACHIEVETYPEE::DUNGEONEIGHTFLOOR, 1, false},
    };
    for (const ClearCase& c : cases) {
        EXPECT_EQ(AchieveManage::GetClear(static_cast<int>(c.type), c.value, data, helper),
                  c.expected)
            << static_cast<int>(c.type) << " " << c.value;
    }
    // A number outside the known goal types counts as met, as NULL_ does, so an unknown goal locks
    // nothing.
    EXPECT_TRUE(AchieveManage::GetClear(99, 5, data, helper));
}

}  // namespace
}  // namespace Vostrel

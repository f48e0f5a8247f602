/*
 * Plays the character through button presses, hits, heals and portals on a harness board and
 * checks what each does to position, floor, experience and hit points. A press goes through its
 * click event and movement locks, then strikes a cube if one is in the way, and moves only if the
 * cell is free afterwards. Damage and strike hooks are chained, each receiving the previous
 * result. The fixture records moves and strikes through callbacks, so its vectors must outlive the
 * harness.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Cube.h"
#include "board/CubeClassRegistry.h"
#include "combat/Player.h"
#include "items/Equipment.h"
#include "items/PlayerEquipment.h"
#include "run/GameManager.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

// A cube that takes every strike and stays, noting what it was struck with.
class SturdyCube : public Cube {
public:
    // Static because the board creates the cubes, not the test; null means nobody is recording.
    static inline std::vector<std::pair<int, bool>>* strikes = nullptr;
    // Never destroys itself, so the struck cell stays occupied and the character can't enter it.
    void InteractWithPlayer(int dmg, bool critical) override {
        if (strikes != nullptr) {
            strikes->emplace_back(dmg, critical);
        }
    }
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is shared by the whole process while SetUp runs for each test, so the class
        // is registered only the first time.
        if (!CubeClassRegistry::Main().Has("TestSturdy")) {
            CubeClassRegistry::Main().RegisterType<SturdyCube>("TestSturdy");
        }
        // Built after the registration, since the content below names the class by its registered
        // text.
        h = std::make_unique<RunFixtures::Harness>();
        sturdy = &h->content->Kind("Sturdy", "TestSturdy");
        SturdyCube::strikes = &strikes;
        h->Character().MovedAction.Subscribe(
            DelegateKey::Tagged(this, 1),
            [this](DIRECT d, bool moved) { moves.emplace_back(d, moved); });
    }
    // The recorder pointer is cleared and the harness released while strikes and moves still
    // exist. Left to member order, h would go last, after the vectors its callbacks write to.
    void TearDown() override {
        SturdyCube::strikes = nullptr;
        h.reset();
    }
    Player& P() { return h->Character(); }

    std::unique_ptr<RunFixtures::Harness> h;
    const CubeScriptableObj* sturdy = nullptr;
    std::vector<std::pair<int, bool>> strikes;
    std::vector<std::pair<DIRECT, bool>> moves;
};

// Three presses are refused. The fourth lifts the lock in its click event yet still doesn't move,
// because the free press is spent on it; the fifth moves.
TEST_F(PlayerTest, ARefusedPressSpendsTheFirstFreePress) {
    P().CantMoveEList.push_back(CantMoveE::ICE);
    int clicks = 0;
    // The ice lets go on the fourth press, as statuses do in the press's first step.
    P().ClickMoveButton.Subscribe(DelegateKey::Tagged(this, 2), [&](DIRECT) {
        if (++clicks == 4) {
            P().CantMoveEList.clear();
        }
    });
    for (int i = 0; i < 4; ++i) {
        P().MoveButton(DIRECT::DOWN);
    }
    EXPECT_EQ(P().location, CubeLocation(0, 0));
    EXPECT_TRUE(moves.empty());
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, -1));
}

TEST_F(PlayerTest, AStruckCubeThatStaysKeepsTheCharacterAndCountsNoFloor) {
    // Replaces whatever lies below, so the strike meets a cube that can't be dug.
    h->Place(*sturdy, {0, -1});
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, 0));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(DIRECT::DOWN, false));
    EXPECT_EQ(h->Manager().Floor, 0);
    EXPECT_EQ(P().NowExp, 0);
    EXPECT_EQ(P().TempCombo, 0);
}

TEST_F(PlayerTest, DiggingDownMovesInTheSamePressAndCountsTheRow) {
    // Makes sure there is a cube to dig; otherwise the press would be a plain step and prove
    // nothing about digging.
    ASSERT_NE(h->At({0, -1}), nullptr);
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, -1));
    EXPECT_EQ(h->At({0, -1}), nullptr);
    EXPECT_EQ(moves.back(), std::make_pair(DIRECT::DOWN, true));
    EXPECT_EQ(h->Manager().Floor, 1);
    EXPECT_EQ(P().NowExp, 1);
    EXPECT_EQ(P().TempCombo, 1);
    // The dug cell stays empty when the window refills.
    P().MoveButton(DIRECT::LEFT);
    P().MoveButton(DIRECT::RIGHT);
    EXPECT_EQ(h->At({0, -1}), nullptr);
}

TEST_F(PlayerTest, SideStepIntoAnEmptyCellStrikesNothingAndCountsNoFloor) {
    // Emptied first so that the press finds no cube and CubeInteraction has no reason to fire.
    h->Clear({-1, 0});
    int interactions = 0;
    P().CubeInteraction.Subscribe(DelegateKey::Tagged(this, 3), [&](Cube*) { ++interactions; });
    P().MoveButton(DIRECT::LEFT);
    EXPECT_EQ(P().location, CubeLocation(-1, 0));
    EXPECT_EQ(interactions, 0);
    EXPECT_EQ(moves.back(), std::make_pair(DIRECT::LEFT, true));
    EXPECT_EQ(h->Manager().Floor, 0);
}

struct CriticalCase {
    float percent;
    int attack;
    int expected;
    bool critical;
};

// Joins the parameter to the existing fixture, so the sturdy cube and recorders are set up as in
// the plain tests.
class PlayerCriticalTest : public PlayerTest, public ::testing::WithParamInterface<CriticalCase> {};

TEST_P(PlayerCriticalTest, CriticalStrikesRoundHalfToEven) {
    const CriticalCase& c = GetParam();
    h->Place(*sturdy, {0, -1});
    // 0 and 100 take chance out of the roll, so each case has one possible outcome.
    P().CriticalPercent = c.percent;
    P().AttackPower = CustomStat(c.attack, 0, 0);
    P().MoveButton(DIRECT::DOWN);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0].first, c.expected);
    EXPECT_EQ(strikes[0].second, c.critical);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerCriticalTest,
                         ::testing::Values(CriticalCase{0.0f, 25, 25, false},
                                           CriticalCase{100.0f, 25, 28, true},
                                           CriticalCase{100.0f, 15, 16, true}));

TEST_F(PlayerTest, TheStrikeHooksRunInOrderBeforeTheCriticalRoll) {
    h->Place(*sturdy, {0, -1});
    P().AttackPower = CustomStat(20, 0, 0);
    P().CubeInteractDamageFuncList.Add(DelegateKey::Tagged(this, 4),
                                       [](int d, Cube*, DIRECT) { return d + 5; });
    P().CubeInteractDamageFuncList.Add(DelegateKey::Tagged(this, 5),
                                       [](int d, Cube*, DIRECT) { return d * 2; });
    P().MoveButton(DIRECT::DOWN);
    ASSERT_EQ(strikes.size(), 1u);
    // (20 + 5) * 2 = 50; the reverse order would give 45.
    EXPECT_EQ(strikes[0].first, 50);
}

// The last hook's result decides: positive is a hit for that amount, zero a block, negative a
// miss. Blocks and misses are both reported as 0 and cost nothing, so only the first 30 comes off
// 100.
TEST_F(PlayerTest, DamageHooksBlockMissAndHitAsTheirLastResultSays) {
    P().MaxHp = CustomStat(100, 0, 0);
    P().Hp = 100;
    std::vector<int> told;
    P().OnGetDamaged.Subscribe(DelegateKey::Tagged(this, 6),
                               [&](int d, DAMAGETYPE) { told.push_back(d); });
    int hook = 0;
    // Captures hook by reference, so one registered hook can first pass damage through and later
    // turn it into a miss.
    P().OnGetDamagedFuncList.Add(DelegateKey::Tagged(this, 7),
                                 [&](int d, DAMAGETYPE) { return hook == 0 ? d : hook; });
    hook = 0;
    P().GetDamaged(30, DAMAGETYPE::NEARDAMGE);
    hook = -5;
    P().GetDamaged(30, DAMAGETYPE::NEARDAMGE);
    P().OnGetDamagedFuncList.Add(DelegateKey::Tagged(this, 8), [](int d, DAMAGETYPE) {
        return d < 0 ? d - 1 : d;  // stays negative: still a miss
    });
    P().GetDamaged(30, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(told, (std::vector<int>{30, 0, 0}));
    EXPECT_EQ(P().Hp, 70);
}

TEST_F(PlayerTest, AOneShotBarrierMayRemoveItselfDuringTheHit) {
    P().MaxHp = CustomStat(100, 0, 0);
    P().Hp = 100;
    const DelegateKey barrier = DelegateKey::Tagged(this, 9);
    // Removes itself while the list is being run. The hook after it must still be called for this
    // hit, and the next hit must go through in full: 100 - 40 = 60.
    P().OnGetDamagedFuncList.Add(barrier, [this, barrier](int, DAMAGETYPE) {
        P().OnGetDamagedFuncList.Remove(barrier);
        return 0;
    });
    int after = 0;
    P().OnGetDamagedFuncList.Add(DelegateKey::Tagged(this, 10), [&](int d, DAMAGETYPE) {
        ++after;
        return d;
    });
    P().GetDamaged(40, DAMAGETYPE::TRAP);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(P().Hp, 100);
    P().GetDamaged(40, DAMAGETYPE::TRAP);
    EXPECT_EQ(P().Hp, 60);
}

TEST_F(PlayerTest, HitPointsReachingZeroEndTheLifeOnce) {
    std::vector<RunEndCause> causes;
    h->Manager().OnPlayerLifeZero.Subscribe(DelegateKey::Tagged(this, 11),
                                            [&](RunEndCause c) { causes.push_back(c); });
    // Ten more than the remaining hit points, to show that Hp stops at 0 instead of going
    // negative.
    P().GetDamaged(P().Hp + 10, DAMAGETYPE::ETC);
    EXPECT_EQ(P().Hp, 0);
    EXPECT_TRUE(h->Manager().IsGameOvered);
    EXPECT_TRUE(h->Manager().AskedOneMoreLife);
    // A blocked hit at zero tells the run controller again; it ignores it during the offer.
    P().OnGetDamagedFuncList.Add(DelegateKey::Tagged(this, 12), [](int, DAMAGETYPE) { return 0; });
    P().GetDamaged(5, DAMAGETYPE::ETC);
    // The event is raised twice, once for the fatal hit and once for the blocked one, so listeners
    // must cope with repeats.
    EXPECT_EQ(causes, (std::vector<RunEndCause>{RunEndCause::HITPOINTS, RunEndCause::HITPOINTS}));
    EXPECT_TRUE(h->run->Ended());
}

TEST_F(PlayerTest, HealsStopAtTheMaximumButReportTheWholeHeal) {
    P().MaxHp = CustomStat(100, 0, 0);
    P().Hp = 95;
    int told = 0;
    P().OnGetHealed.Subscribe(DelegateKey::Tagged(this, 13), [&](int heal) { told = heal; });
    P().GetHealed(30, HEALTYPE::HEALBOX);
    EXPECT_EQ(P().Hp, 100);
    // 95 + 30 is capped at 100, but listeners hear the full 30 rather than the 5 gained.
    EXPECT_EQ(told, 30);
}

TEST_F(PlayerTest, MaximumHitPointsRiseWithTheHitPointsAndNeverLeaveThemAbove) {
    P().MaxHp = CustomStat(50, 0, 0);
    P().Hp = 50;
    // 20% of 50 adds 10 to the maximum, and the current hit points gain the same 10.
    P().MaxHpChange(20, true);
    EXPECT_EQ(P().MaxHp.Value(), 60);
    EXPECT_EQ(P().Hp, 60);
    P().MaxHpChange(50, false);
    // Only the bound is checked: Hp must not be left above the lowered maximum.
    EXPECT_LE(P().Hp, P().MaxHp.Value());
}

// All ten rows count as floors, yet none of them counts as a dug row.
TEST_F(PlayerTest, APortalMovesRowsWithoutComboOrExperience) {
    P().MovePortal("", 10);
    EXPECT_EQ(P().location, CubeLocation(0, -10));
    EXPECT_EQ(h->Manager().Floor, 10);
    EXPECT_EQ(P().NowExp, 0);
    EXPECT_EQ(P().TempCombo, 0);
}

TEST_F(PlayerTest, ExperiencePerRowGrowsEveryHundredFloors) {
    P().Lv = 24;  // a long way to go, so no level-up interferes
    P().GoalExp = 100000;
    // The first row reaches floor 99 and pays 1; the second reaches 100 and pays 2, for a total of
    // 3.
    h->Manager().Floor = 98;
    P().MoveDown();
    EXPECT_EQ(P().NowExp, 1);
    P().MoveDown();
    EXPECT_EQ(P().NowExp, 3);
}

// Other tests build on these starting values, such as the goal of 20 in the level tests, so
// changing one here affects them too.
TEST_F(PlayerTest, TheRunStartsWithTheBaseStatsAndTheBareHand) {
    EXPECT_EQ(P().MaxHp.Value(), 50);
    EXPECT_EQ(P().Hp, 50);
    EXPECT_EQ(P().AttackPower.Value(), 20);
    EXPECT_EQ(P().Lv, 1);
    EXPECT_EQ(P().GoalExp, 20);
    EXPECT_FLOAT_EQ(P().ComboFullTime, 1.5f);
    ASSERT_NE(P()._PlayerEquipment->_Weapon, nullptr);
    EXPECT_EQ(P()._PlayerEquipment->_Weapon->Name(), "Fist");
    EXPECT_EQ(P()._PlayerEquipment->_Shield, nullptr);
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks the effects that cling to the character: ice and webs that hold it, buffer and barrier
 * that stop damage, and potions that change attack, defence or hit points for a while or at once.
 * Tests give a status directly or let the character step onto a cube that gives it, then press,
 * deal damage or let time pass. Holding effects are seen through CantMoveEList, which must be
 * empty before a press can move the character. Blocking effects are seen through the running total
 * of lost hit points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../enemies/CombatHarness.h"
#include "combat/potions/Potions.h"
#include "combat/status/PlayerStatuses.h"
#include "combat/status/SpiderWeb.h"
#include "combat/status/SpiderWebFunction.h"

namespace Vostrel {
namespace {

using CombatFixtures::Combat;

class StatusesTest : public ::testing::Test {
protected:
    Combat combat;

    void SetUp() override { combat.StandOn({0, -5}); }
    Player& Character() { return combat.Character(); }
    // Statuses are searched for under the character, whereas the web's arrow game below hangs
    // under the manager's _CubeFunctionParent.
    template <class T>
    std::vector<T*> Live() {
        return Character().FindObjectsOfType<T>();
    }
    SpiderWebFunction* Web() {
        return combat.Manager()._CubeFunctionParent->FindObjectOfType<SpiderWebFunction>();
    }
};

TEST_F(StatusesTest, IceBreaksOnTheFourthPressAndTheFifthMoves) {
    Character().GetStatus(combat.Status("Iced"));
    auto ice = Live<PlayerStatus_Iced>();
    ASSERT_EQ(ice.size(), 1u);
    EXPECT_EQ(ice[0]->_Img->Sprite, ice[0]->FirstIced);
    // The picture changes at the second press: press 1 still shows the first ice, presses 2 and 3
    // show the second.
    for (int press = 1; press <= 3; ++press) {
        combat.Press(DIRECT::LEFT);
        EXPECT_EQ(Character().location, (CubeLocation{0, -5})) << press;
        EXPECT_EQ(ice[0]->clicknum, press);
        EXPECT_EQ(ice[0]->_Img->Sprite, press >= 2 ? ice[0]->SecondIced : ice[0]->FirstIced);
    }
    combat.Press(DIRECT::LEFT);  // breaks it, does not move
    EXPECT_TRUE(Character().CantMoveEList.empty());
    EXPECT_EQ(Character().location, (CubeLocation{0, -5}));
    EXPECT_TRUE(Live<PlayerStatus_Iced>().empty());
    // The cell to the left is cleared so that the next press can step into it, which shows that
    // the hold is really gone.
    combat.Dig({-1, -5});
    combat.Press(DIRECT::LEFT);
    EXPECT_EQ(Character().location, (CubeLocation{-1, -5}));
}

TEST_F(StatusesTest, TwoIcesHoldTwiceAndCountTheSamePresses) {
    Character().GetStatus(combat.Status("Iced"));
    Character().GetStatus(combat.Status("Iced"));
    EXPECT_EQ(Character().CantMoveEList.size(), 2u);
    // Every press counts for both ices, so four presses free the character, not eight.
    for (int press = 0; press < 4; ++press) {
        combat.Press(DIRECT::DOWN);
    }
    EXPECT_TRUE(Character().CantMoveEList.empty());
    EXPECT_EQ(Character().location, (CubeLocation{0, -5}));
}

TEST_F(StatusesTest, TheWebWantsItsArrowsInOrderAndIgnoresWrongPresses) {
    auto& kind = combat.Kind("web", "SpiderWeb");
    combat.Place<SpiderWeb>(kind, {0, -6});
    combat.Press(DIRECT::DOWN);  // digs the web and steps in: caught
    EXPECT_EQ(Character().location, (CubeLocation{0, -6}));
    SpiderWebFunction* web = Web();
    ASSERT_NE(web, nullptr);
    // The web draws its arrows at random, so only their number can be checked here. A fixed row is
    // then set to make the presses below predictable.
    const std::size_t drawn = web->_SpiderDirect.size();
    EXPECT_GE(drawn, 2u);
    EXPECT_LE(drawn, 4u);
    web->SetArrows({DIRECT::DOWN, DIRECT::LEFT, DIRECT::RIGHT});
    // The right-hand cell is opened before any arrow is pressed, so a right press that wrongly
    // moved the character would show in its position.
    combat.Dig({1, -6});
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(web->progress, 1);
    combat.Press(DIRECT::RIGHT);  // wrong: nothing
    EXPECT_EQ(web->progress, 1);
    combat.Press(DIRECT::LEFT);
    EXPECT_EQ(web->progress, 2);
    // Two arrows are done, so the one at index 2 is wanted next and is drawn half as large again.
    EXPECT_FLOAT_EQ(web->_SpiderArrowObjAr[2]->LocalScale().x, 1.5f);
    combat.Press(DIRECT::RIGHT);  // solved, no move
    EXPECT_TRUE(Character().CantMoveEList.empty());
    EXPECT_EQ(Character().location, (CubeLocation{0, -6}));
    EXPECT_TRUE(Live<PlayerStatus_SpiderWeb>().empty());
    combat.Press(DIRECT::RIGHT);
    EXPECT_EQ(Character().location, (CubeLocation{1, -6}));
}

TEST_F(StatusesTest, TheWebsArrowsAreDrawnOverTheCharactersHeadWhereverItStands) {
    combat.StandOn({3, -9});
    Character().GetStatus(combat.Status("SpiderWeb"));
    SpiderWebFunction* web = Web();
    ASSERT_NE(web, nullptr);
    web->SetArrows({DIRECT::DOWN, DIRECT::LEFT, DIRECT::RIGHT});
    combat.Frames(1);
    const Vector3 at = Character().Position();
    // The starting values lie far outside the board, so the first arrow replaces both.
    float left = 1e9f;
    float right = -1e9f;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector3 arrow = web->_SpiderArrowObjAr[i]->Position();
        EXPECT_TRUE(web->_SpiderArrowObjAr[i]->IsDrawn()) << i;
        EXPECT_FLOAT_EQ(arrow.y, at.y + SpiderWebFunction::kArrowHeight) << i;
        left = std::fmin(left, arrow.x);
        right = std::fmax(right, arrow.x);
    }
    EXPECT_NEAR((left + right) / 2.0f, at.x, 1e-4f) << "the row is centred on the character";
    EXPECT_LT(right - left, 2.0f) << "and fits over one cell and its neighbours";
    // Three arrows are set, so the fourth arrow object stays hidden.
    EXPECT_FALSE(web->_SpiderArrowObjAr[3]->IsDrawn());
}

TEST_F(StatusesTest, WebArrowsAreOnlyTheThreeButtons) {
    for (int i = 0; i < 30; ++i) {
        Character().GetStatus(combat.Status("SpiderWeb"));
        SpiderWebFunction* web = Web();
        ASSERT_NE(web, nullptr);
        for (DIRECT d : web->_SpiderDirect) {
            EXPECT_NE(d, DIRECT::UP);
        }
        // The loop walks over a copy, because the presses advance and finally end the web that
        // owns the list.
        for (DIRECT d : std::vector<DIRECT>(web->_SpiderDirect)) {
            combat.Press(d);
        }
        EXPECT_TRUE(Character().CantMoveEList.empty());
        // A frame lets the solved web go before the next one is made; otherwise Web() could find
        // the old one.
        combat.Frames(1);
    }
}

TEST_F(StatusesTest, TheBufferBlocksOneHitAndWhatElseComesInThatFrame) {
    Character().GetStatus(combat.Status("Buffer"));
    // This frame lets the buffer start before it is hit; the next test covers a hit that comes
    // earlier.
    combat.Frames(1);
    Character().GetDamaged(40, DAMAGETYPE::NEARDAMGE);
    Character().GetDamaged(40, DAMAGETYPE::TRAP);  // same frame: blocked too
    EXPECT_EQ(combat.Lost(), 0);
    combat.Frames(1);
    EXPECT_TRUE(Live<PlayerStatus_Buffer>().empty());
    Character().GetDamaged(40, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(combat.Lost(), 40);
    // The spent buffer must also take its entry out of the damage list, not just disappear.
    EXPECT_TRUE(Character().OnGetDamagedFuncList.Empty());
}

TEST_F(StatusesTest, ABufferMadeLateInAFrameStillBlocksOnlyOnce) {
    Character().GetStatus(combat.Status("Buffer"));
    Character().GetDamaged(40, DAMAGETYPE::NEARDAMGE);  // not yet started: blocked
    // Being hit before its first frame must not earn the buffer a second block: after one frame
    // the next 40 goes through.
    combat.Frames(1);
    Character().GetDamaged(40, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(combat.Lost(), 40);
}

TEST_F(StatusesTest, TheBarrierBlocksEverythingForThreeSeconds) {
    Character().GetStatus(combat.Status("Barrier"));
    // A bubble round the character shows it, and flickers in its last second.
    const auto barrier = Live<PlayerStatus_Barrier>();
    ASSERT_EQ(barrier.size(), 1u);
    EXPECT_TRUE(barrier[0]->_Img->IsDrawn());
    Character().GetDamaged(500, DAMAGETYPE::ETC);
    // 2.9 seconds is just inside the barrier's time, and the 0.2 added below makes 3.1, just past
    // it.
    combat.Seconds(2.9f);
    Character().GetDamaged(500, DAMAGETYPE::PROJECTILE);
    EXPECT_EQ(combat.Lost(), 0);
    combat.Seconds(0.2f);
    Character().GetDamaged(5, DAMAGETYPE::PROJECTILE);
    EXPECT_EQ(combat.Lost(), 5);
}

TEST_F(StatusesTest, TheDefencePotionTakesThreePercentRoundedHalfToEven) {
    Character().GetStatus(combat.Status("DefendPotion"));
    Character().GetDamaged(50, DAMAGETYPE::NEARDAMGE);  // 1.5 rounds to 2
    EXPECT_EQ(combat.Lost(), 48);
    Character().GetDamaged(10, DAMAGETYPE::NEARDAMGE);  // 0.3 rounds to 0
    // Lost() is a running total: 48 and the full 10 make 58. After the potion's four seconds the
    // last hit counts whole, 58 + 50 = 108.
    EXPECT_EQ(combat.Lost(), 58);
    combat.Seconds(4.05f);
    Character().GetDamaged(50, DAMAGETYPE::NEARDAMGE);
    EXPECT_EQ(combat.Lost(), 108);
}

TEST_F(StatusesTest, TheAttackPotionAddsAFifthAndTakesItBackRelatively) {
    Character().AttackPower = CustomStat(100, 0, 0);
    Character().GetStatus(combat.Status("AttackPotion"));
    // The bonus is kept as a whole percentage on the base: 100 with 20 percent on top gives 120.
    EXPECT_EQ(Character().AttackPower.WholeMultiple, 20);
    EXPECT_EQ(Character().AttackPower.Value(), 120);
    combat.Seconds(3.9f);
    EXPECT_EQ(Character().AttackPower.WholeMultiple, 20);
    combat.Seconds(0.2f);
    // The end of the potion leaves 4, not 0, so the bonus is not simply subtracted again. Anyone
    // changing how it is taken back must expect this remainder.
    EXPECT_EQ(Character().AttackPower.WholeMultiple, 4);
}

TEST_F(StatusesTest, PotionsOnTheBoardActAndGo) {
    auto& attack = combat.Kind("attackpotion", "AttackPotion");
    auto& defend = combat.Kind("defendpotion", "DefendPotion");
    auto& heal = combat.Kind("healpotion", "HealingPotion");
    // The three potions lie one below the other, so each downward press takes one and moves the
    // character a row down.
    combat.Place<Cube>(attack, {0, -6});
    combat.Place<Cube>(defend, {0, -7});
    combat.Place<Cube>(heal, {0, -8});
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(Live<PlayerStatus_AttackPotion>().size(), 1u);
    EXPECT_EQ(Character().location, (CubeLocation{0, -6}));
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(Live<PlayerStatus_DefendPotion>().size(), 1u);
    // Hit points are lowered first to leave room for healing; the potion then gives 200 at once,
    // from 100 to 300.
    Character().Hp = 100;
    combat.Press(DIRECT::DOWN);
    EXPECT_EQ(Character().Hp, 300);
    EXPECT_EQ(Character().location, (CubeLocation{0, -8}));
}

}  // namespace
}  // namespace Vostrel

/*
 * Exercises the player's combo and experience rules inside a complete run harness, moving time
 * forward by frames or seconds. The combo tests feed rows through ComboUp and watch when the timer
 * breaks the streak, while the level tests call ExpChange and read back level, surplus and goal.
 * Both also check the bars that display these values.
 */
#include <gtest/gtest.h>

#include "combat/ComboBar.h"
#include "combat/Player.h"
#include "progress/GeneralTimer.h"
#include "run/GameUIManager.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        P().OnComboFail.Subscribe(DelegateKey::Tagged(this, 1), [this] { ++fails; });
    }
    Player& P() { return h.Character(); }
    // Frames until the combo breaks, at most `limit`.
    int FramesUntilBreak(int limit) {
        for (int i = 1; i <= limit; ++i) {
            h.Frames(1);
            if (fails > 0) {
                return i;
            }
        }
        return -1;
    }

    RunFixtures::Harness h;
    int fails = 0;
};

TEST_F(ComboTest, TheThirdRowStartsTheComboAndItBreaksAfterThirtyOneSteps) {
    // Two rows leave Combo at 0 and the timer idle; the third makes it 1 and starts the timer.
    P().ComboUp();
    P().ComboUp();
    EXPECT_EQ(P().Combo, 0);
    EXPECT_FALSE(P().IsComboTimerWorking);
    P().ComboUp();
    EXPECT_EQ(P().Combo, 1);
    EXPECT_TRUE(P().IsComboTimerWorking);
    // 31 waits of 0.05 s at three frames each; the 31st step runs in frame 93.
    EXPECT_EQ(FramesUntilBreak(200), 93);
    EXPECT_EQ(P().Combo, 0);
    EXPECT_EQ(P().TempCombo, 0);
    EXPECT_FALSE(P().IsComboTimerWorking);
}

TEST_F(ComboTest, RowsInTimeKeepTheComboAndALongGapBreaksIt) {
    for (int i = 0; i < 3; ++i) {
        P().ComboUp();
    }
    for (int i = 0; i < 5; ++i) {
        // A break takes 31 waits of 0.05 s, or 1.55 s, so gaps of 1.4 s keep the combo and 1.6 s
        // ends it. Three rows give 1 and five more give 6.
        h.Seconds(1.4f);
        P().ComboUp();
    }
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(P().Combo, 6);
    h.Seconds(1.6f);
    EXPECT_EQ(fails, 1);
    // After a break the count towards the third row starts over, so two rows aren't enough.
    P().ComboUp();
    P().ComboUp();
    EXPECT_EQ(P().Combo, 0);
}

TEST_F(ComboTest, APauseHoldsTheTimer) {
    for (int i = 0; i < 3; ++i) {
        P().ComboUp();
    }
    GeneralTimer::Instance()->TimeScaleAdd(TimeManageE::LEVELUP);
    // A minute is far beyond the 1.55 s limit, so only a held timer can survive it.
    h.Seconds(60.0f);
    EXPECT_EQ(fails, 0);
    GeneralTimer::Instance()->TimeScaleRemove(TimeManageE::LEVELUP);
    h.Seconds(2.0f);
    EXPECT_EQ(fails, 1);
}

TEST_F(ComboTest, TheBarFollowsTheComboAndItsColour) {
    ComboBar* bar = P()._ComboBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->ComboParent->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        P().ComboUp();
    }
    EXPECT_TRUE(bar->ComboParent->ActiveSelf());
    EXPECT_EQ(bar->ComboTex->GetText()->Value, "1 Combo!");
    // The colour stays the same from 0 to 49, then changes at 50 and again at 1000.
    EXPECT_EQ(ComboBar::FillColor(49), ComboBar::FillColor(0));
    EXPECT_NE(ComboBar::FillColor(50), ComboBar::FillColor(49));
    EXPECT_NE(ComboBar::FillColor(1000), ComboBar::FillColor(999));
    P().ComboFail();
    EXPECT_FALSE(bar->ComboParent->ActiveSelf());
}

class LevelTest : public ::testing::Test {
protected:
    Player& P() { return h.Character(); }
    RunFixtures::Harness h;
};

TEST_F(LevelTest, AReachedGoalRaisesOneLevelAndKeepsTheSurplus) {
    // The first goal is 20: 19 + 2 = 21 leaves 1 over. The level-up also puts its own pause on the
    // timer.
    P().NowExp = 19;
    P().ExpChange(2, true);
    EXPECT_EQ(P().Lv, 2);
    EXPECT_EQ(P().NowExp, 1);
    EXPECT_EQ(P().GoalExp, 35);
    EXPECT_EQ(GeneralTimer::Instance()->TimeManageEList(),
              std::vector<TimeManageE>{TimeManageE::LEVELUP});
}

TEST_F(LevelTest, AHugeGainRaisesOneLevelPerCall) {
    int levelUps = 0;
    P().OnLevelUp.Subscribe(DelegateKey::Tagged(this, 1), [&](int vl) { levelUps += vl; });
    P().ExpChange(500, true);
    EXPECT_EQ(P().Lv, 2);
    // 500 - 20 = 480 stays although it exceeds the next goal of 35; a further level needs another
    // call.
    EXPECT_EQ(P().NowExp, 480);
    EXPECT_EQ(levelUps, 1);
}

TEST_F(LevelTest, NoExperienceCountsAtTheTopLevel) {
    P().Lv = 25;
    P().ExpChange(50, true);
    EXPECT_EQ(P().NowExp, 0);
    EXPECT_EQ(P().Lv, 25);
}

TEST_F(LevelTest, ALossNeverTakesALevel) {
    P().NowExp = 5;
    P().ExpChange(50, false);
    // 5 - 50 is held at zero rather than borrowing from the level.
    EXPECT_EQ(P().NowExp, 0);
    EXPECT_EQ(P().Lv, 1);
}

TEST_F(LevelTest, TheLevelBarShowsTheTopLevelAsMax) {
    LvUpBar* bar = h.Manager()._GameUIManager->_LvUpBar;
    EXPECT_EQ(bar->_LvTex->GetText()->Value, "Lv.1");
    P().Lv = 25;
    // Writing Lv directly announces nothing, so the event is raised by hand to make the bar
    // redraw.
    P().OnLevelUp.Raise(1);
    EXPECT_EQ(bar->_LvTex->GetText()->Value, "Lv.25(Max)");
    EXPECT_FLOAT_EQ(bar->_LvFillImg->GetImage()->FillAmount, 1.0f);
}

}  // namespace
}  // namespace Vostrel

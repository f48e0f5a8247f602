/*
 * Checks what the player sees on screen: pooled damage numbers, queued notices and the hit point
 * bar. Each test triggers a readout, directly or through the player, then lets harness time pass
 * to see it expire, hand over to the next or catch up. Waits run slightly past the expected moment
 * so that frame steps can't leave them short.
 */
#include <gtest/gtest.h>

#include "combat/CustomSlider.h"
#include "combat/DamageTex.h"
#include "combat/HpBar.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "run/GameUIManager.h"
#include "run/RunHarness.h"
#include "run/TheDarker.h"

namespace Vostrel {
namespace {

class ReadoutsTest : public ::testing::Test {
protected:
    RunFixtures::Harness h;
};

TEST_F(ReadoutsTest, DamageNumbersArePooledAndReusedAfterTheirLife) {
    DamageTexPulling& pool = *h.Manager()._DamageTexPulling;
    DamageTex* a = pool.SetDamageTex(12, {0, 0}, DamageTexColor::Normal, false);
    DamageTex* b = pool.SetDamageTex(7, {0, 0}, DamageTexColor::Critical, true);
    // Both numbers are still showing, so the second request can't take over the first object.
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->FontSize, 2.0f);
    EXPECT_FLOAT_EQ(b->FontSize, 2.5f);
    EXPECT_FLOAT_EQ(a->Position().z, 7.0f);
    h.Seconds(3.1f);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    DamageTex* c = pool.SetDamageTex(std::string("Miss"), {0, 0}, DamageTexColor::Miss, false);
    DamageTex* d = pool.SetDamageTex(std::string("Block"), {0, 0}, DamageTexColor::Block, false);
    // Two more requests leave the pool at two objects, so the expired ones were reused. Which one
    // comes first is left open.
    EXPECT_EQ(pool.DamageTexLists.size(), 2u);
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
}

TEST_F(ReadoutsTest, NoticesWaitTheirTurnAndQueuedOnesLastTwoSeconds) {
    h.Manager()._Darker->SetSpeed(0.0f);  // its warning would join the queue
    InGameLogger& logger = *InGameLogger::Instance();
    // A notice shown at once keeps its own 4 s. The two behind it asked for 9 s but get 2 s each,
    // so the queue is empty after about 8 s.
    logger.Set("First", "", 4.0f);
    logger.Set("Second", "", 9.0f);
    logger.Set("Third", "", 9.0f);
    EXPECT_EQ(logger.ShownName(), "First");
    // Counts waiting notices only; the one on screen is no longer in the list.
    EXPECT_EQ(logger.LeftInGameLogger.size(), 2u);
    h.Seconds(4.1f);
    EXPECT_EQ(logger.ShownName(), "Second");
    h.Seconds(2.1f);
    EXPECT_EQ(logger.ShownName(), "Third");
    h.Seconds(2.1f);
    EXPECT_FALSE(logger.Activing);
    EXPECT_TRUE(logger.LeftInGameLogger.empty());
}

TEST_F(ReadoutsTest, TheHitPointBarShowsHitPointsOfTheMaximum) {
    Player& player = h.Character();
    player.MaxHp = CustomStat(160, 0, 0);
    // Sets the hit points to 40 rather than adding to them, and refreshes the bar with the new
    // maximum: 40 / 160 = 0.25.
    player.HpChange(40);
    HpBar& bar = *h.Manager()._GameUIManager->_HpBar;
    EXPECT_EQ(bar._HpTex->GetText()->Value, "40/160");
    EXPECT_FLOAT_EQ(bar._HpSlider->FrontFill(), 0.25f);
    // The trailing layer catches up over 2.3 s.
    EXPECT_GT(bar._HpSlider->TrailingFill(), 0.25f);
    h.Seconds(2.4f);
    EXPECT_FLOAT_EQ(bar._HpSlider->TrailingFill(), 0.25f);
}

TEST_F(ReadoutsTest, AHitShowsItsNumberOverTheCharacter) {
    Player& player = h.Character();
    player.GetDamaged(9, DAMAGETYPE::NEARDAMGE);
    // A reference to the pool's own list, so the text added by the second hit shows up in it.
    const auto& texts = h.Manager()._DamageTexPulling->DamageTexLists;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Shown(), "9");
    player.OnGetDamagedFuncList.Add(DelegateKey::Tagged(this, 1),
                                    [](int, DAMAGETYPE) { return 0; });
    player.GetDamaged(9, DAMAGETYPE::NEARDAMGE);
    // No time has passed, so the first number is still in use and the block gets a new entry at
    // the back.
    EXPECT_EQ(texts.back()->Shown(), "Block");
    EXPECT_EQ(texts.back()->ShownColor(), DamageTexColor::Block);
}

}  // namespace
}  // namespace Vostrel

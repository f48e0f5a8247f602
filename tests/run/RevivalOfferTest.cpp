#include <gtest/gtest.h>

#include "combat/Player.h"
#include "platform/Log.h"
#include "platform/UiNode.h"
#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/Game_AskedOneMoreTimePopUp.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/RunEndHarness.h"
#include "run/TheDarker.h"

namespace Vostrel {
namespace {

using Offer = Game_AskedOneMoreTimePopUp::Offer;
using RunFixtures::IsOpen;

class RevivalOfferTest : public ::testing::Test {
protected:
    RunFixtures::RunEndHarness h;
    GameManager& M() { return h.Manager(); }
    Game_AskedOneMoreTimePopUp& Ask() { return *h.End().AskOneMoreTime; }

    void Die() { M().PlayerLifeZero(RunEndCause::HITPOINTS); }
};

TEST_F(RevivalOfferTest, AFreeRevivalIsOfferedFirstAndTakesOneToken) {
    h.Account().FreeRevival = 2;
    Die();
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_EQ(Ask().ShownOffer(), Offer::FREEREVIVAL);
    EXPECT_TRUE(M().CanAppearGoldDouble);
    Ask().Button_Yes_FreeRevival();
    EXPECT_EQ(h.Account().FreeRevival, 1);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_FALSE(M().IsGameOvered);
    EXPECT_EQ(h.Character().Hp, h.Character().MaxHp.Value());
    // The offer was made: the next death ends the run.
    Die();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
}

TEST_F(RevivalOfferTest, DiaAreTakenOnlyWhenThereAreEnough) {
    RunFixtures::RunEndHarness::SeedOffer(false);
    h.Account().Dia = 29;
    Die();
    ASSERT_EQ(Ask().ShownOffer(), Offer::DIA);
    EXPECT_EQ(Ask().RevivalDiaPriceTex->GetText()->Value, "X30");
    {
        LogCapture log;
        Ask().Button_Yes_Dia();
        EXPECT_TRUE(log.Contains("Message: DiaisLack"));
    }
    EXPECT_EQ(h.Account().Dia, 29);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(Ask().IsCountingDown());
    h.Account().Dia = 30;
    Ask().Button_Yes_Dia();
    EXPECT_EQ(h.Account().Dia, 0);
    EXPECT_FALSE(M().IsGameOvered);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    // The Dia offer leaves the multiplier for the end of the run.
    EXPECT_TRUE(M().CanAppearGoldDouble);
}

TEST_F(RevivalOfferTest, TheCountdownRunsThreeSecondsThenTheRunEnds) {
    RunFixtures::RunEndHarness::SeedOffer(false);
    Die();
    EXPECT_EQ(Ask().LeftTime_Tex->GetText()->Value, "3");
    h.Seconds(1.5f);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_NEAR(Ask().LeftTime_FillImg->GetImage()->FillAmount, 0.5f, 0.03f);
    EXPECT_EQ(Ask().LeftTime_Tex->GetText()->Value, "2");
    h.Seconds(1.6f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
    EXPECT_TRUE(M().IsGameOvered);
}

TEST_F(RevivalOfferTest, TheDarknessDuringTheCountdownChangesNothing) {
    RunFixtures::RunEndHarness::SeedOffer(false);
    Die();
    int touches = 0;
    M().OnPlayerLifeZero.Subscribe(DelegateKey::Tagged(this, 1), [&touches](RunEndCause cause) {
        touches += cause == RunEndCause::DARKNESS ? 1 : 0;
    });
    TheDarker& darker = *M()._Darker;
    // The darkness sweeps over the character while the offer counts down.
    darker.SetPosition(h.Character().Position());
    h.Seconds(1.0f);
    EXPECT_GE(touches, 1);
    const auto open = Game_PopUpManagement::Instance()->OpenedPopUpList;
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front(), GAMEPOPUPTYPE::ASKONEMORELIFE);
    EXPECT_TRUE(Ask().IsCountingDown());
    // Paying still revives, and the darkness is pushed back.
    h.Account().Dia = 30;
    Ask().Button_Yes_Dia();
    EXPECT_FALSE(M().IsGameOvered);
    EXPECT_FLOAT_EQ(darker.HeightAboveCharacter(), TheDarker::kLeash);
}

TEST_F(RevivalOfferTest, TheBackKeyEndsTheRunFromTheOffer) {
    RunFixtures::RunEndHarness::SeedOffer(false);
    Die();
    M().BackKey();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
    EXPECT_FALSE(Ask().IsCountingDown());
}

TEST_F(RevivalOfferTest, StoppingAtTheQuestionNeverOffersARevival) {
    M().AskGoOrStop_StopGame();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
}

class AdvertRevivalTest : public RevivalOfferTest {
protected:
    AdvertRevivalTest() { h.InstallAds(5); }
};

TEST_F(AdvertRevivalTest, OfferingTheAdvertTakesTheMultiplierOffTheRunWatchedOrNot) {
    RunFixtures::RunEndHarness::SeedOffer(true);
    Die();
    ASSERT_EQ(Ask().ShownOffer(), Offer::ADS);
    EXPECT_FALSE(M().CanAppearGoldDouble);
    h.Seconds(3.2f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
}

TEST_F(AdvertRevivalTest, TheCountdownWaitsForTheAdvertAndItsRewardRevives) {
    RunFixtures::RunEndHarness::SeedOffer(true);
    Die();
    ASSERT_EQ(Ask().ShownOffer(), Offer::ADS);
    Ask().Button_Yes_Ads();
    ASSERT_TRUE(h.video->IsShowing());
    EXPECT_TRUE(Ask().IsWaitingForAdvert());
    // The advert runs longer than the countdown would.
    h.Seconds(5.5f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    EXPECT_FALSE(M().IsGameOvered);
    EXPECT_EQ(h.Account().OnedayAdsCount, 1);
    // Watched or not, this run has no multiplier offer: the next death goes to the result.
    Die();
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
}

TEST_F(AdvertRevivalTest, AnAdvertClosedEarlyLetsTheCountdownFinish) {
    RunFixtures::RunEndHarness::SeedOffer(true);
    Die();
    Ask().Button_Yes_Ads();
    h.Seconds(1.0f);
    h.video->CloseEarly();
    EXPECT_FALSE(Ask().IsWaitingForAdvert());
    h.Seconds(3.2f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    EXPECT_TRUE(M().IsGameOvered);
}

TEST_F(AdvertRevivalTest, WithoutAConnectionTheCountdownGoesOn) {
    RunFixtures::RunEndHarness::SeedOffer(true);
    Die();
    static_cast<FakeDevice*>(Services::Get().device)->networkReachable = false;
    LogCapture log;
    Ask().Button_Yes_Ads();
    EXPECT_TRUE(log.Contains(std::string("Message: ") + AdsManager::NeedNetworkConnectionKey));
    h.Seconds(3.2f);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
}

// A level-up and a lost life in the same frame (the blow that gives the experience is
// answered by the one that kills): the relic choice holds the run's clock, under which the
// revival offer's countdown and the result's count-up would never end, so the life lost
// waits until the choice is made, and the end of the run then runs its course.
TEST_F(RevivalOfferTest, ALifeLostDuringALevelUpChoiceWaitsForTheChoice) {
    RunFixtures::RunEndHarness::SeedOffer(false);
    Player& character = h.Character();
    character.NowExp = character.GoalExp - 1;
    character.ExpChange(1, true);
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    Die();
    EXPECT_TRUE(M().LifeZeroWaitsForLevelUp());
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_FALSE(M().IsGameOvered);
    Die();  // the darkness touching again while the choice is open changes nothing

    h.Seconds(3.5f);  // the reels stop in real time
    Game_LevelUpPopUp& levelUp = *h.run->Scene().LevelUp;
    ASSERT_EQ(levelUp.Progress, 3);
    levelUp.RelicSelectButton[0]->GetButton()->Click();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_FALSE(M().LifeZeroWaitsForLevelUp());
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));

    // The offer counts down, and the run ends (through the multiplier when it is offered) in
    // a result that counts up and ends.
    h.Seconds(3.2f);
    if (IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS)) {
        h.End().GoldDouble->Button_No();
    }
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    h.Seconds(5.0f);
    EXPECT_TRUE(h.End().GameOver->Finished());
}

TEST_F(RevivalOfferTest, TwoLevelUpsBeforeTheLifeLostAreBothChosenFirst) {
    Player& character = h.Character();
    character.LevelUp(1);
    character.LevelUp(1);
    Die();
    Game_LevelUpPopUp& levelUp = *h.run->Scene().LevelUp;
    for (int choice = 0; choice < 2; ++choice) {
        h.Seconds(3.5f);
        ASSERT_EQ(levelUp.Progress, 3) << choice;
        EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE)) << choice;
        levelUp.RelicSelectButton[1]->GetButton()->Click();
        h.Frames(1);
    }
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
}

// Experience that arrives while the revival offer is open (a relic's arrow finishing an
// enemy) opens no choice under the end windows, whose countdowns it would hold; a revival
// offers it, the end of the run drops it.
TEST_F(RevivalOfferTest, ALevelReachedWhileTheRunIsOverIsOfferedOnlyAfterARevival) {
    h.Account().FreeRevival = 1;
    Die();
    h.Character().LevelUp(1);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
    Ask().Button_Yes_FreeRevival();
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));

    h.Seconds(3.5f);
    h.run->Scene().LevelUp->RelicSelectButton[0]->GetButton()->Click();
    Die();  // no offer the second time
    h.Character().LevelUp(1);
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS) ||
                IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    if (IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS)) {
        h.End().GoldDouble->Button_No();
    }
    h.Seconds(5.0f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_TRUE(h.End().GameOver->Finished());
}

}  // namespace
}  // namespace Vostrel

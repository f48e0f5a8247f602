/*
 * Follows the end of a run from the stop request to the account. The plain rules are tested first
 * as static functions; the fixtures then end real runs through the GameManager, where the
 * settlement is booked as the result opens and the experience bar catches up over later frames.
 * Tests may therefore read the account right after the run ends, but must wait for the bar before
 * they look at buttons and notices or restart. Derived fixtures add the gold offer and the game
 * services.
 */
#include <gtest/gtest.h>

#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "items/ItemContent.h"
#include "items/PlayerReward.h"
#include "items/RelicContainer.h"
#include "platform/UiCanvas.h"
#include "progress/EquipmentTool.h"
#include "progress/GameConstProperty.h"
#include "progress/RewardGrid.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/GameManager.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_GameOver_GoldDoublePopUp.h"
#include "run/GeneralManager.h"
#include "run/PausePopUp.h"
#include "run/RunEndHarness.h"

namespace Vostrel {
namespace {

using RunFixtures::IsOpen;

// The divider is the experience counted per step, and the remainder is what the steps leave over.
// For 9999 that is 50 steps of 199, or 9950, with 49 left.
TEST(RunSettlementRules, TheExperienceBarCountsInAboutFiftySteps) {
    struct Case {
        int exp, divider, steps, remainder;
    };
    // The rows cover both sides of 50, zero and a negative amount. For -120 the divider carries
    // the sign, so the step count stays positive at 60.
    const Case cases[] = {{120, 2, 60, 0}, {149, 2, 74, 1}, {30, 1, 30, 0},      {0, 1, 0, 0},
                          {50, 1, 50, 0},  {49, 1, 49, 0},  {9999, 199, 50, 49}, {-120, -2, 60, 0}};
    for (const Case& c : cases) {
        const Game_GameOverPopUp::ExpSteps s = Game_GameOverPopUp::StepsOf(c.exp);
        EXPECT_EQ(s.Divider, c.divider) << c.exp;
        EXPECT_EQ(s.Steps, c.steps) << c.exp;
        EXPECT_EQ(s.Remainder, c.remainder) << c.exp;
        // Whatever the split, no experience may be lost or added: 149 is 2 * 74 + 1.
        EXPECT_EQ(s.Divider * s.Steps + s.Remainder, c.exp);
    }
}

TEST(RunSettlementRules, RunExperienceLeavesOutTeleportedRowsAndRoundsHalvesToEven) {
    EXPECT_EQ(Game_GameOverPopUp::RunExp(120, 20, 1.0f), 100);
    // This row rules out cutting off the fraction, which would give 27. The next two rule out
    // rounding halves up, which would give 3 and 5.
    EXPECT_EQ(Game_GameOverPopUp::RunExp(55, 0, 0.5f), 28);  // 27.5
    EXPECT_EQ(Game_GameOverPopUp::RunExp(5, 0, 0.5f), 2);    // 2.5
    EXPECT_EQ(Game_GameOverPopUp::RunExp(3, 0, 1.5f), 4);    // 4.5
    EXPECT_EQ(Game_GameOverPopUp::RunExp(0, 0, 2.0f), 0);
}

// Levels 9 and 10 stand on either side of a jump from 600 to 1800. The first two values fit a rise
// of 50 per level, 200 + 8 * 50 = 600.
TEST(RunSettlementRules, AccountLevelRequirement) {
    EXPECT_EQ(GameConstProperty::Main_LevelUpNeedExp(1), 200);
    EXPECT_EQ(GameConstProperty::Main_LevelUpNeedExp(9), 600);
    EXPECT_EQ(GameConstProperty::Main_LevelUpNeedExp(10), 1800);
    EXPECT_EQ(GameConstProperty::Main_LevelUpNeedExp(20), 3300);
}

TEST(RunSettlementRules, AchievementFloorsOfTheDungeons) {
    struct Case {
        int dungeon, floor;
        bool reaches;
    };
    // The floor itself counts, as 1000 against 999 shows for dungeon 0. Dungeon numbers outside 0
    // to 7 reach nothing, however deep the floor.
    const Case cases[] = {{0, 1000, true},  {0, 999, false},  {1, 1000, true},
                          {2, 1200, false}, {3, 1500, true},  {4, 1999, false},
                          {7, 2000, true},  {8, 9000, false}, {-1, 9000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game_GameOverPopUp::ReachesAchievementFloor(c.dungeon, c.floor), c.reaches)
            << c.dungeon << " " << c.floor;
    }
}

// One harness serves the whole test, so the account and best floors carry over when a test plays
// several runs in a row.
class RunSettlementTest : public ::testing::Test {
protected:
    RunFixtures::RunEndHarness h;
    GameManager& M() { return h.Manager(); }
    // Looked up anew on each call, so after a restart it gives the result that the harness holds
    // then.
    Game_GameOverPopUp& Result() { return *h.End().GameOver; }
    int BestFloor(int dungeon = 0) {
        return h.Data()
            .GameDataHelper._StatisticsData.BestFloorDic[static_cast<DUNGEONTYPE>(dungeon)];
    }

    // Ends the run at `floor` straight into the result.
    void EndAt(int floor) {
        // The floor must be set before the stop, because the settlement reads it. The gold offer
        // is switched off first as well, since it would otherwise be able to open in place of the
        // result.
        M().Floor = floor;
        M().CanAppearGoldDoubleFalse();
        M().AskGoOrStop_StopGame();
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    }
    void UntilFinished() {
        // The cap of 600 frames turns a bar that never finishes into a failed test instead of an
        // endless loop.
        for (int i = 0; i < 600 && !Result().Finished(); ++i) {
            h.Frames(1);
        }
        ASSERT_TRUE(Result().Finished());
    }
    // Restart from the result into the next run.
    void NextRun() {
        UntilFinished();
        Result().Button_Restart();
        // The restart needs frames to take effect before the next run can be ended.
        h.Frames(2);
    }
};

// Level 9 needs 600. The run at floor 100 adds 100 to the 300 held, so the account stays at 400 of
// 600 and nothing is paid.
TEST_F(RunSettlementTest, BelowTheRequirementNoLevelIsGained) {
    h.Account().Level = 9;
    h.Account().LevelUpExp = 300;
    h.Account().Dia = 5;
    EndAt(100);
    const RunSettlement& s = Result().LastSettlement();
    EXPECT_EQ(s.Exp, 100);
    EXPECT_EQ(s.LevelsGained, 0);
    EXPECT_EQ(h.Account().Level, 9);
    EXPECT_EQ(h.Account().LevelUpExp, 400);
    EXPECT_EQ(h.Account().Dia, 5);
    UntilFinished();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD));
    EXPECT_EQ(Result().LevelUp_Lv, 9);
    EXPECT_EQ(Result().LevelUp_Exp, 400);
}

// The account holds 300 and the run brings 600. Of these 900, level 9 uses up 600, which leaves
// 300 on level 10 and falls short of the 1800 needed there. The one level pays 10, so Dia goes
// from 5 to 15.
TEST_F(RunSettlementTest, EachLevelGainedPaysTenDiaAndTheBarEndsWhereTheAccountIs) {
    h.Account().Level = 9;
    h.Account().LevelUpExp = 300;
    h.Account().Dia = 5;
    EndAt(600);
    const RunSettlement& s = Result().LastSettlement();
    EXPECT_EQ(s.LevelsGained, 1);
    EXPECT_EQ(s.DiaPaid, 10);
    EXPECT_EQ(h.Account().Level, 10);
    EXPECT_EQ(h.Account().LevelUpExp, 300);
    EXPECT_EQ(h.Account().Dia, 15);
    // The restart and menu wait for the bar.
    EXPECT_FALSE(Result().RestartButtonObj->ActiveSelf());
    UntilFinished();
    EXPECT_TRUE(Result().RestartButtonObj->ActiveSelf());
    EXPECT_TRUE(Result().GotoMainSceneButtonObj->ActiveSelf());
    // The bar counts up by itself after the account has been changed, so both have to arrive at
    // the same level and the same rest.
    EXPECT_EQ(Result().LevelUp_Lv, h.Account().Level);
    EXPECT_EQ(Result().LevelUp_Exp, h.Account().LevelUpExp);
    EXPECT_EQ(Result().HowManyLvUp, 1);
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD));
    Game_GameOverLevelUpRewardPopUp& notice = *h.End().LevelUpReward;
    EXPECT_EQ(notice.LvUpTex->GetText()->Value,
              LocalizingManagement::GetLocalizingTex("LevelUp", {9, 10}));
    EXPECT_EQ(notice.DiaTex->GetText()->Value, "X10");
    notice.Button_TapToClose();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD));
}

TEST_F(RunSettlementTest, SeveralLevelsAtOnceAreCountedAndPaidTogether) {
    // Only the level is set; the sums below rely on an account that starts with no experience and
    // no Dia.
    h.Account().Level = 1;
    EndAt(1000);  // 200 + 250 + 300 = 750 to reach level 4, 250 left
    EXPECT_EQ(Result().LastSettlement().LevelsGained, 3);
    EXPECT_EQ(h.Account().Level, 4);
    EXPECT_EQ(h.Account().LevelUpExp, 250);
    EXPECT_EQ(h.Account().Dia, 30);
    UntilFinished();
    EXPECT_EQ(Result().HowManyLvUp, 3);
    EXPECT_EQ(h.End().LevelUpReward->DiaTex->GetText()->Value, "X30");
}

TEST_F(RunSettlementTest, TheRunRewardBestFloorAndFloorCountGoToTheAccount) {
    h.Character()._PlayerReward->EarnGold(123);
    // The first argument picks the equipment type and the second is the amount: type 2 is booked
    // as ACCESSORY below.
    h.Character()._PlayerReward->EarnScroll(2, 4);
    // Taken after the gold was earned but before the run ends: what is earned stays in the run's
    // reward until it is settled.
    const int gold = h.Account().Gold;
    EndAt(250);
    EXPECT_EQ(h.Account().Gold, gold + 123);
    EXPECT_EQ(h.Data().GameDataHelper._BasicData.EquipmentIngredientDic[EQUIPMENTTYPE::ACCESSORY],
              4);
    EXPECT_EQ(BestFloor(), 250);
    EXPECT_EQ(h.Data().GameData._StatisticsData.WholeFloorNumber, 250);
    const RunSettlement& s = Result().LastSettlement();
    EXPECT_EQ(s.BestFloorBefore, 0);
    EXPECT_EQ(s.BestFloorAfter, 250);
    EXPECT_EQ(s.Reward.Gold, 123);
    // Toggling the result again neither closes it nor settles twice.
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::GAMEOVER);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    // A second settlement would show here as gold + 246.
    EXPECT_EQ(h.Account().Gold, gold + 123);
}

TEST_F(RunSettlementTest, TeleportedRowsEarnNoExperience) {
    // Of the 100 rows reached, 40 were jumped by portal, so 60 count as experience.
    M().TeleportPortalMove = 40;
    EndAt(100);
    EXPECT_EQ(Result().LastSettlement().Exp, 60);
}

TEST_F(RunSettlementTest, RestartingFromPauseSettlesNothing) {
    h.Character()._PlayerReward->EarnGold(50);
    // Gold and a floor of 300 are in place, so a settlement made by mistake would change the gold,
    // the best floor and the experience checked below.
    M().Floor = 300;
    const int gold = h.Account().Gold;
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::ASKRESTART);
    static_cast<AskRestartPopUp*>(
        Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::ASKRESTART))
        ->Button_Yes();
    h.Frames(2);
    EXPECT_EQ(M().Floor, 0);  // a new run
    EXPECT_EQ(h.Account().Gold, gold);
    EXPECT_EQ(BestFloor(), 0);
    EXPECT_EQ(h.Account().LevelUpExp, 0);
}

// The three runs share an account whose unlock floor is 300. The first stops at 250, the second
// crosses with 350, and the third goes deeper, but the best floor was already past 300, so no
// notice comes.
TEST_F(RunSettlementTest, TheRelicNoticeOpensOnlyInTheRunThatCrossesTheUnlockFloor) {
    RelicContainer& relics = *RelicContainer::Instance();
    relics.AchieveWithRelic.resize(8);
    relics.AchieveWithRelic[0]._AchieveWithVl = {ACHIEVETYPEE::DUNGEONONEFLOOR, 300};
    relics.AchieveWithRelic[0].RelicScriptableObjects = {h.content->sider, h.content->penerater};
    const int floors[] = {250, 350, 400};
    const bool notice[] = {false, true, false};
    for (int run = 0; run < 3; ++run) {
        EndAt(floors[run]);
        // The notice is looked for only after the bar has finished, while the number of unlocked
        // relics belongs to the settlement itself.
        UntilFinished();
        EXPECT_EQ(IsOpen(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC), notice[run]) << floors[run];
        EXPECT_EQ(Result().LastSettlement().RelicsUnlocked, notice[run] ? 2 : 0);
        if (notice[run]) {
            const Game_GameOverUnlockRelicPopUp& unlock = *h.End().UnlockRelic;
            ASSERT_EQ(unlock.Elements.size(), 2u);
            EXPECT_EQ(unlock.Elements[0]->RelicImg->GetImage()->Sprite, "relic_Sider");
        }
        // The relic notice is not closed by hand before the restart, so the third pass also shows
        // that it does not stay open into the next run.
        NextRun();
    }
}

// A found item is described where the result shows it: its picture, tapped through the
// canvas as a finger would, opens a card with its name, rarity and what it does; a tap on the
// card or Back closes the card and keeps the result (Back without the card leaves).
TEST_F(RunSettlementTest, AFoundItemTappedInTheResultIsDescribedOnACard) {
    // The fixture content has no equipment designs, so the shipped items are loaded to give the
    // card a name and values to show.
    ItemContent shipped;
    ASSERT_EQ(LoadItemContent(
                  CUBEDIVE_CONTENT_DIR, [](std::string_view) { return true; }, shipped),
              "");
    M()._ItemContent = &shipped;
    EquipmentData found;
    found._type = static_cast<int>(EQUIPMENTTYPE::SHIELD);
    found._equipmentindex = 2;
    found._rare = 3;
    found._Level = 1;
    // The item goes straight into the run's reward, and must be there before the run ends for the
    // result to show it.
    Player::Instance()->_PlayerReward->_Reward.EquipmentDataList.push_back(found);
    EndAt(40);
    UntilFinished();
    EXPECT_TRUE(Result()._ItemHintTex->ActiveInHierarchy());

    Scene& scene = *Result().GetScene();
    // Presses and releases at the same point; the release reports whether something took the tap.
    auto tap = [&scene](Vector2 at) {
        Canvas::ScenePointerDown(scene, at);
        return Canvas::ScenePointerUp(scene, at);
    };
    ASSERT_FALSE(Result()._RewardGrid->EquipmentToolList.empty());
    EquipmentTool& picture = *Result()._RewardGrid->EquipmentToolList.front();
    ASSERT_TRUE(picture.ActiveInHierarchy());
    EXPECT_TRUE(tap(picture.CanvasRect().Center()));
    ASSERT_TRUE(Result()._EquipmentCard->ActiveInHierarchy());
    // Type and index are those of the found item, so this is the design the card has to name.
    const EquipmentScriptableObj& design = *shipped.GetEquipment(EQUIPMENTTYPE::SHIELD, 2);
    EXPECT_EQ(Result()._EquipmentCardNameTex->GetText()->Value,
              LocalizingManagement::GetLocalizingTex(design.Name) + " (" +
                  LocalizationUtil::GetRareString(3) + ")");
    EXPECT_EQ(Result()._EquipmentCardStatTex->GetText()->Value, M().EquipmentNoticeText(found));
    // The line above compares with the text of the same function and would also hold if both were
    // empty, so the text is checked by itself.
    EXPECT_FALSE(Result()._EquipmentCardStatTex->GetText()->Value.empty());

    // Anywhere on the card closes it; the result stays.
    EXPECT_TRUE(tap(Result()._EquipmentCardTool->CanvasRect().Center()));
    EXPECT_FALSE(Result()._EquipmentCard->ActiveInHierarchy());
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));

    // The card is opened a second time, because the Back key has to close it as well.
    EXPECT_TRUE(tap(picture.CanvasRect().Center()));
    ASSERT_TRUE(Result()._EquipmentCard->ActiveInHierarchy());
    // True means that the key was used up by the card, so it goes no further.
    EXPECT_TRUE(Result().OnBackKey());
    EXPECT_FALSE(Result()._EquipmentCard->ActiveInHierarchy());
    // The frames give a late reaction to the key time to show before the result is checked.
    h.Frames(2);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER)) << "Back closed the card, not the result";
}

TEST_F(RunSettlementTest, WithoutFoundItemsThereIsNoHintAndNoCard) {
    EndAt(40);
    UntilFinished();
    EXPECT_FALSE(Result()._ItemHintTex->ActiveInHierarchy());
    EXPECT_FALSE(Result()._EquipmentCard->ActiveInHierarchy());
}

// Ads are installed in the constructor, before a test body ends its run. Unlike EndAt,
// EndWithOffer leaves the offer allowed, so the stop opens the offer first and the result only
// after an answer.
class GoldMultiplierTest : public RunSettlementTest {
protected:
    GoldMultiplierTest() { h.InstallAds(2); }
    Game_GameOver_GoldDoublePopUp& Offer() { return *h.End().GoldDouble; }
    void EndWithOffer(int gold) {
        h.Character()._PlayerReward->EarnGold(gold);
        M().AskGoOrStop_StopGame();
        ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
    }
};

TEST_F(GoldMultiplierTest, WatchingMultipliesTheRunGoldBeforeItIsSettled) {
    EndWithOffer(1500);
    // The multiplier may be 2 or 3, so it is read from the offer and the later sums use it: 1500
    // becomes 3000 or 4500.
    const int mul = Offer().HowManyMul;
    EXPECT_TRUE(mul == 2 || mul == 3);
    EXPECT_EQ(Offer().GoldTex->GetText()->Value, "1,500");
    EXPECT_EQ(Offer().GoldMulTex->GetText()->Value, "X" + std::to_string(mul));
    // The chance is already used up while the offer is open, before any answer is given.
    EXPECT_FALSE(M().CanAppearGoldDouble);
    Offer().Button_SeeAds();
    // The ad takes game time, so the reward and the result arrive only after these frames.
    h.Seconds(2.5f);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    EXPECT_EQ(Result().LastSettlement().Reward.Gold, 1500 * mul);
    EXPECT_EQ(h.Account().Gold, 1500 * mul);
}

TEST_F(GoldMultiplierTest, DecliningSettlesTheGoldAsItIs) {
    EndWithOffer(700);
    Offer().Button_No();
    ASSERT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER));
    EXPECT_EQ(h.Account().Gold, 700);
    // A reward for the offer arriving once it is gone adds nothing.
    Offer().FinishAds();
    // The result has already booked the 700, so a late reward must change neither the account nor
    // the settlement on record.
    EXPECT_EQ(h.Account().Gold, 700);
    EXPECT_EQ(Result().LastSettlement().Reward.Gold, 700);
}

class RunSettlementServicesTest : public RunSettlementTest {
protected:
    RunFixtures::TempDir dir{"settlement-services"};
    RunSettlementServicesTest() { h.InstallServices(dir.path); }
    // Loads the player's record from the store on each call, so the tests see what was really
    // written and not what the settlement claims. A copy taken before a later run does not change
    // with it.
    LocalPlayerRecord Stored() { return h.services->Store().Load("tester").record; }
};

TEST_F(RunSettlementServicesTest, OnlyANewBestFloorIsReported) {
    // Without a sign-in nothing would be reported, and the empty leaderboard below would prove
    // nothing.
    ASSERT_TRUE(h.wrapper->IsInIt());
    // The old best is set to 500, so a run to exactly 500 equals it without beating it, and 501 is
    // the first floor that counts as new.
    h.Data().GameDataHelper._StatisticsData.BestFloorDic[DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE] = 500;
    EndAt(500);
    EXPECT_TRUE(Result().LastSettlement().Leaderboard.empty());
    EXPECT_TRUE(Stored().Leaderboards.empty());
    NextRun();
    EndAt(501);
    EXPECT_EQ(Result().LastSettlement().Leaderboard, "CaveFloor");
    const LocalPlayerRecord stored = Stored();
    ASSERT_EQ(stored.Leaderboards.count("CaveFloor"), 1u);
    EXPECT_EQ(stored.Leaderboards.at("CaveFloor").Best, 501);
    // Floor 501 is a new best but lies below the first achievement floor of 1000.
    EXPECT_TRUE(stored.Achievements.empty());
}

TEST_F(RunSettlementServicesTest, AFloorPastTheLimitIsReportedAtTheLimit) {
    EndAt(10040);  // a portal jumped over floor 9999
    // Both the account and the leaderboard hold 9999, so the floor is cut before it is booked in
    // either place.
    EXPECT_EQ(BestFloor(), 9999);
    EXPECT_EQ(Stored().Leaderboards.at("CaveFloor").Best, 9999);
}

TEST_F(RunSettlementServicesTest, TheMilestoneUnlocksTheDungeonAchievement) {
    EndAt(999);
    EXPECT_TRUE(Stored().Achievements.empty());
    NextRun();
    EndAt(1000);
    EXPECT_EQ(Result().LastSettlement().Achievement, "BreakThrough1000FCave");
    // Comparing the whole list also shows that the achievement is there once and alone.
    EXPECT_EQ(Stored().Achievements, std::vector<std::string>{"BreakThrough1000FCave"});
}

TEST_F(RunSettlementServicesTest, EveryDungeonReportsToItsOwnLeaderboard) {
    // The dungeon is chosen before the run ends, as the settlement takes the leaderboard, best
    // floor and achievement from it.
    GeneralManager::Instance()->Dungeonindex = 1;
    EndAt(1000);
    EXPECT_EQ(Result().LastSettlement().Leaderboard, "ElementalCaveFloor");
    EXPECT_EQ(BestFloor(1), 1000);
    EXPECT_EQ(Stored().Achievements, std::vector<std::string>{"BreakThrough1000FElementalCave"});
}

// Builds its own harness instead of using the services fixture, since here the sign-in has to
// fail.
TEST(RunSettlementWithoutServices, TheSettlementIsLocalWhenNobodyIsSignedIn) {
    RunFixtures::TempDir dir{"settlement-signedout"};
    RunFixtures::RunEndHarness h;
    LocalGameServicesSettings settings;
    settings.ServicesDir = dir.path;
    settings.FailSignIn = true;
    // With no delay, the failed sign-in is over within the three frames run below.
    settings.SignInSeconds = 0.0f;
    auto& services = h.Persistent().AddChild<LocalGameServices>(settings);
    // The service is registered before the wrapper is added, so the wrapper finds it from its
    // first frame.
    Services::Get().gameServices = &services;
    EasyCustomGPGS& wrapper = h.Persistent().AddChild<EasyCustomGPGS>();
    h.Frames(3);
    EXPECT_FALSE(wrapper.IsInIt());
    // Floor 1200 is a new best and past the 1000 needed for the achievement, so a signed-in player
    // would have had both reported.
    h.Manager().Floor = 1200;
    h.Manager().CanAppearGoldDoubleFalse();
    h.Manager().AskGoOrStop_StopGame();
    EXPECT_EQ(
        h.Data().GameDataHelper._StatisticsData.BestFloorDic[DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE],
        1200);
    // No player record at all may appear in the store, while the best floor above is still kept in
    // the local data.
    EXPECT_TRUE(services.Store().Players().empty());
}

}  // namespace
}  // namespace Vostrel

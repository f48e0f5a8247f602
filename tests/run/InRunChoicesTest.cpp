/*
 * Plays the choices that interrupt a run: the relic reels of a level-up, the pause window with its
 * relic badges and sound switch, and the go-or-stop question. Each case triggers the window
 * through the character, the manager or the pop-up singleton, lets frames pass where there is
 * something to animate, and presses the buttons as a player would. Besides the window itself the
 * cases watch the shared timer, since each of these windows holds the pause while it is open and
 * must release it on closing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/Player.h"
#include "framework/LocalizationText.h"
#include "framework/LocalizingManagement.h"
#include "items/PlayerRelic.h"
#include "items/RelicContainer.h"
#include "items/RelicUI.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "progress/GeneralTimer.h"
#include "run/AskGoOrStopPopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/PausePopUp.h"
#include "run/RunHarness.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {
namespace {

// Asks the shared list and not the window's own active flag, so it also works for windows a test
// holds no pointer to.
bool IsOpen(GAMEPOPUPTYPE type) {
    const auto& open = Game_PopUpManagement::Instance()->OpenedPopUpList;
    return std::find(open.begin(), open.end(), type) != open.end();
}

class LevelUpPopUpTest : public ::testing::Test {
protected:
    // These accessors look the object up through the harness on every call, so nothing is cached
    // between steps.
    Game_LevelUpPopUp& L() { return *h.run->Scene().LevelUp; }
    Player& P() { return h.Character(); }
    // Real time passes at the fixed frame whatever the time scale.
    void UntilReelsStop() { h.Seconds(2.0f); }
    // The pictures of a reel's strip a player can see.
    std::vector<UINode*> Visible(int reel) {
        // A picture counts only if its node is visible and its colour is not faded out; an alpha
        // of 0.01 or less is taken as hidden.
        std::vector<UINode*> visible;
        for (UINode* image : L().RelicImgs[static_cast<std::size_t>(reel)]) {
            if (image->IsVisible() && image->GetImage()->Color.a > 0.01f) {
                visible.push_back(image);
            }
        }
        return visible;
    }
    RunFixtures::Harness h;
};

TEST_F(LevelUpPopUpTest, ALevelUpPausesSpinsThreeReelsAndTakesOneOffer) {
    // Puts the character one point short of the goal, so a gain of 1 is exactly enough for one
    // level, from 4 to 5.
    P().Lv = 4;
    P().NowExp = P().GoalExp - 1;
    P().ExpChange(1, true);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_EQ(P().Lv, 5);
    EXPECT_EQ(L().InGameLevelUpTex->GetText()->Value,
              LocalizingManagement::GetLocalizingTex("InGameLevelUpgrade", 5));
    // The whole list is compared, so a reason pushed twice would fail here; one removal on closing
    // would not lift it.
    EXPECT_EQ(GeneralTimer::Instance()->TimeManageEList(),
              std::vector<TimeManageE>{TimeManageE::LEVELUP});
    EXPECT_TRUE(L().RelicAnimators[0]->IsInState("LevelUpRelicAnimation_0"));

    // Offers cannot be inspected or taken while the reels spin.
    L().RelicPointClick(0);
    // Neither the click nor the hover may have an effect yet: the window stays open and the
    // description stays empty.
    L().RelicPointEnter(0);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_TRUE(L()._RelicIntroduceLocalTex->GetText()->Value.empty());
    // The reels stop one after another: one has stopped after 1.1 seconds, all three after 3.1.
    // The run is paused meanwhile, so they cannot depend on the slowed game time.
    h.Seconds(1.1f);
    EXPECT_EQ(L().Progress, 1);
    UntilReelsStop();
    EXPECT_EQ(L().Progress, 3);
    EXPECT_TRUE(L().RelicSelectButton[2]->GetButton()->Interactable);

    // Remembered before the click, so that the check on the held relic does not depend on what the
    // window keeps after closing.
    const RelicScriptableObject* taken = L().RelicScriptableObjAr[1];
    L().RelicPointEnter(1);
    EXPECT_EQ(L()._RelicIntroduceLocalTex->GetText()->Value,
              LocalizingManagement::GetLocalizingTex(taken->Introduce));
    L().RelicSelectButton[1]->GetButton()->Click();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
    EXPECT_EQ(P()._PlayerRelic->HeldLevel(taken), 1);
}

TEST_F(LevelUpPopUpTest, WithOneCandidateEveryReelAndPictureShowsIt) {
    // Set before the level-up, which draws its offers from this list. With fewer candidates than
    // reels the same relic fills all of them instead of leaving one empty.
    RelicContainer::Instance()->RelicScriptableObjList = {h.content->sider};
    P().LevelUp(1);
    for (int i = 0; i < Game_LevelUpPopUp::kReels; ++i) {
        EXPECT_EQ(L().RelicScriptableObjAr[static_cast<std::size_t>(i)], h.content->sider);
        for (UINode* image : L().RelicImgs[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(image->GetImage()->Sprite, "relic_Sider");
        }
    }
}

// The strip of a reel turns on a drum: while it spins its pictures stand at different heights
// (never piled on one another), and a stopped reel shows its offer alone, in the middle.
TEST_F(LevelUpPopUpTest, TheReelsTurnTheirStripsAndStopOnTheOfferAlone) {
    P().LevelUp(1);
    const auto shown = [this](int reel) { return Visible(reel); };
    float before = L().ReelTurn(2);
    // Six steps of a quarter second reach 1.5 seconds, when the last reel is still spinning. Its
    // turn has to grow at every step, so a reel that stood still for one step would fail.
    for (int step = 0; step < 6; ++step) {
        h.Seconds(0.25f);
        SCOPED_TRACE(step);
        const float turn = L().ReelTurn(2);
        EXPECT_GT(turn, before) << "the last reel is still turning";
        before = turn;
        const std::vector<UINode*> visible = shown(2);
        ASSERT_FALSE(visible.empty());
        // Compares each pair once. Visible pictures must lie more than 60 units apart in height,
        // which fails if the strip collapses onto one spot.
        for (std::size_t a = 0; a < visible.size(); ++a) {
            for (std::size_t b = a + 1; b < visible.size(); ++b) {
                EXPECT_GT(std::fabs(visible[a]->CanvasRect().Center().y -
                                    visible[b]->CanvasRect().Center().y),
                          60.0f);
            }
        }
    }
    UntilReelsStop();
    for (int i = 0; i < Game_LevelUpPopUp::kReels; ++i) {
        SCOPED_TRACE(i);
        const std::vector<UINode*> visible = shown(i);
        // At rest a single picture is left, and it must be the relic that the button will give,
        // not merely the one where the strip happened to stop.
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible[0]->GetImage()->Sprite,
                  L().RelicScriptableObjAr[static_cast<std::size_t>(i)]->Sprite);
        // The middle is taken from the picture's parent, so the check holds wherever the reel
        // stands on the canvas.
        const Vector2 middle = visible[0]->ParentNode()->CanvasRect().Center();
        EXPECT_NEAR(visible[0]->CanvasRect().Center().y, middle.y, 0.5f);
    }
}

// A reel at rest is left as it stands from frame to frame; the next level-up must still turn
// its strip from the start.
TEST_F(LevelUpPopUpTest, EveryLevelUpTurnsTheStripsAgain) {
    // The second round matters: it starts from strips that have already come to rest. Two rounds
    // cannot use up the offers, since each takes one level and each of the two relics has three.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        P().LevelUp(1);
        h.Seconds(0.25f);
        EXPECT_GT(Visible(2).size(), 1u) << "spinning";
        UntilReelsStop();
        EXPECT_EQ(Visible(2).size(), 1u) << "at rest";
        L().RelicSelectButton[0]->GetButton()->Click();
        EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    }
}

TEST_F(LevelUpPopUpTest, WithNothingLeftToOfferTheRunGoesOnAtOnce) {
    // Both fixture relics at their cap of 3.
    for (int i = 0; i < 3; ++i) {
        P()._PlayerRelic->GetRelic(h.content->sider);
        P()._PlayerRelic->GetRelic(h.content->penerater);
    }
    P().LevelUp(1);
    // Checked right after the call, with no frame in between: a level-up that has no offer must
    // not leave the run paused.
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
    h.Frames(2);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    // The level itself still counts, from 1 to 2; only the choice is dropped.
    EXPECT_EQ(P().Lv, 2);
}

TEST_F(LevelUpPopUpTest, ALevelUpDuringAChoiceWaitsForIt) {
    // The first level-up opens the window and the second is queued behind it, so one is pending
    // and the reels on screen are not disturbed.
    P().LevelUp(1);
    P().LevelUp(1);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_EQ(L().PendingCount(), 1u);
    UntilReelsStop();
    L().RelicSelectButton[0]->GetButton()->Click();
    // The second choice opens right away and the run stays paused for it.
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    // The title belongs to the queued level-up: from level 1, the second one reaches level 3.
    EXPECT_EQ(L().InGameLevelUpTex->GetText()->Value,
              LocalizingManagement::GetLocalizingTex("InGameLevelUpgrade", 3));
    EXPECT_TRUE(GeneralTimer::Instance()->IsPaused());
    UntilReelsStop();
    // The queue is empty now, so this click closes the window and lifts the pause.
    L().RelicSelectButton[0]->GetButton()->Click();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::LEVELUP));
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
}

class PausePopUpTest : public ::testing::Test {
protected:
    PausePopUp& Pause() {
        // The cast is not checked at run time; it relies on the pop-up registered under PAUSE
        // being this class.
        return *static_cast<PausePopUp*>(
            Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::PAUSE));
    }
    RunFixtures::Harness h;
};

TEST_F(PausePopUpTest, ThePausePopUpListsTheHeldRelicsAndPauses) {
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_TRUE(GeneralTimer::Instance()->IsPaused());
    // Without relics no badge may be active, even if badge objects exist in the list.
    for (RelicUI* badge : Pause().RelicUILists) {
        EXPECT_FALSE(badge->ActiveSelf());
    }
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());

    // The same relic twice is one badge at level 2, not two badges, so three pick-ups give two
    // entries. They are taken while the window is closed, and the next opening has to show them.
    h.Character()._PlayerRelic->GetRelic(h.content->sider);
    h.Character()._PlayerRelic->GetRelic(h.content->sider);
    h.Character()._PlayerRelic->GetRelic(h.content->penerater);
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    ASSERT_EQ(Pause().RelicUILists.size(), 2u);
    EXPECT_EQ(Pause().RelicUILists[0]->_LvTex->GetText()->Value, "Lv.2");
    // Clicking a badge opens the detail window on top, carrying over the level of that badge.
    Pause().RelicUILists[0]->GetButton()->Click();
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::RELICSELECT));
    EXPECT_EQ(Pause()._RelicSelectPopUp->LvTex->GetText()->Value, "Lv.2");
}

// The pause's one switch is the settings' music and effects switches: the same "ON"/"OFF"
// values under their keys (so the settings pane shows what the pause set), and the volumes
// follow at once.
TEST_F(PausePopUpTest, TheSoundSwitchWritesTheSettingsSwitchesAndTheVolumes) {
    NullAudio audio;
    // Copies the current services and swaps only the audio, so the preferences stay those of the
    // harness. The audio object is declared before the scope and therefore outlives its use there.
    Services services = Services::Get();
    services.audio = &audio;
    ScopedServices scope(services);
    IPreferences& prefs = *Services::Get().preferences;
    // Starts with the two switches apart. One of them being on is enough for the pause to show its
    // on picture.
    GeneralSetting::SetOnOff(GeneralOnOff::BGM, true);
    GeneralSetting::SetOnOff(GeneralOnOff::SFX, false);
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_EQ(Pause().VolumeImg->GetImage()->Sprite, Pause().Volume_OnSprite);

    // Both are set to the same new state and not flipped one by one; flipping would have turned
    // the effects on here.
    Pause().ToggleMusic();
    EXPECT_EQ(prefs.GetString("BGMONOFF"), "OFF");
    EXPECT_EQ(prefs.GetString("SFXONOFF"), "OFF");
    EXPECT_FALSE(GeneralSetting::GetOnOff(GeneralOnOff::BGM));
    EXPECT_FALSE(GeneralSetting::GetOnOff(GeneralOnOff::SFX));
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_EQ(audio.SfxVolume(), 0.0f);
    EXPECT_EQ(Pause().VolumeImg->GetImage()->Sprite, Pause().Volume_OffSprite);

    Pause().ToggleMusic();
    EXPECT_EQ(prefs.GetString("BGMONOFF"), "ON");
    EXPECT_EQ(prefs.GetString("SFXONOFF"), "ON");
    EXPECT_EQ(audio.MusicVolume(), 1.0f);
    EXPECT_EQ(audio.SfxVolume(), 1.0f);
    EXPECT_EQ(Pause().VolumeImg->GetImage()->Sprite, Pause().Volume_OnSprite);
    // These settings are reached through static calls and not through the fixture, so they are
    // reset by hand before the next test.
    GeneralSetting::Reset();
}

TEST(GoOrStopTest, GoClosesAndTheRunGoesOnStopEndsIt) {
    {
        RunFixtures::Harness h;
        AskGoOrStopPopUp& question = *h.run->Scene().GoOrStop;
        // Reaching floor 100 opens the question, as no better floor is on record.
        h.Manager().FloorUp(100);
        ASSERT_TRUE(question.ActiveSelf());
        question.Btn_Go();
        EXPECT_FALSE(question.ActiveSelf());
        EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
        EXPECT_FALSE(h.run->Ended());
    }
    // The first run is gone by now, because its block has closed; this one starts with no question
    // asked.
    RunFixtures::Harness h;
    h.Manager().FloorUp(100);
    h.run->Scene().GoOrStop->Btn_Stop();
    EXPECT_TRUE(h.run->Ended());
    EXPECT_EQ(h.run->EndCause(), RunEndCause::STOPPED);
    // Ending the run from the question still closes its window and takes back its pause, so
    // neither stays behind.
    EXPECT_FALSE(h.run->Scene().GoOrStop->ActiveSelf());
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
}

}  // namespace
}  // namespace Vostrel

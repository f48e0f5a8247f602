/*
 * Plays the game with nothing but key input and checks what the windows, the focus and the sounds
 * do in answer. A harness wrapper brings a fresh game to the menu, a run or a run's result, then
 * feeds it keys from a short text notation and reports the sound of the last one. One table drives
 * the window cases through a shared test body, and separate tests cover focus movement, hit sounds
 * and a whole run followed by a restart. The checks read state through the managers' global
 * instances, which exist only while their scene is up, so a test must reach the menu or the run
 * before it touches them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "combat/Player.h"
#include "items/PlayerRelic.h"
#include "items/RelicContainer.h"
#include "platform/Audio.h"
#include "platform/UiFocus.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/Game_GameOverNotices.h"
#include "run/Game_GameOverPopUp.h"
#include "run/Game_LevelUpPopUp.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "shell/AppHarness.h"
#include "shell/menu/MainElement_Game.h"
#include "shell/menu/MainManager.h"
#include "shell/menu/Main_PopUpManagement.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel {
namespace {

using Testing::AppHarness;

// Answers false when there is no run at all, so a negated check also passes after the run is gone.
// Cases that mean "closed, but still in the run" pair it with a second check, such as the pause
// being open.
bool RunOpen(GAMEPOPUPTYPE type) {
    Game_PopUpManagement* popUps = Game_PopUpManagement::Instance();
    return popUps != nullptr && popUps->PopUpIsOpened(type);
}
// As with RunOpen, a missing menu counts as closed.
bool MenuOpen(MAINPOPUPTYPE type) {
    Main_PopUpManagement* popUps = Main_PopUpManagement::Instance();
    return popUps != nullptr && popUps->PopUpIsOpened(type);
}
// Dereferences the manager without a null check, so it may be called only once a run is loaded.
void OpenRun(GAMEPOPUPTYPE type) {
    Game_PopUpManagement::Instance()->DynamicPopUp(type);
}
// The null check comes first because this is also polled while one run is being replaced by the
// next. It does not ask whether the run has started, so restart checks test HasStarted as well.
bool RunGoesOn() {
    GameManager* run = GameManager::Instance();
    return run != nullptr && !run->IsGameOvered && !GeneralTimer::Instance()->IsPaused() &&
           Game_PopUpManagement::Instance()->OpenPopUpNumber() == 0;
}
// Copes with nothing being focused, so that a comparison reports a mismatch instead of
// dereferencing null.
std::string FocusedName(GameApplication& app) {
    UINode* focused = app.Focus().Focused();
    return focused != nullptr ? focused->Name() : "";
}

// A player past the tutorial, with only the keyboard.
class Keys {
public:
    // Starting the harness can fail and leave app null. Each test therefore asserts on game.app,
    // printing game.error, before it calls anything that goes through App().
    Keys() : game(AppHarness::PastTutorial) {}

    GameApplication& App() { return *game.app; }

    bool ToMenu() {
        if (!game.RunUntilScene("Main")) {
            return false;
        }
        // The scene's name matches as soon as the scene is up; the extra second lets the menu
        // settle before keys are sent.
        game.Run(1.0f);
        return true;
    }
    bool ToRun() {
        if (!ToMenu()) {
            return false;
        }
        GeneralManager::Instance()->GameStart(0);
        // InRun is tested first so that GameManager::Instance() is dereferenced only once the run
        // exists.
        const bool started = game.RunUntil(
            [&] { return App().InRun() && GameManager::Instance()->HasStarted(); }, 10.0f);
        // The outcome was stored before this wait, so the return value tells whether the run
        // started within ten seconds, whatever happens while it settles.
        game.Run(1.5f);
        return started;
    }
    // The run ends straight in its result, whose bar has counted up.
    void ToResult() {
        // Without this call GameOver first brings up the double gold offer, as the
        // GoldOfferBackDeclinesToTheResult case relies on, and the result would not be the window
        // on top.
        GameManager::Instance()->CanAppearGoldDoubleFalse();
        GameManager::Instance()->GameOver();
        game.RunUntil(
            [] {
                // The cast gives null for a window of another type, and the predicate then simply
                // keeps waiting. Finished is what tells that the bar has stopped counting.
                auto* result = dynamic_cast<Game_GameOverPopUp*>(
                    Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::GAMEOVER));
                return result != nullptr && result->Finished();
            },
            10.0f);
    }
    // "L D R U" arrows, "A" confirm, "B" back, "." a short wait; a moment passes after each.
    // Returns the last effect heard right at the last key.
    std::string Press(const std::string& keys) {
        // Keys are split at white space, so "D L A B" is four presses. Written together as "DL"
        // they would form one token that matches no branch, and nothing would be pressed.
        std::istringstream in(keys);
        std::string key;
        std::string heard;
        while (in >> key) {
            // The count is taken afresh before each key. LastSfx alone could not tell a new effect
            // from one left over from an earlier key.
            const int before = game.audio.SfxCount();
            if (key == "L") {
                App().MoveKey(DIRECT::LEFT);
            } else if (key == "R") {
                App().MoveKey(DIRECT::RIGHT);
            } else if (key == "D") {
                App().MoveKey(DIRECT::DOWN);
            } else if (key == "U") {
                App().MoveKey(DIRECT::UP);
            } else if (key == "A") {
                App().Confirm();
            } else if (key == "B") {
                App().BackKey();
            } else if (key == ".") {
                // With the wait that follows each key, a "." lets one second pass in total: 0.7
                // here and 0.3 below.
                game.Run(0.7f);
            }
            // Read before the wait below, so that effects played later by a closing window or an
            // animation are not credited to the key. Each pass overwrites the value, which leaves
            // the last key's answer.
            heard = game.audio.SfxCount() > before ? game.audio.LastSfx() : "";
            game.Run(0.3f);
        }
        return heard;
    }

    AppHarness game;
};

// ----- every kind of window answered by keys alone

struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // From a run under way (else from the menu), brings up the window.
    bool inRun;
    // Called after the run or menu has been reached. Cases that start on the bare menu pass a
    // lambda that does nothing, since calling an empty std::function would throw.
    std::function<void(Keys&)> open;
    // The button the focus starts on.
    const char* startsOn;
    // Written in the notation of Keys::Press and counted from startsOn: a window that opens with
    // another button focused would send the same arrows elsewhere.
    const char* keys;
    // What the player meant by them.
    std::function<bool(Keys&)> answered;
    // Whether the last key was a button's (and so clicked).
    bool clicks = true;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in
// messages; otherwise it would dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardFocus : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardFocus, AnswersTheWindowAndShowsWhereTheFocusIs) {
    const KeyCase& c = GetParam();
    // A new game for each case, so settings, relics or revivals changed by one case are not
    // carried in this object to the next.
    Keys keys;
    ASSERT_NE(keys.game.app, nullptr) << keys.game.error;
    // Only the chosen route runs. ToRun passes through the menu by itself.
    ASSERT_TRUE(c.inRun ? keys.ToRun() : keys.ToMenu());
    c.open(keys);
    keys.game.Run(0.3f);
    EXPECT_EQ(FocusedName(keys.App()), c.startsOn);
    // The focus is drawn: a frame around the focused button, a little larger than it.
    UINode& frame = keys.App().Focus().Frame();
    // Fatal, because the rectangles compared below mean nothing if the frame is not shown.
    ASSERT_TRUE(frame.ActiveInHierarchy());
    const Rect button = keys.App().Focus().Focused()->CanvasRect();
    const Rect around = frame.CanvasRect();
    // Both sides must stick out strictly. For a button from x 100 to 150, a frame from 96 to 154
    // passes, and one from 100 to 150 fails.
    EXPECT_LT(around.x, button.x);
    EXPECT_GT(around.x + around.width, button.x + button.width);

    const std::string heard = keys.Press(c.keys);
    if (c.clicks) {
        EXPECT_EQ(heard, AudioClips::Button) << "every control clicks";
    }
    // The state is judged after the whole key string, and the string itself is the failure
    // message.
    EXPECT_TRUE(c.answered(keys)) << c.keys;
}

// The lambdas run inside the test body, not while this table is being initialised, so they may use
// the managers' instances freely. Entries that leave out the last value expect a click.
const KeyCase kCases[] = {
    {"PauseBackResumes", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); }, "ResumeButton", "B",
     [](Keys&) { return RunGoesOn(); }},
    {"PauseConfirmResumes", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); }, "ResumeButton", "A",
     [](Keys&) { return RunGoesOn(); }},
    {"PauseSoundSwitch", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); }, "ResumeButton", "L A",
     [](Keys&) {
         // One press on the switch turns off music and effects together, and the pause stays open.
         return !GeneralSetting::GetOnOff(GeneralOnOff::BGM) &&
                !GeneralSetting::GetOnOff(GeneralOnOff::SFX) && RunOpen(GAMEPOPUPTYPE::PAUSE);
     },
     // The click plays before the effects fall silent.
     true},
    {"PauseMenuThenNoComesBackToMenu", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); },
     "ResumeButton", "D L A B",
     [](Keys& k) {
         // From ResumeButton, Down reaches RestartButton and Left reaches MenuButton; Confirm asks
         // the question and Back closes it. The focus must return to the button that asked, not to
         // the window's starting button.
         return RunOpen(GAMEPOPUPTYPE::PAUSE) && !RunOpen(GAMEPOPUPTYPE::ASKGOTOMENU) &&
                FocusedName(k.App()) == "MenuButton";
     }},
    {"PauseMenuYesLeavesForTheMenu", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); },
     "ResumeButton", "D L A A", [](Keys& k) { return k.game.RunUntilScene("Main"); }},
    {"PauseRestartYesStartsAgain", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::PAUSE); },
     "ResumeButton", "D A A",
     [](Keys& k) {
         // Instance() can be null while the old run is torn down, so the polled condition checks
         // it before asking whether the new run has started.
         return k.game.RunUntil(
                    [] {
                        return GameManager::Instance() != nullptr &&
                               GameManager::Instance()->HasStarted() && RunGoesOn();
                    },
                    5.0f) &&
                GameManager::Instance()->Floor == 0;
     }},
    {"RelicDetailFromThePauseAndBack", true,
     [](Keys&) {
         // The relic is granted before the pause opens, so that its icon is there for the Up key
         // to reach. Which relic it is does not matter to the check.
         Player::Instance()->_PlayerRelic->GetRelic(
             RelicContainer::Instance()->GetRelicScObjs().front());
         OpenRun(GAMEPOPUPTYPE::PAUSE);
     },
     "ResumeButton", "U A B",
     [](Keys& k) {
         // Back closes only the detail window. The pause beneath stays, with the focus on the
         // relic that was opened.
         return RunOpen(GAMEPOPUPTYPE::PAUSE) && !RunOpen(GAMEPOPUPTYPE::RELICSELECT) &&
                FocusedName(k.App()) == "RelicUI0";
     }},
    {"RelicDetailConfirmOnBackCloses", true,
     [](Keys&) {
         Player::Instance()->_PlayerRelic->GetRelic(
             RelicContainer::Instance()->GetRelicScObjs().front());
         OpenRun(GAMEPOPUPTYPE::PAUSE);
     },
     "ResumeButton", "U A A",
     [](Keys&) { return RunOpen(GAMEPOPUPTYPE::PAUSE) && !RunOpen(GAMEPOPUPTYPE::RELICSELECT); }},
    {"LevelNoticeConfirmCloses", true,
     [](Keys& k) {
         // The result must be up before the notice opens over it, since the answer expects the
         // result to remain once the notice closes.
         k.ToResult();
         auto* notice = dynamic_cast<Game_GameOverLevelUpRewardPopUp*>(
             Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD));
         notice->Set(1, 2);
         OpenRun(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD);
     },
     "TapToClose", "A",
     [](Keys&) {
         return !RunOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD) && RunOpen(GAMEPOPUPTYPE::GAMEOVER);
     }},
    {"LevelNoticeBackCloses", true,
     [](Keys& k) {
         k.ToResult();
         OpenRun(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD);
     },
     "TapToClose", "B",
     [](Keys&) {
         return !RunOpen(GAMEPOPUPTYPE::GAMEOVER_LEVELUPREWARD) && RunOpen(GAMEPOPUPTYPE::GAMEOVER);
     }},
    {"GoOrStopBackGoesOn", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::GOORSTOP); }, "GoButton", "B",
     [](Keys&) { return RunGoesOn(); }},
    {"GoOrStopStopEndsTheRun", true, [](Keys&) { OpenRun(GAMEPOPUPTYPE::GOORSTOP); }, "GoButton",
     "R A", [](Keys&) { return GameManager::Instance()->IsGameOvered; }},
    {"LevelUpArrowsInspectConfirmTakes", true,
     [](Keys& k) {
         // Puts the player one point short of the goal, so the single point given next reaches it
         // exactly: with a goal of 20, 19 + 1 = 20. That is what brings up the level-up window.
         Player& p = *Player::Instance();
         p.NowExp = p.GoalExp - 1;
         p.ExpChange(1, true);
         k.game.Run(2.5f);  // the reels stop in real time
     },
     "RelicSelectButton0", "R A",
     [](Keys&) {
         // The middle offer is taken (and was described while the focus stood on it).
         return RunGoesOn() && !Player::Instance()->_PlayerRelic->RelicScWithLvLists.empty();
     }},
    {"RevivalConfirmPays", true,
     [](Keys&) {
         // One free revival is put on hand before the player's life runs out, so the question
         // offers it. Confirm must spend it, taking the count from 1 to 0, and the run continues.
         GameDataManager::Instance()->GameData._BasicData.FreeRevival = 1;
         GameManager::Instance()->PlayerLifeZero(RunEndCause::HITPOINTS);
     },
     "FreeRevivalObj", "A",
     [](Keys&) {
         return RunGoesOn() && GameDataManager::Instance()->GameData._BasicData.FreeRevival == 0;
     }},
    {"RevivalBackDeclines", true,
     [](Keys&) {
         // The same free revival is available here, so the run ends because the player declined
         // and not for want of one.
         GameDataManager::Instance()->GameData._BasicData.FreeRevival = 1;
         GameManager::Instance()->PlayerLifeZero(RunEndCause::HITPOINTS);
     },
     "FreeRevivalObj", "B",
     [](Keys&) {
         return !RunOpen(GAMEPOPUPTYPE::ASKONEMORELIFE) && GameManager::Instance()->IsGameOvered;
     }},
    {"GoldOfferBackDeclinesToTheResult", true, [](Keys&) { GameManager::Instance()->GameOver(); },
     "SeeAdsButton", "B",
     [](Keys&) {
         // This case calls GameOver directly, leaving the offer enabled. Back must close the offer
         // and lead on to the result.
         return !RunOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS) &&
                RunOpen(GAMEPOPUPTYPE::GAMEOVER);
     }},
    {"ResultConfirmStartsTheNextRun", true, [](Keys& k) { k.ToResult(); }, "RestartButtonObj", "A",
     [](Keys& k) {
         return k.game.RunUntil(
             [] {
                 return GameManager::Instance() != nullptr &&
                        GameManager::Instance()->HasStarted() && RunGoesOn();
             },
             5.0f);
     }},
    {"ResultRightConfirmGoesToTheMenu", true, [](Keys& k) { k.ToResult(); }, "RestartButtonObj",
     "R A", [](Keys& k) { return k.game.RunUntilScene("Main"); }},
    {"DungeonCardsConfirmStartsTheFirst", false, [](Keys&) {}, "GoButton", "A . A",
     [](Keys& k) {
         // The first Confirm opens the dungeon cards, the pause in the keys gives them time to
         // appear, and the second takes the focused card, which must be index 0.
         return k.game.RunUntil([&] { return k.App().InRun(); }, 5.0f) &&
                GeneralManager::Instance()->Dungeonindex == 0;
     }},
    {"DungeonCardsBackClosesThem", false, [](Keys&) {}, "GoButton", "A . B",
     [](Keys&) {
         // On the bare menu Back opens the quit dialog, so both parts are needed: the cards have
         // closed, and the same key did not also bring up that dialog.
         return !MainManager::Instance()->GamePane()->IsMapSelecting &&
                !MenuOpen(MAINPOPUPTYPE::EXIT);
     }},
    {"QuitDialogBackStays", false, [](Keys& k) { k.App().BackKey(); }, "BackButton", "B",
     [](Keys& k) { return !MenuOpen(MAINPOPUPTYPE::EXIT) && !k.App().QuitRequested(); }},
    {"QuitDialogConfirmOnQuitQuits", false, [](Keys& k) { k.App().BackKey(); }, "BackButton", "L A",
     [](Keys& k) { return k.App().QuitRequested(); }},
    {"SettingsSelectorDownConfirmChooses", false,
     [](Keys&) {
         // Opens the selector directly; the way to it through the settings is not part of this
         // case.
         Main_PopUpManagement::Instance()->DynamicPopUp(MAINPOPUPTYPE::SETTING_CONTROLSELECT);
     },
     "Control", "D A",
     [](Keys&) {
         // One step down from the first entry and Confirm store controller 1. Choosing does not
         // close the window.
         return GeneralSetting::GetController() == 1 &&
                MenuOpen(MAINPOPUPTYPE::SETTING_CONTROLSELECT);
     }},
    {"SettingsSelectorBackCloses", false,
     [](Keys&) {
         Main_PopUpManagement::Instance()->DynamicPopUp(MAINPOPUPTYPE::SETTING_CONTROLSELECT);
     },
     "Control", "B", [](Keys&) { return !MenuOpen(MAINPOPUPTYPE::SETTING_CONTROLSELECT); }},
};

// The cases appear as Windows/KeyboardFocus, with the entry's name at the end, which allows one
// window to be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Windows, KeyboardFocus, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// ----- the focus itself

TEST(KeyboardFocusFrame, ArrowsDigWhenNoWindowIsOpenAndMoveTheFocusWhenOneIs) {
    Keys keys;
    ASSERT_NE(keys.game.app, nullptr) << keys.game.error;
    ASSERT_TRUE(keys.ToRun());
    EXPECT_EQ(keys.App().Focus().Scope(), nullptr) << "the board has no focus";
    EXPECT_FALSE(keys.App().Focus().Frame().ActiveInHierarchy());
    // The focus has no scope here, so the arrows go to the board. Each Down digs one floor, and
    // the wait after each key lets the dig finish before the next.
    keys.Press("D D D");
    EXPECT_EQ(GameManager::Instance()->Floor, 3);
    // Up digs nothing.
    keys.Press("U");
    EXPECT_EQ(GameManager::Instance()->Floor, 3);

    OpenRun(GAMEPOPUPTYPE::PAUSE);
    keys.game.Run(0.3f);
    // Counted after the window has opened, so that a sound of its opening cannot pass for the
    // sound of the focus step.
    const int tick = keys.game.audio.SfxCount();
    keys.Press("D");
    EXPECT_EQ(GameManager::Instance()->Floor, 3) << "the pause keeps the arrows off the board";
    EXPECT_EQ(FocusedName(keys.App()), "RestartButton") << "the nearest button below";
    EXPECT_GT(keys.game.audio.SfxCount(), tick);
    EXPECT_EQ(keys.game.audio.LastSfx(), AudioClips::Focus) << "a step of the focus is heard";
    // The rest of the walk goes round two rows, Volume and Resume above Menu and Restart: Restart,
    // Menu, Volume, Resume, then on to Menu again.
    keys.Press("L");
    EXPECT_EQ(FocusedName(keys.App()), "MenuButton") << "its neighbour in the row";
    keys.Press("U");
    EXPECT_EQ(FocusedName(keys.App()), "VolumeButton");
    keys.Press("R");
    EXPECT_EQ(FocusedName(keys.App()), "ResumeButton");
    // Nothing further right: the next button in reading order, the first of the next row.
    keys.Press("R");
    EXPECT_EQ(FocusedName(keys.App()), "MenuButton");
}

// ----- the sounds of a hit taken

struct HitCase {
    const char* name;
    int afterHooks;  // what the damage hooks leave: below 0 a dodge, 0 a block
    // A view holds no copy, so the text it refers to must outlive the case.
    std::string_view heard;
};

class HitSounds : public ::testing::TestWithParam<HitCase> {};

// The amount left after the damage hooks selects the sound. The cases lie on both sides of zero
// and on zero itself, so a mix-up at that boundary shows.
TEST_P(HitSounds, AMissABlockAndAHitEachSoundTheirOwnWay) {
    const HitCase& c = GetParam();
    Keys keys;
    ASSERT_NE(keys.game.app, nullptr) << keys.game.error;
    ASSERT_TRUE(keys.ToRun());
    Player& player = *Player::Instance();
    const int value = c.afterHooks;
    // The hook ignores the 10 points that come in and returns the case's own value, so the Hit
    // case takes 4. The key is built from the address of keys and a tag; the same pair is needed
    // to remove the hook.
    player.OnGetDamagedFuncList.Add(DelegateKey::Tagged(&keys, 1),
                                    [value](int, DAMAGETYPE) { return value; });
    player.GetDamaged(10, DAMAGETYPE::TRAP);
    // Read with no time run in between, so that no later effect can replace the one made by this
    // hit.
    EXPECT_EQ(keys.game.audio.LastSfx(), c.heard);
    player.OnGetDamagedFuncList.Remove(DelegateKey::Tagged(&keys, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, HitSounds,
                         ::testing::Values(HitCase{"Miss", -1, AudioClips::Miss},
                                           HitCase{"Block", 0, AudioClips::Blocked},
                                           HitCase{"Hit", 4, AudioClips::Damaged}),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             return std::string(info.param.name);
                         });

// ----- a career step by keys alone

TEST(KeyboardCareer, MenuCardRunDeathResultAndASecondRun) {
    // Goes through a complete cycle using keys for every choice. The floor reached in the first
    // run is kept and compared with the statistics after the second run has begun.
    Keys keys;
    ASSERT_NE(keys.game.app, nullptr) << keys.game.error;
    GameApplication& app = keys.App();
    ASSERT_TRUE(keys.ToMenu());
    // The dive button, then the first card.
    keys.Press("A . A");
    ASSERT_TRUE(keys.game.RunUntil(
        [&] { return app.InRun() && GameManager::Instance()->HasStarted(); }, 10.0f));
    keys.game.Run(1.0f);
    // Dig until the run ends; answer each window the way a player in a hurry would: take the
    // offer under the focus, go on at the question, decline the revival.
    int frame = 0;
    // RunUntil calls the predicate over and over, and the predicate also plays the game: it
    // presses keys as a side effect and returns true only once the result is open.
    const bool result = keys.game.RunUntil(
        [&] {
            // Tested before any key is pressed, so that no hurried key lands on the result window
            // and starts another run.
            if (RunOpen(GAMEPOPUPTYPE::GAMEOVER)) {
                return true;
            }
            // Presses on calls 10, 20, 30 and so on. The calls between let digs and windows play
            // out before the next key.
            if (++frame % 10 != 0) {
                return false;
            }
            // The flags tell the helper whether the run is over and whether a window is waiting
            // for an answer.
            keys.game.HurriedKey(GameManager::Instance()->IsGameOvered,
                                 Game_PopUpManagement::Instance()->OpenPopUpNumber() > 0);
            return false;
        },
        600.0f);
    ASSERT_TRUE(result) << "the run never reached its result";
    // Saved now because the restart below brings a run that begins at floor 0.
    const int firstFloor = GameManager::Instance()->Floor;
    EXPECT_GT(firstFloor, 0);
    auto* window = dynamic_cast<Game_GameOverPopUp*>(
        Game_PopUpManagement::Instance()->GetPopUp(GAMEPOPUPTYPE::GAMEOVER));
    ASSERT_TRUE(keys.game.RunUntil([&] { return window->Finished(); }, 10.0f));
    // Notices of new levels close with Confirm; then the result's first button is restart.
    ASSERT_TRUE(keys.game.RunUntil(
        [&] {
            // The last entry is the window opened most recently, so a notice lying over the result
            // shows up here. Returning before Confirm matters: one more press would land on the
            // restart button before its focus has been checked.
            if (Game_PopUpManagement::Instance()->OpenedPopUpList.back() ==
                GAMEPOPUPTYPE::GAMEOVER) {
                return true;
            }
            app.Confirm();
            return false;
        },
        5.0f));
    EXPECT_EQ(FocusedName(app), "RestartButtonObj");
    app.Confirm();
    ASSERT_TRUE(keys.game.RunUntil(
        [&] {
            return GameManager::Instance() != nullptr && GameManager::Instance()->HasStarted() &&
                   RunGoesOn();
        },
        5.0f))
        << "no second run";
    EXPECT_EQ(GameManager::Instance()->Floor, 0);
    // The second run is still at floor 0, so the best floor on record must be the one the first
    // run reached.
    EXPECT_EQ(GameDataManager::Instance()->GameDataHelper._StatisticsData.BestFloorDic.at(
                  DUNGEONTYPE::FIRSTDUNGEON_DARKCAVE),
              firstFloor);
}

}  // namespace
}  // namespace Vostrel

/*
 * Opens and closes pop-ups through a manager that toggles them by type, and checks the order of
 * their hooks, the list of open types, the fades and the slot lookup. The fixture builds a scene
 * with a canvas, a manager and two hidden pop-ups assigned to slots; a test then toggles them and
 * reads the journal, the list or the canvas group's alpha. Journal lines are written inside the
 * hooks, so they show the manager's state in the middle of a toggle and not just its result. Time
 * moves when a test ticks the scene by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UiCanvas.h"
#include "run/Game_PopUpManagement.h"
#include "shell/menu/Main_PopUpManagement.h"

namespace Vostrel {
namespace {

// Writes each hook, with the manager's list as the hook saw it, to a shared journal.
class JournalPopUp : public PopUp {
public:
    // The journal and the manager are held by reference, so a journal.clear() in a test empties
    // the same vector the hooks write to, and the list is read live at each note.
    JournalPopUp(std::string name, std::vector<std::string>& journal,
                 const Game_PopUpManagement& manager)
        : PopUp(std::move(name)), journal_(journal), manager_(manager) {}

    // Both callbacks are optional: an empty one is skipped, and a test fills one in to run code
    // from inside the hook.
    std::function<void()> onAfterUnSet;
    std::function<void()> onBeforeSet;

protected:
    void BeforeSet_OnlyFirst() override { Note("BeforeSet_OnlyFirst"); }
    void BeforeSet() override {
        // The note is written before the callback runs, so this hook's line stands ahead of the
        // lines of any pop-up the callback toggles.
        Note("BeforeSet");
        if (onBeforeSet) {
            onBeforeSet();
        }
    }
    void AfterSet() override { Note("AfterSet"); }
    void BeforeUnSet() override { Note("BeforeUnSet"); }
    void AfterUnSet() override {
        Note("AfterUnSet");
        if (onAfterUnSet) {
            onAfterUnSet();
        }
    }

private:
    void Note(const std::string& hook) {
        // The types are printed as bare numbers without separators: with PAUSE (1) open and the
        // pop-up visible the line ends in "shown [1]", and with 1 and 3 open it would end in
        // "[13]".
        std::string line = Name() + "." + hook + (ActiveSelf() ? " shown [" : " hidden [");
        for (GAMEPOPUPTYPE t : manager_.OpenedPopUpList) {
            line += std::to_string(static_cast<int>(t));
        }
        journal_.push_back(line + "]");
    }
    std::vector<std::string>& journal_;
    const Game_PopUpManagement& manager_;
};

class PopUps : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the clock has to stay declared before the
    // scene that takes it.
    PopUps() : scene("Game", clock) {
        canvas = &scene.Add<Canvas>("Canvas");
        manager = &scene.Add<Game_PopUpManagement>();
        pause = Make("Pause", GAMEPOPUPTYPE::PAUSE);
        menu = Make("Menu", GAMEPOPUPTYPE::ASKGOTOMENU);
    }

    JournalPopUp* Make(const std::string& name, GAMEPOPUPTYPE type) {
        auto& p = canvas->AddChild<JournalPopUp>(name, journal, *manager);
        // Hidden before it is assigned, so the first toggle starts from a closed pop-up and the
        // early hooks report "hidden".
        p.SetActive(false);
        manager->AssignPopUp(type, &p);
        return &p;
    }
    std::vector<GAMEPOPUPTYPE> List() const { return manager->OpenedPopUpList; }

    GameClock clock;
    Scene scene;
    Canvas* canvas = nullptr;
    Game_PopUpManagement* manager = nullptr;
    std::vector<std::string> journal;
    JournalPopUp* pause = nullptr;
    JournalPopUp* menu = nullptr;
};

TEST_F(PopUps, HooksRunInOrderAndSeeTheListAsItWas) {
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // AfterSet sees the pop-up shown but the list still empty: the type is listed only after the
    // opening hooks have run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Pause.BeforeSet_OnlyFirst hidden []",
                                        "Pause.BeforeSet hidden []", "Pause.AfterSet shown []"}));
    EXPECT_TRUE(pause->IsSetted);
    EXPECT_TRUE(manager->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));

    // Closing the pause pop-up opens the confirmation from its last hook: the closing one is
    // still listed while it runs, and only the confirmation is left afterwards.
    journal.clear();
    pause->onAfterUnSet = [this] { manager->DynamicPopUp(GAMEPOPUPTYPE::ASKGOTOMENU); };
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // All five lines come from one call, as the nested opening runs completely inside
    // Pause.AfterUnSet. Menu therefore still sees [1] in its own AfterSet. The outer call then
    // takes out type 1 and leaves 3, so the removal has to go by type and not by last position.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Pause.BeforeUnSet shown [1]", "Pause.AfterUnSet hidden [1]",
                           "Menu.BeforeSet_OnlyFirst hidden [1]", "Menu.BeforeSet hidden [1]",
                           "Menu.AfterSet shown [1]"}));
    EXPECT_EQ(List(), std::vector<GAMEPOPUPTYPE>{GAMEPOPUPTYPE::ASKGOTOMENU});
    EXPECT_EQ(manager->OpenPopUpNumber(), 1);

    // BeforeSet_OnlyFirst only ever runs once.
    journal.clear();
    pause->onAfterUnSet = nullptr;
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // This is the second opening of Pause, so its first line is now BeforeSet. The confirmation is
    // still open, hence [3].
    EXPECT_EQ(journal.front(), "Pause.BeforeSet hidden [3]");
}

TEST_F(PopUps, TheToggleOpensClosesAndRespectsCanClose) {
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_TRUE(List().empty());
    EXPECT_FALSE(pause->ActiveSelf());

    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // With CanClose false both ways of closing, the toggle and CloseLastPopUp, must give up before
    // any hook runs. An empty journal proves that, where checking visibility alone would miss
    // hooks that ran for nothing.
    pause->CanClose = false;
    journal.clear();
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    manager->CloseLastPopUp();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_EQ(List(), std::vector<GAMEPOPUPTYPE>{GAMEPOPUPTYPE::PAUSE});

    // A refusal leaves nothing behind: once CanClose is true again, the next close request works.
    pause->CanClose = true;
    manager->CloseLastPopUp();
    EXPECT_TRUE(List().empty());
}

TEST_F(PopUps, AHookThatTogglesItsOwnPopUpAgainIsIgnoredRatherThanRecursing) {
    // The callback fires while the pop-up is opening and not yet listed. Without a guard the inner
    // toggle would take it for closed and open it again, entering BeforeSet without end.
    pause->onBeforeSet = [this] { manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE); };
    LogCapture log;
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_EQ(List(), std::vector<GAMEPOPUPTYPE>{GAMEPOPUPTYPE::PAUSE});
    EXPECT_TRUE(pause->ActiveSelf());
    // The ignored inner call logs one line, and the outer opening still completes.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PopUps, ClosingAnEarlierPopUpLeavesTheLaterOneLastForTheBackKey) {
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    manager->DynamicPopUp(GAMEPOPUPTYPE::ASKGOTOMENU);
    // The list goes from {1, 3} to {3} here, because the toggle closes Pause although it is not
    // the last one opened. CloseLastPopUp then finds the confirmation.
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_EQ(List(), std::vector<GAMEPOPUPTYPE>{GAMEPOPUPTYPE::ASKGOTOMENU});
    manager->CloseLastPopUp();
    EXPECT_TRUE(List().empty());
    EXPECT_FALSE(menu->ActiveSelf());
    manager->CloseLastPopUp();  // nothing open: nothing happens
    EXPECT_TRUE(List().empty());
}

TEST_F(PopUps, FadingKindsStartTransparentAndReachFullOpacityAfterATenthOfASecond) {
    struct Case {
        POPUPSETEFFECTTYPE type;
        bool fades;
    };
    // The names do not tell which kinds fade: SCALE does, while ALPHAANDPINGPONGSCALE does not. A
    // kind marked false must have alpha 1 right after opening, without a tick.
    const Case cases[] = {
        {POPUPSETEFFECTTYPE::NORMAL, false},
        {POPUPSETEFFECTTYPE::ALPHA, true},
        {POPUPSETEFFECTTYPE::SCALE, true},
        {POPUPSETEFFECTTYPE::PINGPONGSCALE, false},
        {POPUPSETEFFECTTYPE::ALPHAANDSCALE, true},
        {POPUPSETEFFECTTYPE::ALPHAANDPINGPONGSCALE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        pause->SetType = c.type;
        manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
        ASSERT_NE(pause->_CanvasGroup, nullptr) << "found or added when first enabled";
        if (c.fades) {
            EXPECT_EQ(pause->_CanvasGroup->Alpha, 0.0f);
            // Two ticks of 0.05 s make up the 0.1 s fade: strictly between 0 and 1 after the
            // first, exactly 1 after the second.
            scene.Tick(0.05f);
            EXPECT_GT(pause->_CanvasGroup->Alpha, 0.0f);
            EXPECT_LT(pause->_CanvasGroup->Alpha, 1.0f);
            scene.Tick(0.05f);
        }
        EXPECT_EQ(pause->_CanvasGroup->Alpha, 1.0f);
        // Each round has to end closed, or the next case's toggle would close the pop-up instead
        // of opening it with the new type.
        manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
        EXPECT_FALSE(pause->ActiveSelf()) << "closing hides at once";
    }

    // The fade is in game time: the pause stack's time scale stretches it.
    pause->SetType = POPUPSETEFFECTTYPE::ALPHA;
    // At half speed a tick of 0.1 s moves the fade by 0.05 s, so it takes two such ticks instead
    // of one.
    clock.SetTimeScale(0.5f);
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    scene.Tick(0.1f);
    EXPECT_LT(pause->_CanvasGroup->Alpha, 1.0f);
    scene.Tick(0.1f);
    EXPECT_EQ(pause->_CanvasGroup->Alpha, 1.0f);
}

TEST_F(PopUps, ClosingDuringTheFadeStopsItSoItCannotFinishOverTheClosedWindow) {
    pause->SetType = POPUPSETEFFECTTYPE::ALPHA;
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    scene.Tick(0.05f);
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // The fade was halfway when the window closed. It must be stopped there, as a fade still
    // running would go on changing the alpha of a hidden window.
    EXPECT_FALSE(pause->ShowFade().IsActive());
    manager->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_EQ(pause->_CanvasGroup->Alpha, 0.0f) << "a new opening fades from the start";
}

TEST(PopUpRegistries, EmptySlotsLogTheirSceneLineAndUnknownTypesYieldNone) {
    GameClock clock;
    Scene scene("s", clock);
    auto& game = scene.Add<Game_PopUpManagement>();
    auto& menu = scene.Add<Main_PopUpManagement>();
    auto& popUp = scene.Add<PopUp>("p");
    EXPECT_EQ(Game_PopUpManagement::Instance(), &game);
    EXPECT_EQ(Main_PopUpManagement::Instance(), &menu);
    // One pop-up may sit in two registries at once. Type 12 lies outside the game's range, so its
    // assignment is refused with false.
    EXPECT_TRUE(game.AssignPopUp(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC, &popUp));
    EXPECT_TRUE(menu.AssignPopUp(MAINPOPUPTYPE::THANKYOUTORATE, &popUp));
    EXPECT_FALSE(game.AssignPopUp(static_cast<GAMEPOPUPTYPE>(12), &popUp));

    // Capturing starts after the assignments, so the counts below cover lookups alone.
    LogCapture log;
    EXPECT_EQ(game.GetPopUp(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC), &popUp);
    EXPECT_EQ(menu.GetPopUp(MAINPOPUPTYPE::THANKYOUTORATE), &popUp);
    EXPECT_EQ(game.GetPopUp(GAMEPOPUPTYPE::NULL_), nullptr);
    EXPECT_EQ(game.GetPopUp(static_cast<GAMEPOPUPTYPE>(12)), nullptr);
    EXPECT_EQ(menu.GetPopUp(static_cast<MAINPOPUPTYPE>(32)), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "types outside the range are quiet";

    // These two types are in range but their slots are empty, which is an error and not a quiet
    // null. The two registries use different texts, and the captured lines follow the order of the
    // calls.
    EXPECT_EQ(game.GetPopUp(GAMEPOPUPTYPE::PAUSE), nullptr);
    EXPECT_EQ(menu.GetPopUp(static_cast<MAINPOPUPTYPE>(20)), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "There is no PopUp!");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "You Don't have this PopUp!");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);

    // The toggle of an empty slot changes nothing; a pop-up that is gone empties its slot.
    game.DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    EXPECT_TRUE(game.OpenedPopUpList.empty());
    Destroy(&popUp);
    // Cleared so that the count below belongs to the lookup after the destruction.
    log.Clear();
    EXPECT_EQ(game.GetPopUp(GAMEPOPUPTYPE::GAMEOVER_UNLOCKRELIC), nullptr);
    EXPECT_EQ(log.Count("There is no PopUp!"), 1);

    Destroy(&game);
    EXPECT_EQ(Game_PopUpManagement::Instance(), nullptr) << "cleared once destroyed";
}

}  // namespace
}  // namespace Vostrel

/*
 * Checks what a scene change does to state that reaches beyond one scene: the stack of pause
 * reasons, the pop-up manager and the overlay that covers the switch. Loading a scene only files a
 * request, and the switch happens in a later tick of the scene loader. The timer listens to scene
 * changes, so its stack empties without a call from the test. ChangeScene goes through the fader
 * when an overlay exists and loads directly when there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/SceneManagement.h"
#include "framework/SceneMoveFader.h"
#include "framework/SingleTonCanvas.h"
#include "platform/Log.h"
#include "platform/UiCanvas.h"
#include "progress/GeneralTimer.h"
#include "run/Game_PopUpManagement.h"
#include "shell/ShellWorld.h"

namespace Vostrel {
namespace {

class SceneChanges : public ::testing::Test {
protected:
    // The timer works on the world's clock, so the world must stay declared before it.
    SceneChanges() : timer(world.clock) {
        timer.ListenToSceneChanges(world.scenes);
        // The builder runs again at every load of this scene, so a restart gets a new manager and
        // a new hidden pop-up rather than the old ones.
        world.builders["Game"] = [](GameObject& root) {
            Canvas& canvas = root.AddChild<Canvas>("Canvas");
            auto& manager = root.AddChild<Game_PopUpManagement>();
            PopUp& pause = canvas.AddChild<PopUp>("PausePopUp");
            pause.SetActive(false);
            manager.AssignPopUp(GAMEPOPUPTYPE::PAUSE, &pause);
        };
        world.scenes.OnSceneLoaded.Subscribe(DelegateKey::Tagged(this, 1),
                                             [this](const std::string& s) { loaded.push_back(s); });
    }

    Testing::ShellWorld world;
    GeneralTimer timer;
    std::vector<std::string> loaded;
};

TEST_F(SceneChanges, ARestartEmptiesThePauseStackAndThePopUpList) {
    world.Enter("Game");
    Game_PopUpManagement* first = Game_PopUpManagement::Instance();
    ASSERT_NE(first, nullptr);
    first->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
    // Two reasons are stacked, so the restart has to empty the whole stack and not just take off
    // the last entry.
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    timer.TimeScaleAdd(TimeManageE::LEVELUP);
    ASSERT_EQ(world.clock.TimeScale(), GeneralTimer::kPausedTimeScale);

    // After the restart the raw pointer must not be followed. Comparing it with the new manager's
    // address would prove nothing either, since memory can be reused, so a handle is asked
    // instead.
    ObjectHandle<Game_PopUpManagement> old(first);
    world.Enter("Game");
    EXPECT_TRUE(timer.TimeManageEList().empty());
    EXPECT_EQ(world.clock.TimeScale(), 1.0f);
    EXPECT_FALSE(old.IsAlive());
    Game_PopUpManagement* next = Game_PopUpManagement::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->OpenedPopUpList.empty());
    EXPECT_FALSE(next->PopUpIsOpened(GAMEPOPUPTYPE::PAUSE));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Game", "Game"}));
}

TEST_F(SceneChanges, ASwitchWaitsForTheEndOfTheFrameAndUnknownScenesAreRefused) {
    world.Enter("Title");
    LogCapture log;
    // Each refusal logs one line, and the two calls report it differently: false from LoadScene,
    // null from LoadSceneAsync.
    EXPECT_FALSE(world.scenes.LoadScene("Credits"));
    EXPECT_EQ(world.scenes.LoadSceneAsync("Credits"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);

    world.scenes.LoadScene("Main");
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Title") << "nothing changes mid-frame";
    world.scenes.Tick(Testing::ShellWorld::kFrame);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Main");
    EXPECT_EQ(world.built["Main"], 1);
}

TEST_F(SceneChanges, ABackgroundLoadReportsProgressAndWaitsToBeAllowedIn) {
    world.Enter("Title");
    int steps = 0;
    // The second function is the preparation step and returns 1/3, 2/3 and 1 on successive calls.
    world.scenes.RegisterScene(
        "Main", [this](GameObject&) { ++world.built["Main"]; },
        [&steps] { return static_cast<float>(++steps) / 3.0f; });

    AsyncSceneLoad* load = world.scenes.LoadSceneAsync("Main");
    ASSERT_NE(load, nullptr);
    // Set before the first tick, as the load would otherwise enter the scene by itself once
    // prepared.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->Progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        world.scenes.Tick(Testing::ShellWorld::kFrame);
        progress.push_back(load->Progress());
    }
    // Preparation fills the first nine tenths of the progress: 1/3 gives 0.3, 2/3 gives 0.6 and 1
    // gives 0.9. The last tenth comes with activation. The loop ticks five times where three are
    // enough, to show that the value holds at 0.9 and the step is not called again.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_EQ(steps, 3) << "preparation stops once done";
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Title");
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.built["Main"], 0) << "nothing of the scene exists before it activates";

    load->allowSceneActivation = true;
    world.scenes.Tick(Testing::ShellWorld::kFrame);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Main");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Title", "Main"}));
}

TEST_F(SceneChanges, TheFaderCoversTheChangeAndLiftsWhenTheNextSceneStarts) {
    SingleTonCanvas* overlay = nullptr;
    world.builders["Title"] = [&](GameObject& root) {
        overlay = &root.AddChild<SingleTonCanvas>();
    };
    world.Enter("Title");
    ASSERT_EQ(SingleTonCanvas::Instance(), overlay);
    SceneMoveFader& fader = *overlay->SceneMoveFader_;

    // From a paused run: the pause stack goes first, so the fader's wait runs at full speed.
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    ASSERT_TRUE(ChangeScene("Main"));
    EXPECT_EQ(world.clock.TimeScale(), 1.0f);
    EXPECT_TRUE(fader.Cover().ActiveSelf());
    EXPECT_TRUE(fader.GetAnimator().IsInState("SceneMove"));
    // The checks bracket the fader's wait: after 0.46 s in all the old scene is still current,
    // after 0.52 s the new one is.
    world.Run(0.2f);
    LogCapture log;
    EXPECT_FALSE(ChangeScene("Game")) << "a second tap during the move";
    world.Run(0.26f);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Title");
    world.Run(0.06f);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Main");
    EXPECT_EQ(SingleTonCanvas::Instance(), overlay) << "the overlay is kept across scenes";
    EXPECT_TRUE(fader.Cover().ActiveSelf()) << "covered until the scene says it has started";
    // A long run after the switch shows that the refused request for "Game" was dropped and not
    // queued.
    world.Run(1.0f);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Main");
    EXPECT_EQ(world.built["Main"], 1);
    EXPECT_EQ(world.built["Game"], 0);

    fader.SceneOn();
    // The lift has a delay of its own, between 0.28 and 0.32 s, before the SceneOn animation
    // starts. The cover is hidden by 0.84 s.
    world.Run(0.28f);
    EXPECT_FALSE(fader.GetAnimator().IsInState("SceneOn"));
    world.Run(0.04f);
    EXPECT_TRUE(fader.GetAnimator().IsInState("SceneOn"));
    world.Run(0.52f);
    EXPECT_FALSE(fader.Cover().ActiveSelf());

    // A paused scene (a level-up offered as the run starts) lifts the cover at once and in
    // real time, so the window under it can be seen and tapped.
    timer.TimeScaleAdd(TimeManageE::EVENT);
    fader.SceneOn();
    // One short run is enough here, where the lift above needed about 0.3 s. A delay counted in
    // game time would hardly advance at the paused time scale.
    world.Run(0.02f);
    EXPECT_TRUE(fader.GetAnimator().IsInState("SceneOn"));
    world.Run(1.0f);
    EXPECT_FALSE(fader.Cover().ActiveSelf()) << "the cover still hides a paused scene";
}

TEST_F(SceneChanges, WithoutTheOverlayTheSceneLoadsDirectly) {
    world.Enter("Title");
    ASSERT_EQ(SingleTonCanvas::Instance(), nullptr);
    timer.TimeScaleAdd(TimeManageE::PAUSE);
    ASSERT_TRUE(ChangeScene("Game"));
    // A single tick completes the change, so there is no fader wait on this path, yet the pause
    // stack is emptied just the same.
    world.scenes.Tick(Testing::ShellWorld::kFrame);
    EXPECT_EQ(world.scenes.CurrentSceneName(), "Game");
    EXPECT_TRUE(timer.TimeManageEList().empty());
}

}  // namespace
}  // namespace Vostrel

/*
 * Drives whole runs without a screen and checks how the run manager counts floors, ends or revives
 * a run, answers the back key, fits the cameras and spends start items. Cases that need only a
 * running game take the ready harness; cases that must choose a dungeon or stock items first build
 * the content and the run themselves and then call Start. Results are read partly from the manager
 * and partly from shared singletons (pop-ups, timer, logger), so these are looked up only while a
 * run is alive. Floors are raised directly through FloorUp, which makes each threshold exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/CubeHandler.h"
#include "board/CubePullingUtil.h"
#include "board/GetCubeByDungeon.h"
#include "combat/InGameLogger.h"
#include "framework/LocalizationUtil.h"
#include "framework/LocalizingManagement.h"
#include "items/EquipmentTexts.h"
#include "items/ItemContent.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "progress/GameDataManager.h"
#include "progress/GeneralTimer.h"
#include "run/GameManager.h"
#include "run/GamePlayProperty.h"
#include "run/Game_PopUpManagement.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

// Searches the shared list of open pop-ups. The instance is used without a null check, so a run
// must exist when this is called.
bool IsOpen(GAMEPOPUPTYPE type) {
    const auto& open = Game_PopUpManagement::Instance()->OpenedPopUpList;
    return std::find(open.begin(), open.end(), type) != open.end();
}

TEST(GameManagerTest, StartingFromTheMenuCountsAPlayAndPlaysTheChosenDungeon) {
    // Declared before the run, so it is destroyed after it; the dungeon comparison below goes by
    // address, which needs the same content object.
    RunFixtures::Content content;
    HeadlessRun::Options options;
    options.dungeon = 3;
    HeadlessRun run(content.run, options);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Data().GameData._StatisticsData.WholePlayingNumber, 1);
    EXPECT_EQ(run.Manager()->Dungeonindex, 3);
    EXPECT_EQ(run.Manager()->NowDungeon(), content.run.Dungeons[3]);
    EXPECT_EQ(run.Manager()->NextDungeonAchieveVl, 400);
    // The first window is filled around the character.
    EXPECT_NE(run.Manager()->_CubePullingUtil->GetCubeByLocation({0, -1}), nullptr);
    // The character's own cell stays empty, while the neighbour at y -1 already holds a cube.
    EXPECT_EQ(run.Manager()->_CubePullingUtil->GetCubeByLocation({0, 0}), nullptr);
}

TEST(GameManagerTest, APortalOfFiftyRowsCountsFiftyFloorsInOneRaise) {
    RunFixtures::Harness h;
    int raised = 0;
    // Counts raises, not floors: FloorUp(50) moves Floor by 50 but notifies once, so a listener
    // that added one floor per call would be 49 short.
    h.Manager().OnFloorUp.Subscribe(DelegateKey::Tagged(&raised, 1), [&] { ++raised; });
    h.Manager().FloorUp(50);
    EXPECT_EQ(h.Manager().Floor, 50);
    EXPECT_EQ(raised, 1);
}

TEST(GameManagerTest, TheFloorLimitEndsTheRunWithoutARevivalOffer) {
    RunFixtures::Harness h;
    h.Manager().ThisBestFloor = 100000;  // no go-or-stop question on the way
    // 9998 is the last floor on which the run goes on; the single floor added next makes 9999 and
    // ends it.
    h.Manager().FloorUp(9998);
    EXPECT_FALSE(h.run->Ended());
    h.Manager().FloorUp(1);
    EXPECT_TRUE(h.run->Ended());
    EXPECT_EQ(h.run->EndCause(), RunEndCause::FLOORLIMIT);
    EXPECT_TRUE(h.Manager().IsGameOvered);
    // Straight to the end pop-ups, never the revival offer.
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKONEMORELIFE));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GAMEOVER_GETDOUBLEGOLDADS));
}

TEST(GameManagerTest, TheGoOrStopQuestionComesOnceInTheRunThatFirstReachesTheFloor) {
    RunFixtures::Harness h;
    GameManager& m = h.Manager();
    ASSERT_EQ(m.NextDungeonAchieveVl, 100);  // the fixture's dungeon 1 opens at floor 100
    // The target is inclusive: 99 stays silent and 99 + 1 = 100 opens the question, which also
    // pauses the timer.
    m.FloorUp(99);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GOORSTOP));
    m.FloorUp(1);
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::GOORSTOP));
    EXPECT_TRUE(GeneralTimer::Instance()->IsPaused());
    // DynamicPopUp works as a toggle. On a window that is already open it closes it, and the pause
    // the window held goes with it.
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::GOORSTOP);
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
    // Floor 150 is still past the target of 100, so only the memory of having asked keeps the
    // window shut.
    m.FloorUp(50);
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GOORSTOP));
}

// Each block has its own scope so that the first run is destroyed before the second one starts and
// IsOpen reads the pop-ups of the right run.
TEST(GameManagerTest, NoQuestionOnceTheBestFloorIsBeyondItNorInTheLastDungeon) {
    {
        RunFixtures::Harness h;
        // A best floor of 150 already lies beyond the target of 100, so crossing 100 on the way to
        // 120 asks nothing.
        h.Manager().ThisBestFloor = 150;
        h.Manager().FloorUp(120);
        EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GOORSTOP));
    }
    {
        RunFixtures::Content content;
        HeadlessRun::Options options;
        options.dungeon = 7;
        HeadlessRun run(content.run, options);
        ASSERT_TRUE(run.Start());
        // Far above the fixture's targets but below the floor limit of 9999, so the run is still
        // going when the pop-up is checked.
        run.Manager()->FloorUp(5000);
        EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::GOORSTOP));
    }
}

TEST(GameManagerTest, StoppingAtTheQuestionEndsTheRunWithoutTheRevivalOffer) {
    RunFixtures::Harness h;
    h.Manager().AskGoOrStop_StopGame();
    EXPECT_TRUE(h.run->Ended());
    EXPECT_EQ(h.run->EndCause(), RunEndCause::STOPPED);
    // The revival counts as already asked although it was never shown, so this ending cannot lead
    // to an offer.
    EXPECT_TRUE(h.Manager().AskedOneMoreLife);
    EXPECT_TRUE(h.Manager().IsGameOvered);
}

TEST(GameManagerTest, LifeZeroOffersTheRevivalOnceThenEnds) {
    RunFixtures::Harness h;
    GameManager& m = h.Manager();
    // The first loss only makes the offer, yet IsGameOvered is already true while the player
    // decides.
    m.PlayerLifeZero(RunEndCause::DARKNESS);
    EXPECT_TRUE(m.AskedOneMoreLife);
    EXPECT_TRUE(m.IsGameOvered);
    m.PlayerLifeZero(RunEndCause::DARKNESS);  // ignored during the offer
    // Accepting clears the game-over state and refills the hit points to the maximum. The used
    // offer is not given back, so the next loss is final.
    m.OneMoreTime();
    EXPECT_FALSE(m.IsGameOvered);
    EXPECT_EQ(h.Character().Hp, h.Character().MaxHp.Value());
    m.PlayerLifeZero(RunEndCause::HITPOINTS);
    EXPECT_TRUE(m.IsGameOvered);
    // The cause of the first loss is kept: the later HITPOINTS does not replace DARKNESS.
    EXPECT_EQ(m.FirstLifeZeroCause, RunEndCause::DARKNESS);
}

TEST(GameManagerTest, TheBackKeyPausesARunAndThenAnswersTheNewestWindow) {
    RunFixtures::Harness h;
    // With no window open the key opens the pause. With windows open it acts on the newest one
    // only, so three presses here open the pause, close the confirmation and close the pause.
    h.Manager().BackKey();
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::PAUSE));
    EXPECT_TRUE(GeneralTimer::Instance()->IsPaused());
    // A confirmation over the pause says no; the pause stays.
    Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::ASKRESTART);
    h.Manager().BackKey();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::ASKRESTART));
    EXPECT_TRUE(IsOpen(GAMEPOPUPTYPE::PAUSE));
    h.Manager().BackKey();
    EXPECT_FALSE(IsOpen(GAMEPOPUPTYPE::PAUSE));
    EXPECT_FALSE(GeneralTimer::Instance()->IsPaused());
}

TEST(GameManagerTest, TheWindowIsSizedForTheTallestScreenOnlyTheCamerasFollowTheScreen) {
    struct Case {
        const char* name;
        ScreenSize screen;
        float fieldOfView;
    };
    // The view widens by its tangent so that the width seen stays the same. For 1080 x 2340 the
    // height ratio is 2.167 against 1.778 at 9:16, a factor of 1.219; tan(30) * 1.219 = 0.704,
    // which is half of 70.3 degrees. Ratios outside 9:16 to 9:22 are clamped first, so 1080 x 3000
    // counts as 2.444 and gives 76.9.
    const Case cases[] = {
        {"9:16 keeps the first view", {1080, 1920}, 60.0f},
        {"9:19.5 widens it", {1080, 2340}, 70.3f},
        {"taller than 9:22 is drawn 9:22", {1080, 3000}, 76.9f},
        {"a landscape screen is drawn 9:16", {1920, 1080}, 60.0f},
    };
    for (const Case& c : cases) {
        HeadlessRun::Options options;
        options.screen = c.screen;
        RunFixtures::Harness h({100}, 1, 2000, options);
        EXPECT_FLOAT_EQ(h.Manager().CameraAspect, 1.0f) << c.name;
        // The same 7 by 9 is expected on all four screens. At 60 degrees the reach table further
        // down gives only 6 by 8, so the window does not follow the view of the current screen.
        EXPECT_EQ(h.Manager()._CubeHandler->XPulling, 7) << c.name;
        EXPECT_EQ(h.Manager()._CubeHandler->YPulling, 9) << c.name;
        // The field of view is compared after five seconds of play, with a tolerance of a tenth of
        // a degree, rather than on the first frame.
        h.Seconds(5.0f);
        EXPECT_NEAR(h.Manager()._MainCamera->FieldOfView(), c.fieldOfView, 0.1f) << c.name;
        // The flat camera grows by the same clamped ratio: 5 * 1.219 = 6.09 at 9:19.5, and exactly
        // 5 at 9:16.
        EXPECT_NEAR(h.Manager()._OrthgraphicCamera->OrthographicSize(),
                    5.0f / (kDesignScreenAspect /
                            std::clamp(static_cast<float>(c.screen.height) / c.screen.width,
                                       kDesignScreenAspect, kTallestScreenAspect)),
                    1e-3f)
            << c.name;
    }
}

TEST(GameManagerTest, AWindowChangedDuringTheRunRefitsTheCamerasAndKeepsTheWindow) {
    RunFixtures::Harness h;
    h.Seconds(1.0f);
    EXPECT_NEAR(h.Manager()._MainCamera->FieldOfView(), 60.0f, 0.01f);
    // Only the device's size changes. No method of the manager is called, so it has to notice the
    // new screen during its own frames.
    h.run->Device().screen = {1080, 2340};
    h.Seconds(5.0f);
    EXPECT_NEAR(h.Manager()._MainCamera->FieldOfView(), 70.3f, 0.1f);
    EXPECT_EQ(h.Manager()._CubeHandler->XPulling, 7);
    EXPECT_EQ(h.Manager()._CubeHandler->YPulling, 9);
}

// One row of the reach table: a whole-number field of view and the expected reach across and up.
struct ReachCase {
    int c, x, y;
};
TEST(GamePlayPropertyTest, WindowReachFollowsTheFieldOfView) {
    // Most rows stand in pairs on both sides of a step. The two reaches step at different angles:
    // 60 to 61 changes only x from 6 to 7, 65 to 66 only y from 8 to 9, while 125 to 126 changes
    // both.
    const ReachCase cases[] = {
        {36, 5, 8},    {37, 6, 8},    {60, 6, 8},    {61, 7, 8},    {65, 7, 8},    {66, 7, 9},
        {80, 7, 10},   {85, 8, 10},   {92, 8, 11},   {100, 9, 11},  {102, 9, 12},  {108, 9, 13},
        {109, 10, 13}, {115, 10, 14}, {118, 11, 14}, {121, 11, 15}, {125, 11, 15}, {126, 12, 16}};
    for (const ReachCase& c : cases) {
        EXPECT_EQ(GamePlayProperty::GetXCubePullingByCameraPerspective(c.c), c.x) << c.c;
        EXPECT_EQ(GamePlayProperty::GetYCubePullingByCameraPerspective(c.c), c.y) << c.c;
    }
}

TEST(GameManagerTest, SwitchedOnGameItemsAreSpentAtTheRunStart) {
    RunFixtures::Content content;
    HeadlessRun::Options options;
    HeadlessRun run(content.run, options);
    GameDataManager& data = run.Data();
    // The items must be in the data before Start, because the start of the run is what spends
    // them.
    data.GetGameItem(GAMEITEME::MAXHP, 2);
    data.GetGameItem(GAMEITEME::FIRSTCOMBO, 1);
    data.GetGameItem(GAMEITEME::TELEPORT, 1);
    ASSERT_TRUE(run.Start());
    // The fixture's records say 40 percent, combo 150 and floor 12.
    EXPECT_EQ(run.Character()->MaxHp.Value(), 70);
    // The current hit points rise with the maximum: 70 is 50 plus 40 percent, and the run begins
    // with all of them.
    EXPECT_EQ(run.Character()->Hp, 70);
    EXPECT_EQ(run.Character()->Combo, 150);
    ASSERT_TRUE(run.Manager()->_GetCubeByDungeon->_TeleportStaticCubeObjWithPercent);
    EXPECT_EQ(run.Manager()->_GetCubeByDungeon->_TeleportStaticCubeObjWithPercent->Floor, 12);
    // One of each kind is spent, not the whole stock: 2 becomes 1 and 1 becomes 0.
    EXPECT_EQ(data.GameDataHelper._BasicData.GameItemDic[GAMEITEME::MAXHP], 1);
    EXPECT_EQ(data.GameDataHelper._BasicData.GameItemDic[GAMEITEME::FIRSTCOMBO], 0);
}

TEST(GameManagerTest, AnEquipmentPickUpShowsTheItemsNameRarityAndOptions) {
    RunFixtures::Content content;
    // Stands before the run so that it outlives it; the manager is later given a plain pointer to
    // this local object.
    ItemContent shipped;
    ASSERT_EQ(LoadItemContent(
                  CUBEDIVE_CONTENT_DIR, [](std::string_view) { return true; }, shipped),
              "");
    HeadlessRun::Options options;
    HeadlessRun run(content.run, options);
    ASSERT_TRUE(run.Start());
    // Replaces the fixture's items after the start, so the pick-up below finds the same design
    // that the expected texts are built from.
    run.Manager()->_ItemContent = &shipped;
    EquipmentData found;
    found._type = static_cast<int>(EQUIPMENTTYPE::WEAPON);
    found._equipmentindex = 1;
    found._rare = 2;
    found._Level = 3;
    run.Manager()->GetEquipment(found, {0.0f, 0.0f, 0.0f});
    InGameLogger* logger = InGameLogger::Instance();
    ASSERT_NE(logger, nullptr);
    const EquipmentScriptableObj& design = *shipped.GetEquipment(EQUIPMENTTYPE::WEAPON, 1);
    EXPECT_EQ(logger->ShownName(), LocalizingManagement::GetLocalizingTex(design.Name) + " (" +
                                       LocalizationUtil::GetRareString(2) + ")");
    // The 1, 2 and 3 repeat the index, rarity and level given to the found item above, and must
    // change together with them.
    std::string options_ = EquipmentTexts::GetEquipmentStatTex(design, 0, 1, 2, 3, false);
    options_.pop_back();  // the last line break is not shown
    EXPECT_EQ(logger->ShownIntroduce(), options_);
    // Looks for the main value by itself, so an option text that had lost its number would fail
    // even if both sides were built alike.
    EXPECT_NE(logger->ShownIntroduce().find(std::to_string(EquipmentTexts::MainValue(0, 1, 2, 3))),
              std::string::npos);
}

}  // namespace
}  // namespace Vostrel

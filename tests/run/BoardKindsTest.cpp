/*
 * Places special cubes on the fixture board and has the character strike them, then checks the
 * reward, hit points, position or floor that results. The harness owns the content, board and
 * character, and tests change its content or manager before placing a cube. Rows count downward as
 * negative y, so floor 20 is y = -20, and the character starts at (0, 0) with the struck cube
 * usually just below.
 */
#include <gtest/gtest.h>

#include "board/kinds/ChestCubes.h"
#include "board/kinds/GoldCubes.h"
#include "board/kinds/PickUpCubes.h"
#include "board/kinds/PortalCubes.h"
#include "combat/InGameLogger.h"
#include "combat/Player.h"
#include "framework/LocalizingManagement.h"
#include "items/PlayerRelic.h"
#include "items/PlayerReward.h"
#include "run/RunHarness.h"

namespace Vostrel {
namespace {

class BoardKindsTest : public ::testing::Test {
protected:
    Player& P() { return h.Character(); }
    const GameReward& Reward() { return P()._PlayerReward->_Reward; }
    RunFixtures::Harness h;
};

struct GoldCase {
    int floor;
    bool big;
    int expected;
};

// The amount is level x Gold_Mul, rounded half to even, then times 10 for the big cube. Levels
// step every 100 floors: floor 250 is level 3, and 3 x 1.5 = 4.5 gives 4.
TEST_F(BoardKindsTest, GoldGrowsWithTheRoutineFloorUpToTwentyLevels) {
    h.content->dungeon->Gold_Mul = 1.5f;
    const GoldCase cases[] = {
        {2350, true, 60},   // routine floor 350: level 4, 4 x 1.5 = 6, times 10
        {1999, false, 30},  // level capped at 20
        {1, false, 2},      // 1.5 rounds to even 2
        {250, false, 4},    // 4.5 rounds to even 4
    };
    for (const GoldCase& c : cases) {
        Cube* cube = h.Place(c.big ? *h.content->goldBig : *h.content->goldSmall, {4, -c.floor});
        EXPECT_EQ(static_cast<GoldCube*>(cube)->GoldAmount(), c.expected) << c.floor;
    }
    h.content->dungeon->GoldBonus_Plus = 2;
    h.Place(*h.content->goldBig, {0, -1});
    // Copied into an int, because Reward() refers to the live reward that the press changes.
    const int before = Reward().Gold;
    P().MoveButton(DIRECT::DOWN);
    // The bonus is added after rounding and before the factor of ten: 1.5 rounds to 2, plus 2 is
    // 4, times 10 is 40. Added last it would give 22.
    EXPECT_EQ(Reward().Gold - before, (2 + 2) * 10);
}

TEST_F(BoardKindsTest, TheHeartBoxHealsTen) {
    P().Hp = 20;
    h.Place(*h.content->rest, {0, -1});
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().Hp, 30);
    EXPECT_EQ(P().location, CubeLocation(0, -1));
}

TEST_F(BoardKindsTest, AChestTurnsIntoAPickUpInItsCellAndTheNextStrikeTakesIt) {
    h.Place(*h.content->chest, {0, -1});
    // The first strike only opens the chest, so the character stays where it is.
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, 0));
    Cube* pickUp = h.At({0, -1});
    ASSERT_NE(pickUp, nullptr);
    const bool known = dynamic_cast<Cube_Scroll*>(pickUp) || dynamic_cast<Cube_GameItem*>(pickUp) ||
                       dynamic_cast<Cube_Equipment*>(pickUp);
    EXPECT_TRUE(known);
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, -1));
    // The kind of pick-up is random, so all the places it could land in are summed; exactly one
    // item may arrive.
    int got = static_cast<int>(Reward().EquipmentDataList.size());
    for (int i = 0; i < 4; ++i) {
        got += Reward().Scroll[static_cast<std::size_t>(i)] +
               Reward().GameItem[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(got, 1);
    // The turning chest is gone once its pick-up is taken.
    h.Seconds(1.0f);
    EXPECT_EQ(h.At({0, -1}), nullptr);
}

TEST_F(BoardKindsTest, AGameItemPickUpAddsItsWholeNumber) {
    auto* item = static_cast<Cube_GameItem*>(h.Place(*h.content->gameItem, {0, -1}));
    item->index = 2;
    item->number = 7;
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(Reward().GameItem[2], 7);
}

// Sixty draws in cells of their own, rows -2 to -61. The fixture table yields rarity 0 or 2, with
// 2 the scarcer, so both must occur and 0 must lead.
TEST_F(BoardKindsTest, AnEquipmentPickUpDrawsItsRarityFromTheDungeonTable) {
    int rare = 0;
    int normal = 0;
    for (int i = 0; i < 60; ++i) {
        auto* cube = static_cast<Cube_Equipment*>(h.Place(*h.content->equipment, {4, -2 - i}));
        EXPECT_EQ(cube->EquipmentData._Level, 1);
        EXPECT_GE(cube->EquipmentData._type, 0);
        EXPECT_LE(cube->EquipmentData._type, 3);
        (cube->EquipmentData._rare == 2 ? rare : normal) += 1;
        EXPECT_TRUE(cube->EquipmentData._rare == 0 || cube->EquipmentData._rare == 2);
    }
    EXPECT_GT(rare, 0);
    EXPECT_GT(normal, rare);
}

TEST_F(BoardKindsTest, ARelicPickUpGivesTheRelicItShowsAndIsEmptyWhenAllAreCapped) {
    auto* cube = static_cast<Cube_Relic*>(h.Place(*h.content->relicPickUp, {0, -1}));
    const RelicScriptableObject* shown = cube->ChosenRelic;
    ASSERT_NE(shown, nullptr);
    // The relic is chosen on placing, and the picture must match it, as the player decides by what
    // is drawn.
    EXPECT_EQ(cube->_CubeTool._MainSpriteRendr->Sprite, shown->Sprite);
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P()._PlayerRelic->HeldLevel(shown), 1);

    // Three more of each fixture relic bring both to their cap, whichever one the first pick-up
    // gave.
    for (int i = 0; i < 3; ++i) {
        P()._PlayerRelic->GetRelic(h.content->sider);
        P()._PlayerRelic->GetRelic(h.content->penerater);
    }
    auto* empty = static_cast<Cube_Relic*>(h.Place(*h.content->relicPickUp, {0, -2}));
    EXPECT_EQ(empty->ChosenRelic, nullptr);
    // With no relic chosen, the strike must still clear the cell and let the character in.
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(P().location, CubeLocation(0, -2));
}

TEST_F(BoardKindsTest, ASmallPortalFromFloorTwentyLandsOnFloorSeventyOne) {
    P().MovePortal("", 20);
    ASSERT_EQ(h.Manager().Floor, 20);
    h.Place(*h.content->smallPortal, {0, -21});
    P().MoveButton(DIRECT::DOWN);
    // The press enters row 21 and the portal adds 50 rows: 21 + 50 = 71.
    EXPECT_EQ(h.Manager().Floor, 71);
    EXPECT_EQ(P().location, CubeLocation(0, -71));
    EXPECT_EQ(h.Manager().TeleportPortalMove, 0);
}

TEST_F(BoardKindsTest, TheTeleportPortalGoesToFiveHundredAboveABestFloorPastFiveFifty) {
    // Rows is the best floor less 500, but at least 50: 550 gives 50, 551 gives 51 and 2000 gives
    // 1500.
    const int bests[] = {0, 550, 551, 2000};
    const int rows[] = {50, 50, 51, 1500};
    for (int i = 0; i < 4; ++i) {
        h.Manager().ThisBestFloor = bests[i];
        auto* portal = static_cast<Portal*>(h.Place(*h.content->teleport, {6, -1}));
        EXPECT_EQ(portal->Rows(), rows[i]) << bests[i];
    }
    // Set again because the loop left 2000 behind. Row 1 plus 51 counted rows plus 50 from the
    // hook is floor 102.
    h.Manager().ThisBestFloor = 551;
    P().OnPortalMoveFuncList.Add(DelegateKey::Tagged(this, 1), [](int r) { return r + 50; });
    h.Place(*h.content->teleport, {0, -1});
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(h.Manager().Floor, 102);
    // The skipped rows are kept as the portal counted them, before the hooks.
    EXPECT_EQ(h.Manager().TeleportPortalMove, 51);
}

TEST_F(BoardKindsTest, TheSaveFloorAnnouncesTheFloorBrokenThrough) {
    // The counter is set directly, so a single step down reaches 500, the floor the message must
    // name.
    h.Manager().Floor = 499;
    h.Place(*h.content->save, {0, -1});
    P().MoveButton(DIRECT::DOWN);
    EXPECT_EQ(InGameLogger::Instance()->ShownName(),
              LocalizingManagement::GetLocalizingTex("BreakThroughFloor", 500));
}

}  // namespace
}  // namespace Vostrel

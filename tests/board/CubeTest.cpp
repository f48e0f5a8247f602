/*
 * Follows single cubes through placement, digging, replacement and reuse, together with the timed
 * effects that go with them. The Board fixture places cubes directly through the pools, so no test
 * depends on a random fill. Time passes only when Wait ticks the scene, which lets a test look at
 * a cube in the middle of an animation. Much of it rests on the difference between a cube being
 * live and a cube holding cells: a replaced cube gives up its cells at once but stays live until
 * it has turned away.
 */
#include <gtest/gtest.h>

#include "BoardHarness.h"
#include "board/CubeFragmentPulling.h"
#include "board/DynamicDestroy.h"

namespace Vostrel {
namespace {

using namespace Fixtures;

struct Board {
    // Declared ahead of the kinds and of the board, which are built from it; the board is
    // therefore destroyed before the content it was given.
    Content content;
    const CubeScriptableObj* dirt = content.Kind("None", 1);
    const CubeScriptableObj* chest = content.Kind("Chest", 1);
    const CubeScriptableObj* pickup = content.Kind("Pickup", 1);
    const CubeScriptableObj* big = content.Kind("Big", 2);
    DungeonCubeScriptableObject& table = content.tables.emplace_back();
    std::unique_ptr<RealBoard> board;
    CubeFragmentPulling* fragments = nullptr;

    Board() {
        table.DefaultObj = dirt;
        table.DungeonOptionLists.push_back(Single(dirt, Fixed(1)));
        content.dungeon._DungeonCubeScriptableObj = &table;
        board = std::make_unique<RealBoard>(content.dungeon, nullptr, nullptr, 1, false, 5, 7);
        fragments = &board->scene->Add<CubeFragmentPulling>();
        // Linked before any cube is destroyed, so that the pieces of a dug cube land in the list
        // that LiveFragments counts.
        board->context._CubeFragmentPulling = fragments;
    }
    // Takes the cells from the size of the kind, so the anchor is the top left cell of the block.
    // The result is the pooled object, which may be one that served an earlier placement.
    Cube* Place(const CubeScriptableObj* kind, CubeLocation anchor) {
        const auto cells = CubeExtension::GetBlockLocations(anchor, kind->size);
        return board->pools->MakeCubePulling(cells, *kind, nullptr);
    }
    void Wait(float seconds) {
        // The small margin absorbs rounding in the summed steps. Without it a sum just short of
        // the target would add a tick; with it, 0.65 seconds is 13 ticks.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            board->scene->Tick(0.05f);
        }
    }
    int LiveFragments() const {
        int n = 0;
        // The list also holds pieces that are switched off, so only the active ones count.
        for (const CubeFragment* f : fragments->CubeFragmentLists()) {
            n += f->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST(Cube, PlacedCubeTakesItsKindsRecordAndLosesItsCellsWhenOff) {
    Board b;
    CubeScriptableObj& kind = b.content.cubes.emplace_back();
    kind.objectslug = "Typed";
    kind._type = CUBEDATATYPE::CHEST;
    kind.explosionForce = 2.5f;
    kind.SpriteKey = "cube/typed";
    Cube* cube = b.Place(&kind, {2, -3});
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->_CubeTool._CubeData.cubeslug, "Typed");
    EXPECT_EQ(cube->_CubeTool._CubeData._type, CUBEDATATYPE::CHEST);
    EXPECT_FLOAT_EQ(cube->_CubeTool._CubeData.explosionForce, 2.5f);
    ASSERT_EQ(cube->_CubeTool._MainSpriteRendr, cube);
    EXPECT_EQ(cube->_CubeTool._MainSpriteRendr->Sprite, "cube/typed");
    EXPECT_TRUE(cube->IsDrawn());
    EXPECT_EQ(cube->Name(), "2,-3");
    EXPECT_EQ(b.Place(b.dirt, {-1207, -105})->Name(), "-1207,-105");
    EXPECT_EQ(b.Place(b.dirt, {0, -9})->Name(), "0,-9");
    Cube* big = b.Place(b.big, {4, -3});
    EXPECT_EQ(big->Cells().size(), 4u);
    EXPECT_FLOAT_EQ(big->LocalScale().x, 2.0f);
    // The block covers columns 4 and 5 and rows -3 and -4, so its centre is (4.5, -3.5), while its
    // name still comes from the anchor.
    EXPECT_FLOAT_EQ(big->LocalPosition().x, 4.5f);
    EXPECT_FLOAT_EQ(big->LocalPosition().y, -3.5f);
    cube->SetActive(false);
    EXPECT_TRUE(cube->Cells().empty());
    EXPECT_EQ(b.board->util.GetCubeByLocation({2, -3}), nullptr);
    // Looked up by the corner opposite the anchor: every cell of a block leads to its cube, and
    // switching off the other cube did not disturb that.
    EXPECT_EQ(b.board->util.GetCubeByLocation({5, -4}), big);
    // The name is written when read: a path finds it, a name given by hand wins over the
    // placement's, and a reused object is named after its new anchor.
    ASSERT_NE(big->Parent(), nullptr);
    EXPECT_EQ(big->Parent()->Find("4,-3"), big);
    big->SetName("Renamed");
    EXPECT_EQ(big->Name(), "Renamed");
    // The object switched off above is free in the pool of its slug, so the next placement of that
    // kind returns the same one.
    EXPECT_EQ(b.Place(&kind, {-7, -20}), cube);
    EXPECT_EQ(cube->Name(), "-7,-20");
}

TEST(Cube, DestroyCubeRunsItsStepsInOrder) {
    Board b;
    Cube* cube = b.Place(b.big, {0, -2});
    Cube* replacement = b.Place(b.pickup, {9, -9});
    // The link sits on the event of the replacement: destroying the replacement would switch this
    // cube off. That is why the count is checked there.
    cube->ConnectActiveFalse(*replacement);
    ASSERT_EQ(replacement->OnCubeDestroyed_OnlyConnect.Count(), 1u);
    std::vector<std::string> seen;
    cube->OnCubeDestroyed_OnlyConnect.Subscribe(DelegateKey::Tagged(&seen, 1), [&] {
        // Raised first, while the cube is still on the board.
        seen.push_back(cube->IsLive() && !b.board->handler.DestroyedLocatedLists.Contains({0, -2})
                           ? "event while live"
                           : "event too late");
    });
    cube->DestroyCube();
    EXPECT_EQ(seen, std::vector<std::string>{"event while live"});
    EXPECT_EQ(replacement->OnCubeDestroyed_OnlyConnect.Count(), 0u);  // its link dropped
    EXPECT_TRUE(cube->OnCubeDestroyed_OnlyConnect.Empty());
    EXPECT_FALSE(cube->IsLive());
    // A block is listed as dug cell by cell, in block order, not by its anchor alone.
    EXPECT_EQ(b.board->handler.DestroyedLocatedLists.ToVector(),
              (std::vector<CubeLocation>{{0, -2}, {0, -3}, {1, -2}, {1, -3}}));
    EXPECT_EQ(b.LiveFragments(), 10);
    // The link works in one direction only, so destroying the old cube leaves the replacement
    // standing.
    EXPECT_TRUE(replacement->IsLive());
    b.Wait(3.2f);
    EXPECT_EQ(b.LiveFragments(), 0);  // shrunk away
}

TEST(Cube, InteractWithPlayerDigsAndGetDamagedDoesNothing) {
    Board b;
    Cube* cube = b.Place(b.dirt, {0, -1});
    cube->GetDamaged(50, DAMAGETYPE::ETC);
    EXPECT_TRUE(cube->IsLive());
    cube->InteractWithPlayer(20, false);
    EXPECT_FALSE(cube->IsLive());
    EXPECT_TRUE(b.board->handler.DestroyedLocatedLists.Contains({0, -1}));
}

TEST(Cube, ChangeCubeTurnsInPlaceAndLinksTheReplacement) {
    // A fresh board for each way the change can end: the replacement is struck while the old cube
    // is still turning, or both turns run to their end.
    for (const bool strikeEarly : {true, false}) {
        SCOPED_TRACE(strikeEarly);
        Board b;
        Cube* chest = b.Place(b.chest, {0, -1});
        b.board->handler.ChangeCube(*chest, *b.pickup);
        Cube* pick = b.board->util.GetCubeByLocation({0, -1});
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->_CubeTool._CubeData.cubeslug, "Pickup");
        // The cells pass to the replacement at once, so a lookup can never meet two cubes in one
        // cell during the turn. They are not listed as dug either, or the window would treat the
        // place as empty.
        EXPECT_TRUE(chest->Cells().empty());
        EXPECT_TRUE(chest->IsLive());  // still turning away
        EXPECT_FALSE(b.board->handler.DestroyedLocatedLists.Contains({0, -1}));
        if (strikeEarly) {
            pick->DestroyCube();
            EXPECT_FALSE(chest->IsLive());  // switched off at once with it
        } else {
            // The old cube turns first and is off within 0.65 seconds; the replacement needs part
            // of the next half second to come to rest.
            b.Wait(0.65f);
            EXPECT_FALSE(chest->IsLive());
            // The angle is back at zero when the cube is switched off, so the next placement does
            // not start out turned.
            EXPECT_FLOAT_EQ(chest->LocalEulerAngles().y, 0.0f);
            b.Wait(0.5f);
            EXPECT_FLOAT_EQ(pick->LocalEulerAngles().y, 0.0f);
            EXPECT_FLOAT_EQ(pick->LocalScale().x, 1.0f);
        }
    }
}

TEST(Cube, AReusedObjectIsNotSwitchedOffByAnOldLink) {
    Board b;
    Cube* chest = b.Place(b.chest, {0, -1});
    b.board->handler.ChangeCube(*chest, *b.pickup);
    Cube* pick = b.board->util.GetCubeByLocation({0, -1});
    b.Wait(0.65f);  // the chest has turned away and is free again
    Cube* again = b.Place(b.chest, {3, -1});
    // Proves that the pool handed out the same object; otherwise the last check would say nothing
    // about the old link.
    ASSERT_EQ(again, chest);
    // Were the link still in place, this would switch off the reused chest at (3, -1), which has
    // nothing to do with the pickup.
    pick->DestroyCube();
    EXPECT_TRUE(again->IsLive());
}

TEST(CubeAnimation, TurnsEndWhereTheyShould) {
    Board b;
    Cube* portal = b.Place(b.dirt, {1, -1});
    portal->_CubeAnimation->PortalRotate();
    b.Wait(1.25f);
    // Two full turns. The angle is kept as 720 and not reduced to 0, so the check can tell a
    // finished turn from one that never began.
    EXPECT_FLOAT_EQ(portal->LocalEulerAngles().y, 720.0f);
    EXPECT_TRUE(portal->IsLive());
}

TEST(DynamicDestroy, RemovesItselfAfterItsTime) {
    Board b;
    DynamicDestroy probe;
    // A clip decides the time by its own length, even against a longer number of seconds: 1.5 wins
    // over 9. Without a clip the seconds count, and zero seconds stands for 6.
    const struct {
        std::optional<AnimationClipInfo> clip;
        float seconds;
        float expected;
    } cases[] = {{std::nullopt, 5.0f, 5.0f},
                 {std::nullopt, 0.0f, 6.0f},
                 {AnimationClipInfo{"pop", 1.5f}, 9.0f, 1.5f}};
    for (const auto& c : cases) {
        probe._AnimationClip = c.clip;
        probe._DestrtoyFloat = c.seconds;
        EXPECT_FLOAT_EQ(probe.LifeSeconds(), c.expected);
    }
    auto& effect = b.board->scene->Add<DynamicDestroy>();
    effect._DestrtoyFloat = 0.5f;
    // The handle is asked instead of the reference, because the object may be gone after the wait.
    // The two waits look at 0.4 and 0.7 seconds, either side of the life of 0.5.
    ObjectHandle<DynamicDestroy> handle(effect);
    b.Wait(0.4f);
    EXPECT_TRUE(handle.IsAlive());
    b.Wait(0.3f);
    EXPECT_FALSE(handle.IsAlive());
}

}  // namespace
}  // namespace Vostrel

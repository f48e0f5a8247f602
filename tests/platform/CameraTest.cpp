/*
 * Checks the camera that follows a player and the shaker that offsets the view, on a scene ticked
 * in 0.02 s frames. The follow tests move the player, tick, and read the camera's position against
 * the player's plus the offset. The shake tests build a scene of their own, queue shakes with
 * ShakeOnce and read the combined offset as frames pass; Reach boils such a run down to its
 * largest excursion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

namespace Vostrel {
namespace {

using Testing::SceneFixture;

struct CameraFixture : SceneFixture, ::testing::Test {
    GameObject& player = scene.Add<GameObject>("player");
    CameraFollow& camera = scene.Add<CameraFollow>("MainCamera");
    CameraFixture() {
        camera.SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera.Player = player;
        // The non-zero z would show up in the camera's position if the follow used it.
        camera.offset = {0.0f, -1.0f, 5.0f};
    }
};

TEST_F(CameraFixture, FollowMovesAnEighthOfTheWayEachFrameWhateverTheTimeScale) {
    player.SetLocalPosition({8.0f, 9.0f, 3.0f});
    Frames(1);
    // The target is the player plus the offset, (8, 8), and the camera starts at (0, 0): an eighth
    // of the way is 1 on both axes.
    EXPECT_FLOAT_EQ(camera.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(camera.Position().y, 1.0f);
    EXPECT_FLOAT_EQ(camera.Position().z, -10.0f) << "z is the camera's own; offset.z unused";

    clock.SetTimeScale(0.001f);
    Frames(1);
    // The second step covers an eighth of the 7 units left, although the clock has almost stopped.
    EXPECT_FLOAT_EQ(camera.Position().x, 1.0f + 7.0f * 0.125f);
}

TEST_F(CameraFixture, FollowRunsAfterTheFramesUpdates) {
    struct Mover : GameObject {
        void Update(float) override { SetLocalPosition({16.0f, 0.0f, 0.0f}); }
    };
    // The mover joins the scene after the camera, so a follow that ran in the same pass as Update
    // could still see the old position and stay at 0 instead of reaching 16 / 8 = 2.
    Mover& mover = scene.Add<Mover>();
    camera.Player = mover;
    camera.offset = {};
    Frames(1);
    EXPECT_FLOAT_EQ(camera.Position().x, 2.0f) << "the follow saw this frame's move";
}

TEST_F(CameraFixture, InstantLookPlayerJumpsAndALostPlayerIsIgnored) {
    player.SetLocalPosition({4.0f, 4.0f, 0.0f});
    camera.InstantLookPlayer();
    EXPECT_EQ(camera.Position(), (Vector3{4.0f, 3.0f, -10.0f}));
    Destroy(&player);
    Frames(2);
    EXPECT_EQ(camera.Position(), (Vector3{4.0f, 3.0f, -10.0f}));
}

TEST_F(CameraFixture, FieldOfViewAndOrthographicSizeTween) {
    camera.SetFieldOfView(60.0f);
    camera.SetOrthographicSize(5.0f);
    TweenFieldOfView(camera, 70.0f, 0.1f);
    TweenOrthographicSize(camera, 6.25f, 0.1f);
    // Five frames make up the whole 0.1 s; the exact comparisons need both tweens to land on their
    // end values.
    Frames(5);
    EXPECT_EQ(camera.FieldOfView(), 70.0f);
    EXPECT_EQ(camera.OrthographicSize(), 6.25f);
}

TEST(CameraShaker, ShakesFadeInAndOutInGameTimeAndEnd) {
    SceneFixture f;
    CameraShaker& shaker = f.scene.Add<CameraShaker>();
    ASSERT_EQ(CameraShaker::Instance(), &shaker);
    shaker.ShakeOnce(1.0f, 1.0f, 0.1f, 0.2f, {1.0f, 1.0f, 1.0f}, Vector3::Zero());
    EXPECT_EQ(shaker.CurrentShakeOffset().position, Vector3::Zero()) << "fading in from nothing";
    // Five frames are the whole 0.1 s fade in, so the shake is at full strength here.
    f.Frames(5);
    const Vector3 atPeak = shaker.CurrentShakeOffset().position;
    EXPECT_GT(atPeak.Magnitude(), 0.0f);
    EXPECT_LE(std::fabs(atPeak.x), 1.0f);
    EXPECT_EQ(shaker.CurrentShakeOffset().rotation, Vector3::Zero());

    f.clock.SetTimeScale(0.001f);
    // Fifty frames at this scale are 1 ms of game time, too little to use up the 0.2 s fade out
    // that the ten frames below supply.
    f.Frames(50);
    EXPECT_EQ(shaker.ActiveShakeCount(), 1u) << "a pause holds the shake";
    f.clock.SetTimeScale(1.0f);
    f.Frames(10);
    EXPECT_EQ(shaker.ActiveShakeCount(), 0u);
    EXPECT_EQ(shaker.CurrentShakeOffset().position, Vector3::Zero());
}

TEST(CameraShaker, TheSameRequestsGiveTheSameOffsets) {
    // Each call builds a new scene and shaker, so an offset that drew on state kept between scenes
    // would differ.
    auto run = [] {
        SceneFixture f;
        CameraShaker& shaker = f.scene.Add<CameraShaker>();
        shaker.ShakeOnce(1.0f, 0.8f, 0.06f, 0.2f);
        f.Frames(4);
        return shaker.CurrentShakeOffset().position;
    };
    EXPECT_EQ(run(), run());
}

// The biggest excursion of the view over a second of shaking, per axis, and of its roll.
struct ShakeReach {
    float position = 0.0f;
    float roll = 0.0f;
};
struct ShakeAsk {
    float magnitude, roughness, fadeIn, fadeOut;
    Vector3 position, rotation;
};
ShakeReach Reach(const std::vector<ShakeAsk>& asks) {
    SceneFixture f;
    CameraShaker& shaker = f.scene.Add<CameraShaker>();
    for (const ShakeAsk& a : asks) {
        shaker.ShakeOnce(a.magnitude, a.roughness, a.fadeIn, a.fadeOut, a.position, a.rotation);
    }
    ShakeReach reach;
    // Sixty steps of 0.02 s outlast the longest shake asked for here, a 0.5 s fade out. Reading
    // before the tick also counts the first frame, which matters for a shake without a fade in.
    for (int frame = 0; frame < 60; ++frame) {
        const CameraShakeOffset o = shaker.CurrentShakeOffset();
        reach.position =
            std::fmax(reach.position, std::fmax(std::fabs(o.position.x), std::fabs(o.position.y)));
        reach.roll = std::fmax(reach.roll, std::fabs(o.rotation.z));
        f.Frames(1);
    }
    return reach;
}

TEST(CameraShaker, EvenTheStrongestShakesMoveTheViewByAFractionOfACell) {
    // A board cell is one world unit. The strongest shake the game asks for is a hit on the
    // character (influence 10); a portal, a heavy rumble and an iced press are milder.
    const ShakeAsk hit{1.0f, 1.0f, 0.0f, 0.5f, {10.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 0.0f}};
    const ShakeAsk portal{1.0f, 1.0f, 0.06f, 0.2f, {0.15f, 0.15f, 0.15f}, {1.0f, 1.0f, 1.0f}};
    const ShakeAsk heavy{2.0f, 3.0f, 0.03f, 0.3f, {0.15f, 0.15f, 0.15f}, {1.0f, 1.0f, 1.0f}};

    const ShakeReach one = Reach({hit});
    EXPECT_GT(one.position, 0.05f) << "a hit still visibly shakes the view";
    EXPECT_LE(one.position, 10.0f * kShakeWorldUnitsPerUnit);
    EXPECT_LT(one.position, 0.5f) << "but by less than half a cell";
    EXPECT_LT(Reach({portal}).position, one.position);

    // Shakes that pile up (a hit, its enemy's strike, the rumble) stay inside the limits.
    const ShakeReach pile = Reach({hit, hit, hit, portal, heavy, heavy, heavy});
    // Seven shakes run at once, so the limit has to hold for their sum and not just for each one.
    EXPECT_LE(pile.position, kShakeMaxOffset);
    EXPECT_LE(pile.roll, kShakeMaxRoll);
    EXPECT_LT(kShakeMaxOffset, 0.5f);
}

}  // namespace
}  // namespace Vostrel

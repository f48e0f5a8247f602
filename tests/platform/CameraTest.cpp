#include <gtest/gtest.h>

#include <cmath>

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
        camera.offset = {0.0f, -1.0f, 5.0f};
    }
};

TEST_F(CameraFixture, FollowMovesAnEighthOfTheWayEachFrameWhateverTheTimeScale) {
    player.SetLocalPosition({8.0f, 9.0f, 3.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(camera.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(camera.Position().y, 1.0f);
    EXPECT_FLOAT_EQ(camera.Position().z, -10.0f) << "z is the camera's own; offset.z unused";

    clock.SetTimeScale(0.001f);
    Frames(1);
    EXPECT_FLOAT_EQ(camera.Position().x, 1.0f + 7.0f * 0.125f);
}

TEST_F(CameraFixture, FollowRunsAfterTheFramesUpdates) {
    struct Mover : GameObject {
        void Update(float) override { SetLocalPosition({16.0f, 0.0f, 0.0f}); }
    };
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
    f.Frames(5);
    const Vector3 atPeak = shaker.CurrentShakeOffset().position;
    EXPECT_GT(atPeak.Magnitude(), 0.0f);
    EXPECT_LE(std::fabs(atPeak.x), 1.0f);
    EXPECT_EQ(shaker.CurrentShakeOffset().rotation, Vector3::Zero());

    f.clock.SetTimeScale(0.001f);
    f.Frames(50);
    EXPECT_EQ(shaker.ActiveShakeCount(), 1u) << "a pause holds the shake";
    f.clock.SetTimeScale(1.0f);
    f.Frames(10);
    EXPECT_EQ(shaker.ActiveShakeCount(), 0u);
    EXPECT_EQ(shaker.CurrentShakeOffset().position, Vector3::Zero());
}

TEST(CameraShaker, TheSameRequestsGiveTheSameOffsets) {
    auto run = [] {
        SceneFixture f;
        CameraShaker& shaker = f.scene.Add<CameraShaker>();
        shaker.ShakeOnce(1.0f, 0.8f, 0.06f, 0.2f);
        f.Frames(4);
        return shaker.CurrentShakeOffset().position;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Vostrel

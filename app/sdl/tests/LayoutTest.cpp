#include "Layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vostrel::Front {
namespace {

struct LayoutCase {
    const char* name;
    int w, h;
    PixelRect game;
    PixelRect ui;
    float canvasHeight;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, FitsTheGameAndTheCanvas) {
    const LayoutCase& c = GetParam();
    const ScreenLayout l = ComputeLayout(c.w, c.h);
    EXPECT_EQ(l.game.x, c.game.x);
    EXPECT_EQ(l.game.y, c.game.y);
    EXPECT_EQ(l.game.w, c.game.w);
    EXPECT_EQ(l.game.h, c.game.h);
    EXPECT_EQ(l.ui.x, c.ui.x);
    EXPECT_EQ(l.ui.y, c.ui.y);
    EXPECT_EQ(l.ui.w, c.ui.w);
    EXPECT_EQ(l.ui.h, c.ui.h);
    EXPECT_NEAR(l.canvasHeight, c.canvasHeight, 0.5f);
    EXPECT_FLOAT_EQ(l.uiScaleX, static_cast<float>(c.ui.w) / kCanvasWidth);
    // Square canvas units: a taller area is a taller canvas, not a stretched one.
    EXPECT_NEAR(l.uiScaleY, l.uiScaleX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutTest,
    testing::Values(
        // The design size fills the window exactly.
        LayoutCase{"Portrait540", 540, 960, {0, 0, 540, 960}, {0, 0, 540, 960}, 1920.0f},
        // Landscape: bars left and right, the 9:16 area in the middle.
        LayoutCase{"Landscape", 1920, 1080, {656, 0, 608, 1080}, {656, 0, 608, 1080}, 1920.0f},
        // A 9:19.5 phone: the board and the canvas use the whole height, so what is
        // anchored to an edge sits at the screen's edge.
        LayoutCase{"TallPhone", 1080, 2340, {0, 0, 1080, 2340}, {0, 0, 1080, 2340}, 2340.0f},
        // Taller than the game supports: bars above and below.
        LayoutCase{"TooTall", 400, 1200, {0, 111, 400, 978}, {0, 111, 400, 978}, 2640.6f}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(LayoutTest, AspectIsWhatTheScreenFittingReads) {
    EXPECT_NEAR(ComputeLayout(540, 960).Aspect(), 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(ComputeLayout(1080, 2340).Aspect(), 2340.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(ComputeLayout(1920, 1080).Aspect(), 1080.0f / 608.0f, 1e-4f);
}

TEST(LayoutTest, CanvasAndPixelsMapBothWays) {
    const ScreenLayout l = ComputeLayout(1920, 1080);
    // The canvas's lower-left corner is the bottom-left of the centred area.
    const Vector2 corner = PixelToCanvas(l, 656.0f, 1080.0f);
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
    const Vector2 top = PixelToCanvas(l, 656.0f + 304.0f, 0.0f);
    EXPECT_NEAR(top.x, 540.0f, 1e-2f);
    EXPECT_NEAR(top.y, 1920.0f, 1e-2f);
    const FloatRect r = CanvasToPixel(l, {0.0f, 0.0f, 1080.0f, 960.0f});
    EXPECT_NEAR(r.x, 656.0f, 1e-3f);
    EXPECT_NEAR(r.y, 540.0f, 1e-3f);  // the lower half of the canvas is the lower half on screen
    EXPECT_NEAR(r.w, 608.0f, 1e-3f);
    EXPECT_NEAR(r.h, 540.0f, 1e-3f);
}

TEST(ViewProjectorTest, PerspectiveScalesWithDistanceAndFieldOfView) {
    const PixelRect viewport{0, 0, 540, 960};
    ViewCamera cam;
    cam.position = {2.0f, -3.0f, -10.0f};
    cam.fieldOfView = 60.0f;
    const ViewProjector p(cam, viewport);
    float x = 0.0f;
    float y = 0.0f;
    float ppu = 0.0f;
    ASSERT_TRUE(p.Project({2.0f, -3.0f, 0.0f}, x, y, ppu));
    EXPECT_NEAR(x, 270.0f, 1e-3f);
    EXPECT_NEAR(y, 480.0f, 1e-3f);
    // Half the viewport height spans tan(30 degrees) * 10 units at depth 10.
    EXPECT_NEAR(ppu, 480.0f / (std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f), 1e-2f);
    // One unit up and to the right lands up and to the right on screen (y grows downward).
    ASSERT_TRUE(p.Project({3.0f, -2.0f, 0.0f}, x, y, ppu));
    EXPECT_NEAR(x, 270.0f + ppu, 1e-2f);
    EXPECT_NEAR(y, 480.0f - ppu, 1e-2f);
    // Farther is smaller; behind the camera is not drawn.
    float farPpu = 0.0f;
    ASSERT_TRUE(p.Project({2.0f, -3.0f, 10.0f}, x, y, farPpu));
    EXPECT_NEAR(farPpu, ppu * 0.5f, 1e-2f);
    EXPECT_FALSE(p.Project({0.0f, 0.0f, -11.0f}, x, y, ppu));

    // A wider field of view shows more, so everything is smaller.
    ViewCamera wide = cam;
    wide.fieldOfView = 90.0f;
    float widePpu = 0.0f;
    ASSERT_TRUE(ViewProjector(wide, viewport).Project({2.0f, -3.0f, 0.0f}, x, y, widePpu));
    EXPECT_LT(widePpu, ppu);
}

TEST(ViewProjectorTest, OrthographicIgnoresDepthAndRollTurnsTheView) {
    ViewCamera cam;
    cam.perspective = false;
    cam.orthographicSize = 5.0f;
    cam.position = {0.0f, 0.0f, -10.0f};
    const ViewProjector p(cam, {0, 0, 100, 200});
    float x = 0.0f;
    float y = 0.0f;
    float ppu = 0.0f;
    ASSERT_TRUE(p.Project({0.0f, 5.0f, 42.0f}, x, y, ppu));
    EXPECT_NEAR(ppu, 20.0f, 1e-4f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);  // the top edge

    // A camera turned 90 degrees counter-clockwise sees what was up at its right.
    cam.roll = 90.0f;
    const ViewProjector rolled(cam, {0, 0, 100, 200});
    ASSERT_TRUE(rolled.Project({0.0f, 1.0f, 0.0f}, x, y, ppu));
    EXPECT_NEAR(x, 50.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace Vostrel::Front

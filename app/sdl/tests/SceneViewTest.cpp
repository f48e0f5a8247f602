/*
 * Checks how a scene of the core is turned into plain draw data: cameras, board sprites and canvas
 * nodes go in, and a FrameDraw holding views, tints, sprite draws and UI draws comes out. Most
 * tests fill the fixture's scene, collect it through a SceneView and compare numbers, so no pixels
 * are drawn or read. A renderer exists only because the atlas is built with one. Two tests take
 * other paths: pointer events are routed straight into the scene, and a CoreSceneScreen is built
 * for several window sizes to see when it reports its shape.
 */
#include "SceneView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "platform/Camera.h"
#include "platform/GameClock.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiNode.h"

namespace Vostrel::Front {
namespace {

// Makes a 2 by 2 opaque white sprite. The pixel count of 4 has to stay equal to width times height
// if the size is changed.
SpriteImage Art(const char* name) {
    SpriteImage s;
    s.name = name;
    s.width = 2;
    s.height = 2;
    s.pixels.assign(4, MakeRgba(255, 255, 255));
    return s;
}

// A scene of the core, read without a renderer: the atlas only has to know the names.
class SceneViewTest : public testing::Test {
protected:
    // Initialises SDL with no subsystems, which is enough for a software renderer that draws into
    // a surface. The four names given to the atlas are the only known art, so the tests can use
    // any other name to stand for missing art.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::string error;
        ASSERT_TRUE(atlas->Build(
            renderer, {Art("dirt"), Art("hero"), Art("panel"), Art("move_puff")}, error));
        scene = std::make_unique<Scene>("Test", clock);
    }
    // The order matters: the atlas was built with the renderer and goes before it, and the
    // renderer draws into the surface and goes before that. SDL_Quit comes last.
    void TearDown() override {
        scene.reset();
        atlas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // Uses a fresh view with default settings on each call. Tests that switch something off or set
    // a tint or layout make their own SceneView instead.
    FrameDraw Collect() {
        FrameDraw frame;
        SceneView view(*atlas);
        view.Collect(*scene, frame);
        return frame;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Held by pointer so that TearDown can destroy it while the renderer still exists; a plain
    // member would live on until the fixture's destructor, after the renderer is gone.
    std::unique_ptr<SpriteAtlas> atlas = std::make_unique<SpriteAtlas>();
    GameClock clock;
    std::unique_ptr<Scene> scene;
};

TEST_F(SceneViewTest, CamerasGiveTheViewsAndTheBackground) {
    // Its projection is never set, so the test also relies on a new camera being perspective. That
    // is what makes it the board's camera, while the orthographic one becomes the overlay's.
    auto& main = scene->Add<Camera>("Main");
    main.SetFieldOfView(72.0f);
    main.SetLocalPosition({1.0f, -4.0f, -10.0f});
    main.SetBackgroundColor(Color{0.2f, 0.1f, 0.0f, 1.0f});
    auto& ortho = scene->Add<Camera>("Overlay");
    ortho.SetProjection(Projection::Orthographic);
    ortho.SetOrthographicSize(6.0f);
    const FrameDraw f = Collect();
    EXPECT_TRUE(f.boardCamera.perspective);
    EXPECT_FLOAT_EQ(f.boardCamera.fieldOfView, 72.0f);
    EXPECT_FLOAT_EQ(f.boardCamera.position.y, -4.0f);
    EXPECT_FLOAT_EQ(f.background.r, 0.2f);
    EXPECT_FALSE(f.overlayCamera.perspective);
    EXPECT_FLOAT_EQ(f.overlayCamera.orthographicSize, 6.0f);
}

TEST_F(SceneViewTest, DirtTakesItsTintFromTheDungeonsBackgroundUnlessOneIsSet) {
    scene->Add<Camera>("Main").SetBackgroundColor(Color{0.16f, 0.08f, 0.04f, 1.0f});
    const FrameDraw f = Collect();
    // Half the dungeon's hue (1, 0.65, 0.475 for this brown), half earth (0.92, 0.74, 0.56).
    EXPECT_NEAR(f.dungeonTint.r, 0.96f, 1e-4f);
    // The hue values fit 0.3 + 0.7 * channel / largest channel: for green 0.08 / 0.16 = 0.5 gives
    // 0.65, and the mean of 0.65 and 0.74 is 0.695. Blue goes 0.25, 0.475, then 0.5175 with 0.56.
    EXPECT_NEAR(f.dungeonTint.g, 0.695f, 1e-4f);
    EXPECT_NEAR(f.dungeonTint.b, 0.5175f, 1e-4f);
    // Two dungeons of different colours never share a tint; a black one leaves dirt as drawn.
    EXPECT_NE(TintFromBackground({0.05f, 0.1f, 0.2f}).b, TintFromBackground({0.2f, 0.1f, 0.05f}).b);
    EXPECT_EQ(TintFromBackground(Color::Black()), Color::White());
    FrameDraw chosen;
    SceneView view(*atlas);
    // A tint set by hand replaces the derived one entirely; the same background would have given
    // 0.96 for red.
    view.SetDungeonTint(Color{0.5f, 0.5f, 0.5f, 1.0f});
    view.Collect(*scene, chosen);
    EXPECT_FLOAT_EQ(chosen.dungeonTint.r, 0.5f);
}

TEST_F(SceneViewTest, TheParticleSwitchLeavesOutOnlyTheDecorativeBits) {
    scene->Add<Camera>("Main");
    // The two renderers are made alike and differ only in their names and art, so the switch has
    // to tell them apart by one of these.
    scene->Add<SpriteRenderer>("Dust", "move_puff");
    scene->Add<SpriteRenderer>("Hero", "hero");
    EXPECT_EQ(Collect().board.size(), 2u);
    FrameDraw plain;
    SceneView view(*atlas);
    view.SetParticlesEnabled(false);
    view.Collect(*scene, plain);
    ASSERT_EQ(plain.board.size(), 1u);
    EXPECT_EQ(plain.board[0].sprite, atlas->Find("hero"));
}

TEST_F(SceneViewTest, ShakeIsAddedUnlessTheSettingTurnsItOff) {
    scene->Add<Camera>("Main").SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& shaker = scene->Add<CameraShaker>("Shaker");
    shaker.ShakeOnce(3.0f, 5.0f, 0.0f, 2.0f, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    shaker.Advance(0.1f);
    const CameraShakeOffset offset = shaker.CurrentShakeOffset();
    // Guards against an empty test: with no offset, a view that ignored the shaker could pass as
    // well.
    ASSERT_GT(offset.position.Magnitude(), 0.0f);
    const FrameDraw shaken = Collect();
    // The camera stands at x = 0, so the collected x is the offset alone. The shaker is not
    // advanced again, so the offset read above still holds.
    EXPECT_FLOAT_EQ(shaken.boardCamera.position.x, offset.position.x);
    FrameDraw still;
    SceneView view(*atlas);
    view.SetShakeEnabled(false);
    view.Collect(*scene, still);
    EXPECT_FLOAT_EQ(still.boardCamera.position.x, 0.0f);
}

TEST_F(SceneViewTest, SpritesCarryTheirWorldPlacementAndLook) {
    auto& parent = scene->Add<GameObject>("Cube");
    parent.SetLocalPosition({2.0f, -3.0f, 0.0f});
    parent.SetLocalScale(Vector3{-0.5f, 0.5f, 1.0f});  // mirrored, as the arrow trap shows it
    auto& s = parent.AddChild<SpriteRenderer>("Picture", "hero");
    s.Size = {2.0f, 2.0f};
    s.SortingOrder = 3;
    s.Color = Color{1.0f, 0.5f, 0.5f, 0.8f};
    // On the board a sprite whose art the atlas lacks is dropped, as is an inactive one, so only
    // the hero is left of three renderers.
    scene->Add<SpriteRenderer>("Missing", "no_such_art");
    auto& hidden = scene->Add<SpriteRenderer>("Hidden", "dirt");
    hidden.SetActive(false);
    const FrameDraw f = Collect();
    ASSERT_EQ(f.board.size(), 1u);
    const SpriteDraw& d = f.board[0];
    EXPECT_EQ(d.sprite, atlas->Find("hero"));
    EXPECT_FLOAT_EQ(d.position.x, 2.0f);
    // The parent's scale multiplies the size, sign included: 2 * -0.5 = -1 across and 2 * 0.5 = 1
    // upwards.
    EXPECT_FLOAT_EQ(d.size.x, -1.0f);  // the renderer mirrors negative widths
    EXPECT_FLOAT_EQ(d.size.y, 1.0f);
    EXPECT_EQ(d.sortingOrder, 3);
    EXPECT_FLOAT_EQ(d.color.a, 0.8f);
}

TEST_F(SceneViewTest, APlainCoverOfTheCanvasReachesBeyondItButFramedArtDoesNot) {
    auto& canvas = scene->Add<Canvas>("UI");
    canvas.AddNode("Backdrop", RectTransform::Stretch()).AddImage().Color = Color::Black();
    canvas.AddNode("Frame", RectTransform::Stretch()).AddImage().Sprite = "panel";
    const FrameDraw f = Collect();
    ASSERT_EQ(f.ui.size(), 2u);
    const auto& cover = std::get<UiImageDraw>(f.ui[0]);
    // A stretched image without art gets one extra canvas height below and above, so it starts at
    // -kCanvasHeight and is three heights tall. The one with a sprite keeps the canvas's exact
    // bounds.
    EXPECT_FLOAT_EQ(cover.rect.y, -kCanvasHeight);
    EXPECT_FLOAT_EQ(cover.rect.height, 3.0f * kCanvasHeight);
    const auto& frame = std::get<UiImageDraw>(f.ui[1]);
    EXPECT_FLOAT_EQ(frame.rect.y, 0.0f);
    EXPECT_FLOAT_EQ(frame.rect.height, kCanvasHeight);
}

TEST_F(SceneViewTest, CanvasNodesBecomeImagesAndTextsWithTheirGroupsAlpha) {
    auto& canvas = scene->Add<Canvas>("UI");
    UINode& panel = canvas.AddNode("Panel", RectTransform::Fixed({400.0f, 200.0f}));
    panel.AddCanvasGroup().Alpha = 0.5f;
    Image& img = panel.AddImage();
    img.Sprite = "panel";
    img.Fill = FillMethod::Horizontal;
    img.FillAmount = 0.25f;
    Text& text = panel.AddNode("Label", RectTransform::Stretch()).AddText();
    text.Value = "Hello";
    text.FontRole = 1;
    text.Alignment = TextAlignment::LowerRight;
    UINode& turned = canvas.AddNode("Turned", RectTransform::Fixed({100.0f, 50.0f}));
    turned.SetLocalRotation(90.0f);
    turned.AddImage().Sprite = "unknown_art";

    const FrameDraw f = Collect();
    // Draws come in tree order: the panel's image, then its child's text, then the next sibling.
    ASSERT_EQ(f.ui.size(), 3u);
    const auto& image = std::get<UiImageDraw>(f.ui[0]);
    // A fixed node is centred on the 1080 by 1920 canvas: (1080 - 400) / 2 = 340 and (1920 - 200)
    // / 2 = 860.
    EXPECT_FLOAT_EQ(image.rect.x, 340.0f);
    EXPECT_FLOAT_EQ(image.rect.y, 860.0f);
    EXPECT_FLOAT_EQ(image.rect.width, 400.0f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(image.fill, UiFill::Horizontal);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    const auto& label = std::get<UiTextDraw>(f.ui[1]);
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.font.role, 1);
    EXPECT_EQ(label.align, UiAlign::LowerRight);
    // The group sits on the panel, so this shows its alpha reaching a child node as well.
    EXPECT_FLOAT_EQ(label.color.a, 0.5f);
    // A turned node keeps its own size and turns about its centre; unknown art is marked.
    const auto& t = std::get<UiImageDraw>(f.ui[2]);
    EXPECT_NEAR(t.rotation, 90.0f, 1e-3f);
    // After a quarter turn the bounding box would be 50 wide; the rect must stay at 100, with the
    // turn carried in rotation alone.
    EXPECT_NEAR(t.rect.width, 100.0f, 1e-3f);
    EXPECT_NEAR(t.rect.x + t.rect.width * 0.5f, 540.0f, 1e-3f);
    // Unlike on the board, a UI image with unknown art is still emitted, without a sprite and
    // partly transparent.
    EXPECT_EQ(t.sprite, kNoSprite);
    EXPECT_LT(t.color.a, 1.0f);
}

TEST_F(SceneViewTest, PointersPressTheCanvasButtons) {
    auto& canvas = scene->Add<Canvas>("UI");
    UINode& node = canvas.AddNode("Button", RectTransform::Fixed({200.0f, 100.0f}));
    int clicks = 0;
    node.AddButton().AddListener([&] { ++clicks; });
    // The button covers 440 to 640 by 910 to 1010 in canvas units, so the point is its centre. No
    // frame is collected first: routing works from the scene itself.
    RoutePointer(*scene, {PointerEvent::Kind::Down, {540.0f, 960.0f}});
    RoutePointer(*scene, {PointerEvent::Kind::Up, {540.0f, 960.0f}});
    EXPECT_EQ(clicks, 1);
    // A press that turned into a swipe is cancelled: no click on release.
    RoutePointer(*scene, {PointerEvent::Kind::Down, {540.0f, 960.0f}});
    RoutePointer(*scene, {PointerEvent::Kind::Cancel, {540.0f, 960.0f}});
    // The release lands inside the button, so only the Cancel before it can keep the count at 1.
    RoutePointer(*scene, {PointerEvent::Kind::Up, {540.0f, 960.0f}});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneViewTest, TheScreenTellsTheGameItsShapeWhenItChanges) {
    CoreSceneScreen screen(*scene, *atlas);
    std::vector<float> told;
    // Set before the first Build, since that call already reports a shape.
    screen.onAspectChanged = [&](float a) { told.push_back(a); };
    FrameDraw frame;
    screen.Build(frame, ComputeLayout(540, 960));
    // The same size again must stay silent, which leaves two reports from three builds. The value
    // is height over width: 960 / 540 = 1.7778.
    screen.Build(frame, ComputeLayout(540, 960));
    screen.Build(frame, ComputeLayout(1080, 2340));  // a 9:19.5 phone
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[0], 1.7777778f, 1e-4f);
    EXPECT_NEAR(told[1], 2340.0f / 1080.0f, 1e-4f);
}

// The board's readouts (a bar hung on an enemy) are world-space nodes: drawn on the UI layer
// where their owner shows through the board camera, one cell spanning 160 of their units,
// under every canvas, and not at all while their owner is switched off.
TEST_F(SceneViewTest, WorldSpaceNodesFollowTheirOwnersOnTheScreen) {
    auto& camera = scene->Add<Camera>("Main");
    // The field of view is vertical. Half the game area's height over the tangent of half this
    // angle, 30 degrees, gives the focal length in pixels; dividing by the distance of 10 and by
    // uiScaleY gives canvas units per world unit. Changing the angle or the camera's z means
    // changing the formula for unit below.
    camera.SetFieldOfView(60.0f);
    camera.SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& owner = scene->Add<GameObject>("Enemy");
    owner.SetLocalPosition({1.0f, 2.0f, 0.0f});
    auto& bar = owner.AddChild<UINode>("Bar", RectTransform::Fixed({160.0f, 16.0f}));
    // Adds to the owner's place, so the bar's centre is at (1, 1.5) in the world: one unit right
    // of the canvas's middle and 1.5 above it, as canvas y grows upwards.
    bar.SetLocalPosition({0.0f, -0.5f, 0.0f});
    bar.AddImage().Sprite = "panel";
    auto& canvas = scene->Add<Canvas>("Canvas");
    canvas.AddNode("Hud", RectTransform::Fixed({100.0f, 100.0f})).AddImage();

    struct Case {
        const char* window;
        int width;
        int height;
    };
    for (const Case& c :
         {Case{"the game's own shape", 540, 960}, Case{"a tall phone", 540, 1200}}) {
        SCOPED_TRACE(c.window);
        const ScreenLayout layout = ComputeLayout(c.width, c.height);
        // What one world unit spans at the owner's depth, in canvas units.
        const float unit =
            (static_cast<float>(layout.game.h) * 0.5f / std::tan(30.0f * 3.14159265f / 180.0f)) /
            10.0f / layout.uiScaleY;
        SceneView view(*atlas);
        // Has to come before Collect, because the projection of world-space nodes depends on the
        // game area and the canvas height.
        view.SetLayout(layout);
        FrameDraw frame;
        view.Collect(*scene, frame);
        ASSERT_EQ(frame.ui.size(), 2u);
        const auto* drawn = std::get_if<UiImageDraw>(&frame.ui[0]);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->sprite, atlas->Find("panel")) << "the readout comes before the canvas";
        EXPECT_NEAR(drawn->rect.x + drawn->rect.width * 0.5f, 540.0f + unit, 0.01f);
        // The canvas is as tall as the game area; the camera looks at its middle.
        EXPECT_NEAR(drawn->rect.y + drawn->rect.height * 0.5f,
                    layout.canvasHeight * 0.5f + 1.5f * unit, 0.01f);
        EXPECT_NEAR(drawn->rect.width, unit, 0.01f);
        // At 160 units to a cell, the 160 by 16 bar is one cell wide and 16 / 160 = 0.1 of a cell
        // tall.
        EXPECT_NEAR(drawn->rect.height, unit * 0.1f, 0.01f);
    }

    owner.SetLocalPosition({-2.0f, 0.0f, 0.0f});
    FrameDraw moved = Collect();
    ASSERT_EQ(moved.ui.size(), 2u);
    const auto* following = std::get_if<UiImageDraw>(&moved.ui[0]);
    ASSERT_NE(following, nullptr);
    // The bar's centre is now two cells left of the middle and its right edge 1.5 cells left, so
    // the whole bar lies below x = 540.
    EXPECT_LT(following->rect.x + following->rect.width, 540.0f) << "it went left with its owner";

    owner.SetActive(false);
    // The bar itself stays switched on; its inactive owner hides it, and only the canvas's own
    // node is left.
    EXPECT_EQ(Collect().ui.size(), 1u);
}

}  // namespace
}  // namespace Vostrel::Front

#include "PictureCache.h"
#include "Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "SoftwareTarget.h"

namespace Vostrel::Front {
namespace {

SpriteImage Solid(const std::string& name, Rgba colour, int size = 4) {
    SpriteImage s;
    s.name = name;
    s.width = size;
    s.height = size;
    s.pixels.assign(static_cast<std::size_t>(size * size), colour);
    s.opaque = AlphaOf(colour) == 255;
    return s;
}

constexpr Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

// Draws frames into a 90 x 160 software target (the design shape, so no bars), both from
// ready-scaled pictures (what the software renderer uses) and straight from the atlas (what
// GPU renderers use).
class RendererTest : public SoftwareTarget,
                     public testing::WithParamInterface<FrameRenderer::Prescale> {
protected:
    void SetUp() override {
        Open(90, 160);
        std::vector<SpriteImage> images{Solid("red", MakeRgba(255, 0, 0)),
                                        Solid("green", MakeRgba(0, 255, 0)),
                                        Solid("white", MakeRgba(255, 255, 255))};
        images.back().dungeonTint = true;
        std::string error;
        ASSERT_TRUE(atlas().Build(renderer, images, error)) << error;
        texts = std::make_unique<TextCache>(renderer, *fonts);
        frameRenderer = std::make_unique<FrameRenderer>(renderer, *atlasPtr, *texts, GetParam());
        frame.background = kBackground;
        layout = ComputeLayout(90, 160);
    }
    void Release() override {
        frameRenderer.reset();
        texts.reset();
        fonts.reset();
        atlasPtr.reset();
    }
    RgbaImage Draw() {
        frameRenderer->Render(frame, layout);
        return Read();
    }
    static bool Is(SDL_Color c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }
    SpriteDraw Board(const char* name, Vector3 at, int order = 0) {
        SpriteDraw d;
        d.sprite = atlas().Find(name);
        d.position = at;
        d.sortingOrder = order;
        return d;
    }
    UiImageDraw Ui(const char* name, CanvasRect rect) {
        UiImageDraw d;
        d.sprite = atlas().Find(name);
        d.rect = rect;
        return d;
    }

    std::unique_ptr<SpriteAtlas> atlasPtr = std::make_unique<SpriteAtlas>();
    SpriteAtlas& atlas() { return *atlasPtr; }
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<FrameRenderer> frameRenderer;
    FrameDraw frame;
    ScreenLayout layout;
};

TEST_P(RendererTest, BoardSpritesProjectThroughThePerspectiveCamera) {
    frame.boardCamera.position = {0.0f, 0.0f, -10.0f};
    frame.boardCamera.fieldOfView = 60.0f;
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
    const RgbaImage image = Draw();
    // One unit at depth 10 with a 60-degree view of 160 pixels: about 13.9 pixels wide.
    EXPECT_TRUE(Is(At(image, 45, 80), 255, 0, 0));
    EXPECT_TRUE(Is(At(image, 45 + 6, 80), 255, 0, 0));
    EXPECT_TRUE(Is(At(image, 45 + 8, 80), 0, 0, 255));
    EXPECT_EQ(frameRenderer->LastFrame().spritesDrawn, 1u);
}

TEST_P(RendererTest, ShakeMovesTheViewAndFarSpritesAreCulled) {
    frame.boardCamera.position = {1.0f, 0.0f, -10.0f};  // the shake offset is in the position
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
    frame.board.push_back(Board("red", {40.0f, 0.0f, 0.0f}));
    const RgbaImage image = Draw();
    EXPECT_TRUE(Is(At(image, 45, 80), 0, 0, 255));
    EXPECT_TRUE(Is(At(image, 45 - 14, 80), 255, 0, 0));
    EXPECT_EQ(frameRenderer->LastFrame().spritesCulled, 1u);
}

TEST_P(RendererTest, SortingOrderComesFirstThenDepth) {
    // Listed first but with the higher order: drawn on top.
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}, 1));
    frame.board.push_back(Board("green", {0.0f, 0.0f, -1.0f}, 0));
    EXPECT_TRUE(Is(At(Draw(), 45, 80), 255, 0, 0));
    // Within one order, the nearer picture covers the farther one whatever the list order.
    frame.board.clear();
    frame.board.push_back(Board("green", {0.0f, 0.0f, -1.0f}));
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Is(At(Draw(), 45, 80), 0, 255, 0));
}

TEST_P(RendererTest, DungeonTintColoursOnlyTheMarkedArt) {
    frame.dungeonTint = Color{1.0f, 0.5f, 0.0f, 1.0f};
    frame.board.push_back(Board("white", {0.0f, 0.0f, 0.0f}));
    frame.ui.push_back(Ui("red", {0, 0, 540, 400}));
    const RgbaImage image = Draw();
    const SDL_Color tinted = At(image, 45, 80);
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 1);
    EXPECT_EQ(tinted.b, 0);
    EXPECT_TRUE(Is(At(image, 10, 155), 255, 0, 0));  // unmarked art keeps its colour
}

TEST_P(RendererTest, LinearFillsShowTheirPartFromTheOrigin) {
    UiImageDraw left = Ui("red", {0, 0, 1080, 1920});
    left.fill = UiFill::Horizontal;
    left.fillAmount = 0.25f;
    frame.ui.push_back(left);
    RgbaImage image = Draw();
    EXPECT_TRUE(Is(At(image, 10, 80), 255, 0, 0));
    EXPECT_TRUE(Is(At(image, 30, 80), 0, 0, 255));

    frame.ui.clear();
    UiImageDraw fromTop = Ui("green", {0, 0, 1080, 1920});
    fromTop.fill = UiFill::Vertical;
    fromTop.fillOrigin = 1;
    fromTop.fillAmount = 0.5f;
    frame.ui.push_back(fromTop);
    image = Draw();
    EXPECT_TRUE(Is(At(image, 45, 10), 0, 255, 0));
    EXPECT_TRUE(Is(At(image, 45, 150), 0, 0, 255));
}

TEST_P(RendererTest, RadialFillSweepsFromItsOrigin) {
    UiImageDraw wipe = Ui("red", {0, 0, 1080, 1920});
    wipe.fill = UiFill::Radial360;
    wipe.fillOrigin = 2;  // from the top
    wipe.fillClockwise = true;
    wipe.fillAmount = 0.25f;  // a quarter: from the top round to the right
    frame.ui.push_back(wipe);
    const RgbaImage image = Draw();
    EXPECT_TRUE(Is(At(image, 70, 30), 255, 0, 0));   // upper right
    EXPECT_TRUE(Is(At(image, 20, 30), 0, 0, 255));   // upper left
    EXPECT_TRUE(Is(At(image, 70, 130), 0, 0, 255));  // lower right
}

TEST_P(RendererTest, CanvasAlphaBlendsAndPlainRectanglesNeedNoArt) {
    UiImageDraw veil;
    veil.rect = {0, 0, 1080, 1920};
    veil.color = Color{1.0f, 1.0f, 1.0f, 0.5f};
    frame.ui.push_back(veil);
    const SDL_Color c = At(Draw(), 45, 80);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 255, 3);
}

TEST_P(RendererTest, WideOutputsGetBarsAndTheGameStaysInTheMiddle) {
    // Everything made with the old renderer goes before it does.
    Release();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    atlasPtr = std::make_unique<SpriteAtlas>();
    fonts = std::make_unique<FontLibrary>();
    std::string error;
    ASSERT_TRUE(atlasPtr->Build(
        renderer, {Solid("red", MakeRgba(255, 0, 0)), Solid("green", MakeRgba(0, 255, 0))}, error));
    texts = std::make_unique<TextCache>(renderer, *fonts);
    frameRenderer = std::make_unique<FrameRenderer>(renderer, *atlasPtr, *texts, GetParam());
    layout = ComputeLayout(320, 160);
    UiImageDraw everywhere;
    everywhere.sprite = atlasPtr->Find("red");
    everywhere.rect = {-5000, -5000, 20000, 20000};  // clipped to the game area
    frame.ui.push_back(everywhere);
    const RgbaImage image = Draw();
    EXPECT_TRUE(Is(At(image, 10, 80), 0, 0, 0));
    EXPECT_TRUE(Is(At(image, 160, 80), 255, 0, 0));
    EXPECT_TRUE(Is(At(image, 310, 80), 0, 0, 0));
}

TEST_P(RendererTest, TextIsDrawnInsideItsRectangle) {
    UiTextDraw t;
    t.rect = {0, 960, 1080, 960};
    t.text = "WWWW";
    t.fontSize = 200.0f;
    t.color = Color{1.0f, 1.0f, 0.0f, 1.0f};
    t.align = UiAlign::UpperLeft;
    frame.ui.push_back(t);
    const RgbaImage image = Draw();
    int yellow = 0;
    int below = 0;
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 90; ++x) {
            const SDL_Color c = At(image, x, y);
            if (c.r > 200 && c.g > 200 && c.b < 80) {
                (y < 80 ? yellow : below) += 1;
            }
        }
    }
    EXPECT_GT(yellow, 30);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(frameRenderer->LastFrame().texts, 1u);
}

TEST_P(RendererTest, UnchangedFramesReuseTheirReadyScaledPictures) {
    if (GetParam() != FrameRenderer::Prescale::Always) {
        GTEST_SKIP() << "only the software path keeps ready-scaled pictures";
    }
    for (int x = -2; x <= 2; ++x) {
        frame.board.push_back(Board("red", {static_cast<float>(x), 0.0f, 0.0f}));
    }
    Draw();
    const std::uint64_t made = frameRenderer->Pictures()->MadeCount();
    EXPECT_LE(made, 2u);  // the cubes come in at most two widths
    Draw();
    EXPECT_EQ(frameRenderer->Pictures()->MadeCount(), made);
    // A new tint is a new picture; the old one is freed once it has not been used for a while.
    frame.dungeonTint = Color{0.5f, 0.5f, 0.5f, 1.0f};
    frame.board[0].sprite = atlas().Find("white");
    for (std::uint64_t i = 0; i <= PictureCache::kMaxIdleFrames + 1; ++i) {
        frame.board.resize(1);
        Draw();
    }
    EXPECT_EQ(frameRenderer->Pictures()->Size(), 1u);  // the grey cube
}

TEST_P(RendererTest, PicturesPastTheBudgetGoOldestFirstAndAreMadeAtOnceWhenAskedAgain) {
    if (GetParam() != FrameRenderer::Prescale::Always) {
        GTEST_SKIP() << "only the software path keeps ready-scaled pictures";
    }
    PictureCache cache(renderer, atlas());
    const SpriteId red = atlas().Find("red");
    // Each near a quarter of the budget; a picture is made on its second request.
    auto ask = [&](int side) {
        return cache.Sprite(red, side, side, Color::White(), false, false);
    };
    for (int side = 600; side < 605; ++side) {
        EXPECT_EQ(ask(side), nullptr);
        EXPECT_NE(ask(side), nullptr);
        cache.EndFrame();
    }
    EXPECT_LE(cache.Bytes(), PictureCache::kMaxBytes);
    EXPECT_EQ(cache.Size(), 4u);
    // The one freed for the budget looks as if it had been kept: made on its first request.
    const std::uint64_t made = cache.MadeCount();
    EXPECT_NE(ask(600), nullptr);
    EXPECT_EQ(cache.MadeCount(), made + 1);
    // A size never asked for is still drawn from the atlas the first time.
    EXPECT_EQ(ask(590), nullptr);
}

TEST_P(RendererTest, TurnedAndMirroredPicturesLandTheRightWayRound) {
    // Red on the left half, green on the right.
    SpriteImage halves;
    halves.name = "halves";
    halves.width = 4;
    halves.height = 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            halves.pixels.push_back(x < 2 ? MakeRgba(255, 0, 0) : MakeRgba(0, 255, 0));
        }
    }
    halves.opaque = true;
    std::string error;
    ASSERT_TRUE(atlas().Build(renderer, {halves}, error)) << error;
    struct Case {
        float rotation;  // counter-clockwise
        bool flipX;
        // Where red lands, from the middle: left, right, above or below.
        int redDx, redDy;
    };
    const Case cases[] = {
        {0.0f, false, -1, 0}, {0.0f, true, 1, 0},     {180.0f, false, 1, 0},
        {90.0f, false, 0, 1}, {-90.0f, false, 0, -1}, {90.0f, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " flip " << c.flipX);
        frame.board.clear();
        SpriteDraw d;
        d.sprite = atlas().Find("halves");
        d.size = {4.0f, 4.0f};  // about 55 pixels square
        d.rotation = c.rotation;
        d.flipX = c.flipX;
        frame.board.push_back(d);
        for (int frameNo = 0; frameNo < 2; ++frameNo) {  // from the atlas, then ready-scaled
            const RgbaImage image = Draw();
            EXPECT_TRUE(Is(At(image, 45 + c.redDx * 15, 80 + c.redDy * 15), 255, 0, 0));
            EXPECT_TRUE(Is(At(image, 45 - c.redDx * 15, 80 - c.redDy * 15), 0, 255, 0));
        }
    }
    // Turned pictures far larger than the screen, centred on it: red on one half, green on
    // the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "large, rotation " << c.rotation << " flip " << c.flipX);
        frame.board.clear();
        SpriteDraw d;
        d.sprite = atlas().Find("halves");
        d.size = {60.0f, 60.0f};  // about 830 pixels square
        d.rotation = c.rotation + 0.5f;
        d.flipX = c.flipX;
        frame.board.push_back(d);
        const RgbaImage image = Draw();
        EXPECT_TRUE(Is(At(image, 45 + c.redDx * 40, 80 + c.redDy * 70), 255, 0, 0));
        EXPECT_TRUE(Is(At(image, 45 - c.redDx * 40, 80 - c.redDy * 70), 0, 255, 0));
    }
    // Unturned and reaching far past every edge, the halves' border (about 28 pixels right of
    // the middle) stays where it belongs, mirrored or not.
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(testing::Message() << "large, unturned, flip " << flip);
        frame.board.clear();
        SpriteDraw d;
        d.sprite = atlas().Find("halves");
        d.size = {60.0f, 60.0f};
        d.position = {2.0f, 0.0f, 0.0f};
        d.flipX = flip;
        frame.board.push_back(d);
        for (int frameNo = 0; frameNo < 2; ++frameNo) {
            const RgbaImage image = Draw();
            const SDL_Color left = At(image, 68, 80);
            const SDL_Color right = At(image, 78, 80);
            EXPECT_TRUE(Is(flip ? right : left, 255, 0, 0));
            EXPECT_TRUE(Is(flip ? left : right, 0, 255, 0));
            EXPECT_TRUE(Is(At(image, 0, 0), flip ? 0 : 255, flip ? 255 : 0, 0));
            EXPECT_TRUE(Is(At(image, 89, 159), flip ? 255 : 0, flip ? 0 : 255, 0));
        }
    }
}

TEST_P(RendererTest, TranslucentFillsBlendByTheirAlphaAndLeaveTheFrameOpaque) {
    struct Case {
        Color fill;
        Color under;
        int r, g, b;
    };
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f, 0.5f}, white, 128, 128, 128},  // a pop-up's dim
        {{0.0f, 0.0f, 0.0f, 0.8f}, white, 51, 51, 51},
        {{0.0f, 0.0f, 0.0f, 0.1f}, white, 230, 230, 230},
        {{1.0f, 0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 1.0f, 1.0f}, 64, 0, 191},
        {{1.0f, 1.0f, 1.0f, 0.6f}, {0.0f, 0.0f, 0.0f, 1.0f}, 153, 153, 153},
    };
    // SDL's own fill, and the offscreen mode's straight into the output's pixels.
    for (const bool direct : {false, true}) {
        frameRenderer->SetDirectSurface(direct ? surface : nullptr);
        for (const Case& c : cases) {
            frame.background = c.under;
            frame.ui.clear();
            UiImageDraw fill;
            // As tall as the scene reader makes a cover: three canvases, clipped to the game.
            fill.rect = {0, -kCanvasHeight, kCanvasWidth, kCanvasHeight * 3.0f};
            fill.color = c.fill;
            frame.ui.push_back(fill);
            // The fill twice: the second frame must look as the first did.
            for (int frameNo = 0; frameNo < 2; ++frameNo) {
                const RgbaImage image = Draw();
                for (const auto& [x, y] :
                     {std::pair{0, 0}, std::pair{45, 80}, std::pair{89, 159}}) {
                    const SDL_Color got = At(image, x, y);
                    SCOPED_TRACE(testing::Message()
                                 << "alpha " << c.fill.a << " at " << x << "," << y << " frame "
                                 << frameNo << (direct ? " direct" : ""));
                    EXPECT_NEAR(got.r, c.r, 2);
                    EXPECT_NEAR(got.g, c.g, 2);
                    EXPECT_NEAR(got.b, c.b, 2);
                    EXPECT_EQ(got.a, 255);
                }
            }
        }
    }
}

TEST_P(RendererTest, AFadeMakesNoPictureForItsCover) {
    if (GetParam() != FrameRenderer::Prescale::Always) {
        GTEST_SKIP() << "only the software path keeps ready-scaled pictures";
    }
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
    UiImageDraw cover;
    cover.rect = {0, -kCanvasHeight, kCanvasWidth, kCanvasHeight * 3.0f};
    frame.ui.push_back(cover);
    for (int step = 1; step < 30; ++step) {
        std::get<UiImageDraw>(frame.ui.back()).color = Color{0.0f, 0.0f, 0.0f, step / 30.0f};
        Draw();
    }
    // The red cube's picture alone: no cover of any opacity is kept.
    EXPECT_EQ(frameRenderer->Pictures()->Size(), 1u);
    EXPECT_LT(frameRenderer->Pictures()->Bytes(), 90u * 160u * 4u);
}

TEST_P(RendererTest, AnOpaqueCoverHidesEverythingBeforeIt) {
    frame.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
    frame.ui.push_back(Ui("green", {0, 0, 540, 400}));
    UiImageDraw ground;
    ground.rect = {0, 0, kCanvasWidth, kCanvasHeight};
    ground.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    frame.ui.push_back(ground);
    frame.ui.push_back(Ui("red", {540, 1520, 540, 400}));
    const RgbaImage image = Draw();
    EXPECT_TRUE(Is(At(image, 45, 80), 51, 102, 153));
    EXPECT_TRUE(Is(At(image, 10, 155), 51, 102, 153));
    EXPECT_TRUE(Is(At(image, 80, 5), 255, 0, 0));
    EXPECT_EQ(frameRenderer->LastFrame().spritesDrawn, 0u);
}

// A window held open over a still game: the part under its dim is composed once and copied
// while nothing under the dim changes; what is above the dim is drawn every frame. A dim that
// changes (a fade) goes over the still part as composed, without composing it again.
TEST_P(RendererTest, AStillGameUnderADimIsComposedOnceAndShownAsItIs) {
    if (GetParam() != FrameRenderer::Prescale::Always) {
        GTEST_SKIP() << "only the software path composes backdrops";
    }
    auto paused = [this] {
        FrameDraw f;
        f.background = kBackground;
        f.board.push_back(Board("red", {0.0f, 0.0f, 0.0f}));
        f.board.push_back(Board("green", {1.0f, 2.0f, 0.0f}));
        f.board.push_back(Board("green", {40.0f, 0.0f, 0.0f}));  // far out of sight
        f.ui.push_back(Ui("white", {0, 1720, 1080, 200}));       // the HUD
        UiImageDraw dim;
        dim.rect = {0, -kCanvasHeight, kCanvasWidth, kCanvasHeight * 3.0f};
        dim.color = Color{0.0f, 0.0f, 0.0f, 0.5f};
        f.ui.push_back(dim);
        f.ui.push_back(Ui("green", {240, 600, 600, 300}));  // the window
        return f;
    };
    // Whether the changed frame is still shown from the backdrop: composed with SDL's fills;
    // kept from the output's own pixels (the offscreen mode), where the dim and, after a third
    // still frame, the window are kept with the rest and a change to them draws it all once.
    struct Case {
        const char* change;
        std::function<void(FrameDraw&)> apply;
        bool reused;
        bool reusedKept;
        bool reusedKeptWithWindow;
    };
    const Case cases[] = {
        {"nothing", [](FrameDraw&) {}, true, true, true},
        {"a sprite out of sight turns", [](FrameDraw& f) { f.board[2].rotation = 30.0f; }, true,
         true, true},
        {"the camera settles by a hair", [](FrameDraw& f) { f.boardCamera.position.y += 1e-5f; },
         true, true, true},
        {"the window moves", [](FrameDraw& f) { std::get<UiImageDraw>(f.ui[2]).rect.y = 200; },
         true, true, false},
        {"a cube moves", [](FrameDraw& f) { f.board[0].position.x = -1.0f; }, false, false, false},
        {"the camera moves", [](FrameDraw& f) { f.boardCamera.position.x = 0.5f; }, false, false,
         false},
        {"the HUD changes",
         [](FrameDraw& f) {
             std::get<UiImageDraw>(f.ui[0]).color = {1.0f, 0.0f, 0.0f, 1.0f};
         },
         false, false, false},
        {"the dim deepens", [](FrameDraw& f) { std::get<UiImageDraw>(f.ui[1]).color.a = 0.7f; },
         true, false, false},
        {"the dim deepens and the HUD changes",
         [](FrameDraw& f) {
             std::get<UiImageDraw>(f.ui[1]).color.a = 0.7f;
             std::get<UiImageDraw>(f.ui[0]).color = {1.0f, 0.0f, 0.0f, 1.0f};
         },
         false, false, false},
    };
    // SDL's own fills, and the offscreen mode's straight into the output's pixels (which
    // composes in the output itself, and keeps the window too after a third still frame); the
    // change comes after two, three or four still frames.
    for (const bool direct : {false, true}) {
        for (const int stillFrames : {2, 3, 4}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.change << (direct ? " direct" : "")
                                                << " after " << stillFrames << " still frames");
                frameRenderer->SetDirectSurface(direct ? surface : nullptr);
                frame = paused();
                for (int i = 0; i < stillFrames; ++i) {
                    Draw();  // still for a second frame: composed
                }
                // Shown from what was composed once composed before the frame.
                ASSERT_EQ(frameRenderer->LastFrame().backdropReused, !direct || stillFrames > 2);
                c.apply(frame);
                const RgbaImage shown = Draw();
                EXPECT_EQ(frameRenderer->LastFrame().backdropReused, !direct ? c.reused
                                                                     : stillFrames == 2
                                                                         ? c.reusedKept
                                                                         : c.reusedKeptWithWindow);
                // Still for another frame: shown as the frame before.
                const RgbaImage again = Draw();
                // What a renderer that never composes draws for the same frame, to the pixel.
                FrameRenderer plain(renderer, atlas(), *texts);
                plain.SetDirectSurface(direct ? surface : nullptr);
                plain.Render(frame, layout);
                const RgbaImage expected = Read();
                int differing = 0;
                int changedAgain = 0;
                for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
                    differing += std::abs(shown.pixels[i] - expected.pixels[i]) > 1 ? 1 : 0;
                    changedAgain += shown.pixels[i] != again.pixels[i] ? 1 : 0;
                }
                EXPECT_EQ(differing, 0);
                EXPECT_EQ(changedAgain, 0);
                // Back to the composed frame with a new renderer state: no picture of the old
                // output.
                frameRenderer =
                    std::make_unique<FrameRenderer>(renderer, atlas(), *texts, GetParam());
            }
        }
    }
    // A new output size composes anew instead of copying the old picture.
    frame = paused();
    Draw();
    Draw();
    layout = ComputeLayout(60, 160);
    Draw();
    EXPECT_FALSE(frameRenderer->LastFrame().backdropReused);
}

TEST(RendererChoiceTest, OnlyTheSoftwareRendererPrescalesByDefault) {
    // Hardware renderers need a window; the software one is what Auto must recognise.
    ASSERT_EQ(SDL_Init(0), 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        SpriteAtlas atlas;
        FontLibrary fonts;
        TextCache texts(r, fonts);
        EXPECT_TRUE(FrameRenderer(r, atlas, texts).Prescaling());
        EXPECT_FALSE(FrameRenderer(r, atlas, texts, FrameRenderer::Prescale::Never).Prescaling());
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(Paths, RendererTest,
                         testing::Values(FrameRenderer::Prescale::Always,
                                         FrameRenderer::Prescale::Never),
                         [](const testing::TestParamInfo<FrameRenderer::Prescale>& info) {
                             return info.param == FrameRenderer::Prescale::Always
                                        ? std::string("Prescaled")
                                        : std::string("FromAtlas");
                         });

}  // namespace
}  // namespace Vostrel::Front

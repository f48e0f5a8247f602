#include "Renderer.h"

#include <gtest/gtest.h>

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
    UiImageDraw veil;
    veil.rect = {0, 0, 1080, 1920};
    veil.color = Color{0.0f, 0.0f, 0.0f, 0.5f};
    frame.ui.push_back(veil);
    Draw();
    const std::uint64_t made = frameRenderer->Pictures()->MadeCount();
    EXPECT_LE(made, 3u);  // the cubes come in at most two widths, plus the veil
    Draw();
    EXPECT_EQ(frameRenderer->Pictures()->MadeCount(), made);
    // A new tint is a new picture; the old one is freed once it has not been used for a while.
    frame.dungeonTint = Color{0.5f, 0.5f, 0.5f, 1.0f};
    frame.board[0].sprite = atlas().Find("white");
    for (std::uint64_t i = 0; i <= PictureCache::kMaxIdleFrames + 1; ++i) {
        frame.board.resize(1);
        Draw();
    }
    EXPECT_EQ(frameRenderer->Pictures()->Size(), 2u);  // the grey cube and the veil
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

// One full frame of the front end with SDL's software renderer at 540 x 960: the board's
// window of live cubes (25 x 33), the run's HUD and one pop-up's worth of UI with texts.
// Target: at most 4 ms of CPU per frame (median of the repetitions).
//
// Two frames of a screen that dims the game: a fade (the scene fader's black cover, three
// canvases tall as the scene reader makes it, a new opacity every frame) and a pop-up held
// open over a still board. Target: at most 1 ms each.
//
// Built against the SDL front end (app/sdl links it in); without the front end this file
// has no benchmarks.
#ifdef CUBEDIVE_HAS_SDL_FRONTEND

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Atlas.h"
#include "DrawList.h"
#include "Fonts.h"
#include "Layout.h"
#include "Renderer.h"
#include "TextCache.h"
#include "platform/SpriteSheet.h"

namespace {

using namespace Vostrel;
using namespace Vostrel::Front;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class RenderTarget {
public:
    RenderTarget() {
        SDL_Init(0);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        const SpriteSheetResult sheets =
            LoadSpriteSheets(std::string(CUBEDIVE_CONTENT_DIR) + "/sprites");
        std::string error;
        ok_ = sheets.ok && renderer_ != nullptr && atlas_.Build(renderer_, sheets.sprites, error);
        fonts_ = std::make_unique<FontLibrary>();
        texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
        frameRenderer_ = std::make_unique<FrameRenderer>(renderer_, atlas_, *texts_);
        frameRenderer_->SetDirectSurface(surface_);  // as the offscreen mode draws
        layout_ = ComputeLayout(kWidth, kHeight);
    }
    ~RenderTarget() {
        frameRenderer_.reset();
        texts_.reset();
        fonts_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
    }

    bool Ok() const { return ok_; }
    const SpriteAtlas& Atlas() const { return atlas_; }
    void Draw(const FrameDraw& frame) {
        frameRenderer_->Render(frame, layout_);
        // The software renderer draws its queued commands when the frame is presented.
        SDL_RenderPresent(renderer_);
    }
    const FrameRenderer::Stats& Stats() const { return frameRenderer_->LastFrame(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SpriteAtlas atlas_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    ScreenLayout layout_;
    bool ok_ = false;
};

RenderTarget& Target() {
    static RenderTarget target;
    return target;
}

UiImageDraw Image(const SpriteAtlas& atlas, const char* sprite, CanvasRect rect) {
    UiImageDraw d;
    d.sprite = atlas.Find(sprite);
    d.rect = rect;
    return d;
}

UiTextDraw Text(std::string text, CanvasRect rect, float size, UiAlign align) {
    UiTextDraw t;
    t.text = std::move(text);
    t.rect = rect;
    t.fontSize = size;
    t.align = align;
    return t;
}

// A run's frame: the window of live cubes around the character, the HUD and an open pop-up
// (a reward window: frame, ribbon, four item slots with counts, a description, two buttons).
// The fader's cover as the scene reader hands it over: the canvas's width, three canvases tall.
UiImageDraw Cover(float alpha) {
    UiImageDraw cover;
    cover.rect = {0, -kCanvasHeight, kCanvasWidth, kCanvasHeight * 3.0f};
    cover.color = Color{0.0f, 0.0f, 0.0f, alpha};
    return cover;
}

FrameDraw MakeFrame(const SpriteAtlas& atlas, float cameraDistance, bool popUp = true) {
    FrameDraw f;
    f.dungeonTint = Color{0.86f, 0.66f, 0.48f, 1.0f};
    f.boardCamera.position = {0.0f, -8.0f, -cameraDistance};
    f.boardCamera.fieldOfView = 70.0f;
    const char* const mix[] = {"cube_dirt_0", "cube_dirt_1", "cube_dirt_0", "cube_gold_small",
                               "cube_dirt_2", "enemy_slime", "cube_dirt_0", "trap_cactus",
                               "cube_dirt_1", "cube_chest",  "cube_dirt_3", "wizard_fire"};
    int n = 0;
    for (int y = 0; y < 33; ++y) {
        for (int x = -12; x <= 12; ++x) {
            SpriteDraw d;
            d.sprite = atlas.Find(mix[(n * 7 + y) % 12]);
            d.position = {static_cast<float>(x), -static_cast<float>(y) + 8.0f, 0.0f};
            f.board.push_back(d);
            ++n;
        }
    }
    SpriteDraw hero;
    hero.sprite = atlas.Find("hero_digger");
    hero.position = {0.0f, -8.0f, -0.5f};
    hero.sortingOrder = 5;
    f.board.push_back(hero);
    for (int x = -12; x <= 12; ++x) {
        SpriteDraw edge;
        edge.sprite = atlas.Find("darker_edge");
        edge.position = {static_cast<float>(x), -4.0f, -0.1f};
        edge.sortingOrder = 20;
        f.board.push_back(edge);
    }

    // HUD
    f.ui.push_back(Image(atlas, "ui_panel", {0, 1760, 1080, 160}));
    f.ui.push_back(Text("B128F", {40, 1790, 400, 100}, 64, UiAlign::MiddleLeft));
    f.ui.push_back(Image(atlas, "icon_gold", {640, 1805, 70, 70}));
    f.ui.push_back(Text("12,345", {720, 1790, 320, 100}, 56, UiAlign::MiddleLeft));
    const char* const bars[3][2] = {
        {"icon_heart", "ui_bar_hp"}, {"icon_combo", "ui_bar_combo"}, {"icon_level", "ui_bar_exp"}};
    for (int i = 0; i < 3; ++i) {
        const float y = 1700.0f - static_cast<float>(i) * 50.0f;
        f.ui.push_back(Image(atlas, bars[i][0], {30, y, 44, 44}));
        f.ui.push_back(Image(atlas, "ui_bar_frame", {84, y + 6, 560, 32}));
        UiImageDraw fill = Image(atlas, bars[i][1], {90, y + 12, 548, 20});
        fill.fill = UiFill::Horizontal;
        fill.fillAmount = 0.3f + 0.2f * static_cast<float>(i);
        f.ui.push_back(fill);
    }
    f.ui.push_back(Image(atlas, "ui_btn_pause", {960, 1650, 90, 90}));
    const char* const arrows[3] = {"ui_btn_left", "ui_btn_down", "ui_btn_right"};
    for (int i = 0; i < 3; ++i) {
        const float x = 40.0f + 350.0f * static_cast<float>(i);
        f.ui.push_back(Image(atlas, "ui_button_grey", {x, 40, 300, 220}));
        f.ui.push_back(Image(atlas, arrows[i], {x + 80, 80, 140, 140}));
    }

    if (!popUp) {
        return f;
    }
    // The pop-up over a dimmed board.
    UiImageDraw dim;
    dim.rect = {0, 0, 1080, 1920};
    dim.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
    f.ui.push_back(dim);
    f.ui.push_back(Image(atlas, "ui_popup", {90, 500, 900, 1000}));
    f.ui.push_back(Image(atlas, "ui_ribbon", {240, 1420, 600, 110}));
    f.ui.push_back(Text("Chest opened!", {240, 1430, 600, 90}, 54, UiAlign::MiddleCenter));
    const char* const items[4] = {"icon_equip_weapon", "icon_dia", "icon_key_rare",
                                  "icon_scroll_shield"};
    for (int i = 0; i < 4; ++i) {
        const float x = 150.0f + 200.0f * static_cast<float>(i);
        f.ui.push_back(Image(atlas,
                             std::string("frame_rarity_").append(std::to_string(i + 2)).c_str(),
                             {x, 1100, 180, 180}));
        f.ui.push_back(Image(atlas, items[i], {x + 30, 1130, 120, 120}));
        f.ui.push_back(Text(std::string("x").append(std::to_string((i + 1) * 5)),
                            {x, 1040, 180, 56}, 40, UiAlign::MiddleCenter));
    }
    f.ui.push_back(
        Text("A blade of the deep. Strikes gain 12% against enemies that are still "
             "asleep, and every tenth strike is a sure hit.",
             {150, 760, 780, 240}, 38, UiAlign::UpperLeft));
    f.ui.push_back(Image(atlas, "ui_button_blue", {150, 560, 360, 130}));
    f.ui.push_back(Text("Equip", {150, 560, 360, 130}, 48, UiAlign::MiddleCenter));
    f.ui.push_back(Image(atlas, "ui_button_grey", {570, 560, 360, 130}));
    f.ui.push_back(Text("Close", {570, 560, 360, 130}, 48, UiAlign::MiddleCenter));
    return f;
}

void Frame(benchmark::State& state, float cameraDistance, bool tickingGold) {
    RenderTarget& target = Target();
    if (!target.Ok()) {
        state.SkipWithError("the sprite atlas did not load");
        return;
    }
    FrameDraw frame = MakeFrame(target.Atlas(), cameraDistance);
    target.Draw(frame);  // texts rendered once; later frames find them in the cache
    int gold = 0;
    bool nudge = false;
    for (auto _ : state) {
        if (tickingGold) {
            // The gold counter changes every frame: one text rendered anew per frame.
            std::get<UiTextDraw>(frame.ui[3]).text = std::to_string(12345 + ++gold);
        } else {
            // A game that moves under the window (by far less than a pixel), so the whole
            // board is drawn every frame rather than copied as it stood.
            nudge = !nudge;
            frame.boardCamera.position.x = nudge ? 2e-3f : 0.0f;
        }
        target.Draw(frame);
    }
    state.counters["sprites"] = static_cast<double>(target.Stats().spritesDrawn);
    state.counters["texts"] = static_cast<double>(target.Stats().texts);
}

// The run's own camera: the live window reaches beyond the screen and is culled.
void BM_RenderFrame_RunCamera(benchmark::State& state) {
    Frame(state, 10.0f, false);
}
// Zoomed out until all 825 cubes are on screen: the worst the board can ask.
void BM_RenderFrame_WholeWindowVisible(benchmark::State& state) {
    Frame(state, 24.0f, false);
}
void BM_RenderFrame_WholeWindowTickingGold(benchmark::State& state) {
    Frame(state, 24.0f, true);
}

// Half a second of fade: every frame the cover is a shade darker, then it starts again.
void BM_RenderFrame_Fade(benchmark::State& state) {
    RenderTarget& target = Target();
    if (!target.Ok()) {
        state.SkipWithError("the sprite atlas did not load");
        return;
    }
    FrameDraw frame = MakeFrame(target.Atlas(), 10.0f, false);
    frame.ui.push_back(Cover(0.5f));
    target.Draw(frame);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 30;
        std::get<UiImageDraw>(frame.ui.back()).color.a = static_cast<float>(step + 1) / 31.0f;
        target.Draw(frame);
    }
    state.counters["sprites"] = static_cast<double>(target.Stats().spritesDrawn);
}

// The reward pop-up held open: the same frame again and again over a board that stands still.
void BM_RenderFrame_PopUpHeldOpen(benchmark::State& state) {
    RenderTarget& target = Target();
    if (!target.Ok()) {
        state.SkipWithError("the sprite atlas did not load");
        return;
    }
    const FrameDraw frame = MakeFrame(target.Atlas(), 10.0f);
    target.Draw(frame);
    for (auto _ : state) {
        target.Draw(frame);
    }
    state.counters["backdrop_reused"] = target.Stats().backdropReused ? 1.0 : 0.0;
}

BENCHMARK(BM_RenderFrame_RunCamera)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame_WholeWindowVisible)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame_WholeWindowTickingGold)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame_Fade)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame_PopUpHeldOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif  // CUBEDIVE_HAS_SDL_FRONTEND

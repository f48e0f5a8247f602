// One frame of the real game in a run, drawn with SDL's software renderer at 540 x 960 as the
// offscreen mode draws it: the board of dungeon 0 with the widest window of live cubes (reach
// 12 x 16), the run's HUD, and the pause window open over it. The scene is read by the same
// SceneView the program uses. Target: at most 4 ms of CPU per frame (median of the
// repetitions).
//
// Built against the SDL front end (app/sdl links it in); without the front end this file has
// no benchmarks.
#ifdef CUBEDIVE_HAS_SDL_FRONTEND

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Atlas.h"
#include "DrawList.h"
#include "Fonts.h"
#include "Layout.h"
#include "Renderer.h"
#include "SceneView.h"
#include "TextCache.h"
#include "board/CubeHandler.h"
#include "platform/Audio.h"
#include "platform/JsonPreferences.h"
#include "platform/Log.h"
#include "platform/SpriteSheet.h"
#include "run/GameManager.h"
#include "run/Game_PopUpManagement.h"
#include "run/GeneralManager.h"
#include "shell/app/GameApplication.h"

namespace {

using namespace Vostrel;
using namespace Vostrel::Front;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

class GameFrame {
public:
    GameFrame() {
        Log::SetStderrLevel(LogLevel::Error);
        SDL_Init(0);
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        const SpriteSheetResult sheets =
            LoadSpriteSheets(std::string(CUBEDIVE_CONTENT_DIR) + "/sprites");
        std::string error;
        if (!sheets.ok || renderer_ == nullptr || !atlas_.Build(renderer_, sheets.sprites, error)) {
            return;
        }
        for (const auto& [alias, sprite] : sheets.aliases) {
            atlas_.AddAlias(alias, sprite);
        }
        atlas_.SetVariants(sheets.variants);
        fonts_ = std::make_unique<FontLibrary>();
        texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
        frameRenderer_ = std::make_unique<FrameRenderer>(renderer_, atlas_, *texts_);
        frameRenderer_->SetDirectSurface(surface_);  // as the offscreen mode draws
        view_ = std::make_unique<SceneView>(atlas_);
        layout_ = ComputeLayout(kWidth, kHeight);
        view_->SetLayout(layout_);

        dir_ = std::filesystem::temp_directory_path() /
               ("cubedive-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        {
            JsonPreferences::OpenResult prefs = JsonPreferences::Open(dir_ / "preferences");
            prefs.preferences->SetInt("TUTORIAL", 1);
            prefs.preferences->Flush();
        }
        GameApplicationOptions options;
        options.dataDir = dir_.string();
        options.seed = 3;
        options.audio = &audio_;
        options.screen = {layout_.game.w, layout_.game.h};
        GameApplication::OpenResult opened = GameApplication::Open(options);
        app_ = std::move(opened.app);
        if (app_ == nullptr) {
            return;
        }
        // Into a run of the first dungeon.
        for (int i = 0; i < 600 && app_->SceneName() != "Main"; ++i) {
            app_->Tick(kFrame);
        }
        app_->Tick(kFrame);
        GeneralManager::Instance()->GameStart(0);
        for (int i = 0; i < 600 && !(app_->InRun() && GameManager::Instance()->HasStarted()); ++i) {
            app_->Tick(kFrame);
        }
        GameManager* run = GameManager::Instance();
        if (run == nullptr) {
            return;
        }
        // The widest window, filled as the character goes down a few rows.
        run->_CubeHandler->SetXPulling(12);
        run->_CubeHandler->SetYPulling(16);
        for (int i = 0; i < 120; ++i) {
            if (i % 20 == 0) {
                app_->PressMoveButton(DIRECT::DOWN);
            }
            app_->Tick(kFrame);
        }
        Game_PopUpManagement::Instance()->DynamicPopUp(GAMEPOPUPTYPE::PAUSE);
        for (int i = 0; i < 30; ++i) {
            app_->Tick(kFrame);
        }
        ok_ = true;
        Draw();  // texts rendered once; later frames find them in the cache
    }
    ~GameFrame() {
        app_.reset();
        view_.reset();
        frameRenderer_.reset();
        texts_.reset();
        fonts_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        SDL_FreeSurface(surface_);
        TTF_Quit();
        SDL_Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool Ok() const { return ok_; }
    void Tick() { app_->Tick(kFrame); }
    void Draw() {
        frame_.Clear();
        view_->Collect(app_->Scenes().World(), frame_);
        frameRenderer_->Render(frame_, layout_);
        // The software renderer draws its queued commands when the frame is presented.
        SDL_RenderPresent(renderer_);
    }
    const FrameRenderer::Stats& Stats() const { return frameRenderer_->LastFrame(); }
    std::size_t LiveSprites() const { return frame_.board.size(); }
    std::size_t Readouts() const { return view_->WorldUiDrawn(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SpriteAtlas atlas_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    std::unique_ptr<SceneView> view_;
    ScreenLayout layout_;
    FrameDraw frame_;
    NullAudio audio_;
    std::filesystem::path dir_;
    std::unique_ptr<GameApplication> app_;
    bool ok_ = false;
};

GameFrame& Game() {
    static GameFrame game;
    return game;
}

void Report(benchmark::State& state, const GameFrame& game) {
    state.counters["board_sprites"] = static_cast<double>(game.LiveSprites());
    state.counters["drawn"] = static_cast<double>(game.Stats().spritesDrawn);
    state.counters["ui_images"] = static_cast<double>(game.Stats().uiImages);
    state.counters["texts"] = static_cast<double>(game.Stats().texts);
    state.counters["board_readouts"] = static_cast<double>(game.Readouts());
}

// What the front end does for a frame: read the scene, draw it.
void BM_GameRunFrame_Draw(benchmark::State& state) {
    GameFrame& game = Game();
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach a run");
        return;
    }
    for (auto _ : state) {
        game.Draw();
    }
    Report(state, game);
}

// The whole frame of the program: the game's own tick as well.
void BM_GameRunFrame_TickAndDraw(benchmark::State& state) {
    GameFrame& game = Game();
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach a run");
        return;
    }
    for (auto _ : state) {
        game.Tick();
        game.Draw();
    }
    Report(state, game);
}

// The game's own tick alone (the run paused under its window, as in the frames above).
void BM_GameRunFrame_Tick(benchmark::State& state) {
    GameFrame& game = Game();
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach a run");
        return;
    }
    for (auto _ : state) {
        game.Tick();
    }
}

BENCHMARK(BM_GameRunFrame_Tick)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GameRunFrame_Draw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GameRunFrame_TickAndDraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif  // CUBEDIVE_HAS_SDL_FRONTEND

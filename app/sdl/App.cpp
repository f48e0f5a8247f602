#include "App.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Atlas.h"
#include "AutoPlayer.h"
#include "DrawList.h"
#include "Fonts.h"
#include "FrontScene.h"
#include "Gallery.h"
#include "GameScreen.h"
#include "Layout.h"
#include "LinkOpener.h"
#include "Png.h"
#include "Renderer.h"
#include "SdlAudio.h"
#include "TextCache.h"
#include "framework/LocalizationFontAssetHelper.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SafeFile.h"
#include "platform/Services.h"
#include "platform/SpriteSheet.h"
#include "run/GameContent.h"
#include "shell/app/GameApplication.h"
#include "shell/services/GeneralSetting.h"

namespace Vostrel::Front {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "cubedive: %s\n", message.c_str());
    return 2;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string CheckScreenshotPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (std::filesystem::is_directory(p, ec)) {
        return "screenshot path " + path + " is a directory";
    }
    std::filesystem::path parent = p.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    if (!std::filesystem::is_directory(parent, ec)) {
        return "cannot write the screenshot " + path + ": directory " + parent.string() +
               " does not exist";
    }
    if (::access(parent.c_str(), W_OK) != 0) {
        return "cannot write the screenshot " + path + ": " + std::strerror(errno);
    }
    if (std::filesystem::exists(p, ec) && ::access(p.c_str(), W_OK) != 0) {
        return "cannot write the screenshot " + path + ": " + std::strerror(errno);
    }
    return "";
}

[[maybe_unused]] bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

// Everything SDL of one run, torn down in reverse order of creation.
struct SdlSession {
    bool sdl = false;
    bool ttf = false;
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (ttf) {
            TTF_Quit();
        }
        if (sdl) {
            SDL_Quit();
        }
    }
};

// The window's size for a wanted size: the same shape, shrunk to fit the usable part of the
// display when it is too large.
void FitToDisplay(SDL_Window* window, int& w, int& h) {
    const int display = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    const float limitW = static_cast<float>(usable.w) * 0.95f;
    const float limitH = static_cast<float>(usable.h) * 0.92f;
    const float scale =
        std::min({1.0f, limitW / static_cast<float>(w), limitH / static_cast<float>(h)});
    w = std::max(90, static_cast<int>(static_cast<float>(w) * scale));
    h = std::max(160, static_cast<int>(static_cast<float>(h) * scale));
}

// Every sprite enlarged on a checkered ground, in definition order, wrapped into rows.
int WriteContactSheet(const std::vector<SpriteImage>& sprites, const std::string& path, int zoom) {
    const int gap = 2 * zoom;
    const int maxWidth = 1400;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    std::vector<std::pair<int, int>> at;
    int width = 0;
    for (const SpriteImage& s : sprites) {
        const int w = s.width * zoom;
        if (x + w + gap > maxWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        at.emplace_back(x, y);
        x += w + gap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, s.height * zoom);
    }
    RgbaImage image;
    image.width = std::max(width, 1);
    image.height = y + rowHeight + gap;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height) * 4, 0);
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            const std::uint8_t v = ((px / (2 * zoom) + py / (2 * zoom)) % 2) != 0 ? 52 : 40;
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(py * image.width + px) * 4];
            p[0] = v;
            p[1] = v;
            p[2] = static_cast<std::uint8_t>(v + 8);
            p[3] = 255;
        }
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteImage& s = sprites[i];
        for (int sy = 0; sy < s.height * zoom; ++sy) {
            for (int sx = 0; sx < s.width * zoom; ++sx) {
                const Rgba c = s.At(sx / zoom, sy / zoom);
                const float a = AlphaOf(c) / 255.0f;
                std::uint8_t* p =
                    &image.pixels[static_cast<std::size_t>((at[i].second + sy) * image.width +
                                                           at[i].first + sx) *
                                  4];
                p[0] = static_cast<std::uint8_t>(RedOf(c) * a + p[0] * (1.0f - a));
                p[1] = static_cast<std::uint8_t>(GreenOf(c) * a + p[1] * (1.0f - a));
                p[2] = static_cast<std::uint8_t>(BlueOf(c) * a + p[2] * (1.0f - a));
            }
        }
    }
    std::string error;
    if (!WritePng(path, image, error)) {
        return Fail(error);
    }
    return 0;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        if (i == start) {
            break;
        }
        const std::string token = text.substr(start, i - start);
        const std::string lower = Lower(token);
        ScriptedInput in;
        in.kind = ScriptedInput::Kind::Action;
        if (lower == "d" || lower == "movedown") {
            in.action = InputAction::MoveDown;
        } else if (lower == "l" || lower == "moveleft") {
            in.action = InputAction::MoveLeft;
        } else if (lower == "r" || lower == "moveright") {
            in.action = InputAction::MoveRight;
        } else if (lower == "u" || lower == "moveup") {
            in.action = InputAction::MoveUp;
        } else if (lower == "b" || lower == "back") {
            in.action = InputAction::Back;
        } else if (lower == "a" || lower == "confirm") {
            in.action = InputAction::Confirm;
        } else if (lower == ".") {
            in.kind = ScriptedInput::Kind::Idle;
        } else if (lower == "swipe:left" || lower == "swipe:right" || lower == "swipe:up" ||
                   lower == "swipe:down") {
            in.kind = ScriptedInput::Kind::Swipe;
            in.swipe = lower == "swipe:left"    ? SwipeDirection::Left
                       : lower == "swipe:right" ? SwipeDirection::Right
                       : lower == "swipe:up"    ? SwipeDirection::Up
                                                : SwipeDirection::Down;
        } else if (lower.rfind("tap:", 0) == 0) {
            float x = 0.0f;
            float y = 0.0f;
            char extra = 0;
            // !(x >= 0) rather than x < 0: "nan" compares false both ways.
            if (std::sscanf(lower.c_str() + 4, "%f,%f%c", &x, &y, &extra) != 2 || !(x >= 0.0f) ||
                !(y >= 0.0f) || !(x <= kCanvasWidth) || !(y <= kCanvasWidth * kTallestAspect)) {
                error = "bad --press token \"" + token +
                        "\": a tap is tap:X,Y in canvas units (0..1080, 0..2640)";
                return false;
            }
            in.kind = ScriptedInput::Kind::Tap;
            in.canvas = {x, y};
        } else {
            error = "bad --press token \"" + token +
                    "\" (use D, L, R, U, B, A, tap:X,Y, swipe:left|right|up|down or .)";
            return false;
        }
        out.push_back(in);
    }
    return true;
}

namespace {

// How long each step of the start took, for --report-start.
class StartSteps {
public:
    using Clock = std::chrono::steady_clock;
    explicit StartSteps(Clock::time_point started) : started_(started), last_(started) {}

    void Mark(const char* step) {
        const Clock::time_point now = Clock::now();
        steps_.emplace_back(step, Milliseconds(now - last_));
        last_ = now;
    }
    // "first frame after 31.2 ms (program 1.0, content 9.1, ...)", from main's first line.
    std::string Report() const {
        char head[64];
        std::snprintf(head, sizeof head, "first frame after %.1f ms (",
                      Milliseconds(last_ - started_));
        std::string out = head;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            char part[64];
            std::snprintf(part, sizeof part, "%s%s %.1f", i == 0 ? "" : ", ", steps_[i].first,
                          steps_[i].second);
            out += part;
        }
        return out + ")";
    }

private:
    static double Milliseconds(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    Clock::time_point started_;
    Clock::time_point last_;
    std::vector<std::pair<const char*, double>> steps_;
};

// One run of the program, from the checks before anything opens to the quit, as named steps
// of one frame loop. Members are in the order they are made, so they are torn down in
// reverse: the scene before the art, the art before SDL.
class FrontLoop {
public:
    explicit FrontLoop(const AppOptions& options) : options_(options) {}

    int Run() {
        // The contact sheet is written during the set-up and ends the program.
        if (const int status = SetUp(); status != 0 || !options_.contactSheet.empty()) {
            return status;
        }
        return Loop();
    }

#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls one frame per display refresh, and main returns
    // while the game goes on. The loop object lives as long as the page.
    int RunInBrowser() {
        if (const int status = SetUp(); status != 0 || !options_.contactSheet.empty()) {
            return status;
        }
        BeginLoop();
        emscripten_set_main_loop_arg(
            [](void* self) {
                auto* loop = static_cast<FrontLoop*>(self);
                if (loop->sdlAudio_) {
                    loop->sdlAudio_->MakeNextClip();
                }
                if (loop->running_ && loop->Frame()) {
                    // The page's tests read the first frame's time and count the frames.
                    EM_ASM({
                        Module.frameCount = (Module.frameCount | 0) + 1;
                        if (Module.frameCount == 1 && Module.onFirstFrame)
                            Module.onFirstFrame();
                    });
                    return;
                }
                emscripten_cancel_main_loop();
                const int status = loop->EndLoop();
                // The page shows that the game has ended (the menu's quit button).
                EM_ASM(
                    {
                        if (Module.onGameEnded)
                            Module.onGameEnded($0);
                    },
                    status);
            },
            this, 0, false);
        return 0;
    }
#endif

private:
    // ---- set-up
    int SetUp();
    int CheckBeforeOpening();
    int StartSdl();
    void OpenSound();
    int OpenGame();
    int OpenOutput();
    // Uploads the art and makes the text cache and the renderer on top of it: once at the
    // start and again whenever the GPU lost every texture.
    int BuildArt();
    void ConnectDesktop();
    void MakeScene();

    // ---- one frame
    int Loop();
    void BeginLoop();
    // Runs one frame; false when the loop must stop (the last frame, or a fault).
    bool Frame();
    // After the last frame: the game quits; returns the exit status.
    int EndLoop();
    // The desktop's events (window, focus, device reset, input); false when the loop must stop
    // with `exitCode_`.
    bool HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void PlayScriptedPress();
    // The player's-eye driver looks at the frame just drawn and picks its next tap.
    void AutoPlay(float dt);
    void Update(float dt);
    void Draw(bool lastFrame);
    void WriteScreenshot();
    void WriteScreenshot(const std::string& path);
    // How long this frame lasted (offscreen: always one frame at the cap).
    float FrameTime();
    void Pace();
    ScreenLayout LayoutNow();
    // With --report-start: the steps of the start and the first frame, on stderr.
    void ReportStart();

    const AppOptions& options_;
    StartSteps startSteps_{options_.started};
    std::filesystem::path content_;
    std::shared_ptr<GameContent> loaded_;
    SpriteSheetResult sheets_;
    SdlSession sdl_;
    std::unique_ptr<SdlAudio> sdlAudio_;
    NullAudio nullAudio_;
    IAudio* audio_ = &nullAudio_;
    InputRouter input_;
    ControllerHaptics haptics_{&input_};
    GameApplication::OpenResult opened_;
    SpriteAtlas atlas_;
    FontLibrary fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<FrontScene> scene_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    std::optional<Vector2> autoTap_;

    bool running_ = true;
    bool abandoned_ = false;  // stopped on a fault, before the game could quit
    bool minimized_ = false;
    int exitCode_ = 0;
    int frameIndex_ = 0;
    int totalFrames_ = -1;  // -1: until the player quits
    double frameSeconds_ = 1.0 / 60.0;
    Uint64 frequency_ = 1;
    Uint64 last_ = 0;
    FrameDraw frame_;
    ScreenLayout layout_;
};

int FrontLoop::SetUp() {
    startSteps_.Mark("program");
    if (const int status = CheckBeforeOpening(); status != 0 || !options_.contactSheet.empty()) {
        return status;
    }
    startSteps_.Mark("content");
    if (const int status = StartSdl(); status != 0) {
        return status;
    }
    startSteps_.Mark("sdl");
    OpenSound();
    startSteps_.Mark("sound");
    input_.SetRecogniseSwipes(options_.gallery);
    if (const int status = OpenGame(); status != 0) {
        return status;
    }
    startSteps_.Mark("game");
    // The language is known now: its face opens while the output and the art are made.
    const FontAsset languageFont = LocalizationFontAssetHelper::Get().GetFontAsset();
    FontRef prefetch;
    prefetch.file = languageFont.file;
    prefetch.family = languageFont.family;
    prefetch.role = static_cast<int>(languageFont.role);
    fonts_.Prefetch(prefetch);
    if (const int status = OpenOutput(); status != 0) {
        return status;
    }
    startSteps_.Mark("output");
    if (const int status = BuildArt(); status != 0) {
        return status;
    }
    startSteps_.Mark("art");
    ConnectDesktop();
    MakeScene();
    startSteps_.Mark("scene");
    return 0;
}

// What must be right before anything opens: fonts, art, the screenshot path, a display. The
// contact sheet is written here and ends the program.
int FrontLoop::CheckBeforeOpening() {
    if (const std::string e = FontLibrary::CheckRequiredFiles(); !e.empty()) {
        return Fail(e);
    }
    content_ = options_.contentDir.empty() ? std::filesystem::path(CUBEDIVE_CONTENT_DIR)
                                           : std::filesystem::path(options_.contentDir);
    // The one content check, before anything opens: the game's records, texts and art.
    GameContentLoad load = LoadGameContent(content_);
    if (!load.Ok()) {
        return Fail(load.error);
    }
    loaded_ = std::move(load.content);
    sheets_ = loaded_->Sprites;
    if (!options_.contactSheet.empty()) {
        return WriteContactSheet(sheets_.sprites, options_.contactSheet,
                                 std::clamp(options_.contactZoom, 1, 16));
    }
    if (!options_.screenshot.empty()) {
        if (const std::string e = CheckScreenshotPath(options_.screenshot); !e.empty()) {
            return Fail(e);
        }
    }
    if (!options_.filmDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.filmDir, ec);
        if (const std::string e = CheckScreenshotPath(
                (std::filesystem::path(options_.filmDir) / "frame_0.png").string());
            !e.empty()) {
            return Fail(e);
        }
    }
#ifndef __EMSCRIPTEN__
    if (!options_.offscreen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") &&
        !EnvSet("SDL_VIDEODRIVER")) {
        return Fail(
            "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start cubedive from a "
            "desktop session (on a machine without one: xvfb-run from the Debian package xvfb), "
            "or use --offscreen with --screenshot to render without one.");
    }
#endif
    return 0;
}

int FrontLoop::StartSdl() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_APP_NAME, "cubedive");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (options_.offscreen) {
        // Nothing polls the events offscreen, so a SIGTERM turned into a quit event would never
        // be seen: a script's or CI's timeout must be able to stop a run.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    const Uint32 subsystems =
        options_.offscreen ? 0u : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        if (!options_.offscreen) {
            return Fail(std::string("no display (SDL: ") + SDL_GetError() +
                        "). Check DISPLAY or WAYLAND_DISPLAY, or use --offscreen to render "
                        "without one.");
        }
        return Fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    sdl_.sdl = true;
    if (TTF_Init() != 0) {
        return Fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    sdl_.ttf = true;
    return 0;
}

// No sound is not fatal: the game plays silently.
void FrontLoop::OpenSound() {
    if (options_.offscreen) {
        return;
    }
    sdlAudio_ = std::make_unique<SdlAudio>();
    std::string audioError;
    if (sdlAudio_->Open(audioError)) {
        audio_ = sdlAudio_.get();
        return;
    }
    std::fprintf(stderr,
                 "cubedive: no audio device (%s); playing without sound. Sound needs "
                 "a running sound server (Debian packages pipewire-pulse or "
                 "pulseaudio) or ALSA (libasound2).\n",
                 audioError.c_str());
    sdlAudio_.reset();
}

// The game: directories, saved game (one copy only), preferences, content, key bindings.
int FrontLoop::OpenGame() {
    GameApplicationOptions gameOptions;
    gameOptions.dataDir = options_.dataDir;
    gameOptions.contentDir = content_;
    gameOptions.content = loaded_;
    gameOptions.seed = options_.seed;
    gameOptions.audio = audio_;
    gameOptions.haptics = &haptics_;
    gameOptions.screen = {options_.width, options_.height};
    opened_ = GameApplication::Open(gameOptions);
    if (opened_.app == nullptr) {
        return Fail(opened_.error);
    }
    const std::string stored =
        opened_.app->Preferences().GetString(KeyBindings::kPreferenceKey, "");
    std::vector<std::string> problems;
    input_.SetBindings(KeyBindings::Parse(stored, problems));
    for (const std::string& p : problems) {
        Log::Warning(std::string(KeyBindings::kPreferenceKey) + ": " + p);
    }
    return 0;
}

// The window (or the offscreen surface) and the renderer that draws into it.
int FrontLoop::OpenOutput() {
    if (options_.offscreen) {
        sdl_.surface = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
        if (sdl_.surface == nullptr) {
            return Fail(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        }
        sdl_.renderer = SDL_CreateSoftwareRenderer(sdl_.surface);
    } else {
        int w = options_.width;
        int h = options_.height;
        FitToDisplay(nullptr, w, h);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        sdl_.window = SDL_CreateWindow("cubedive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, flags);
        if (sdl_.window == nullptr) {
            return Fail(std::string("cannot open the window: ") + SDL_GetError());
        }
        SDL_SetWindowMinimumSize(sdl_.window, 180, 320);
        if (!options_.softwareRenderer) {
            sdl_.renderer = SDL_CreateRenderer(
                sdl_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (sdl_.renderer == nullptr) {
            sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE);
        }
        SDL_RendererInfo info{};
        if (sdl_.renderer != nullptr && SDL_GetRendererInfo(sdl_.renderer, &info) == 0) {
            const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            Log::Info(std::string("renderer: ") + info.name + (vsync ? ", vsync" : ""));
        }
    }
    if (sdl_.renderer == nullptr) {
        return Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    return 0;
}

int FrontLoop::BuildArt() {
    renderer_.reset();
    texts_.reset();
    std::string error;
    if (!atlas_.Build(sdl_.renderer, sheets_.sprites, error)) {
        return Fail(error);
    }
    for (const auto& [alias, sprite] : sheets_.aliases) {
        atlas_.AddAlias(alias, sprite);
    }
    atlas_.SetVariants(sheets_.variants);
    texts_ = std::make_unique<TextCache>(sdl_.renderer, fonts_);
    renderer_ = std::make_unique<FrameRenderer>(sdl_.renderer, atlas_, *texts_);
    renderer_->SetDirectSurface(sdl_.surface);  // offscreen only; null with a window
    return 0;
}

// What the game asks of the desktop: quitting, web links, the window's size, full screen.
void FrontLoop::ConnectDesktop() {
    LocalDevice& device = opened_.app->Device();
    device.onQuit = [this] { running_ = false; };
    device.onOpenURL = [](std::string_view url) {
        std::string error;
        if (!OpenWebLink(url, error)) {
            Log::Warning(error);
            return false;
        }
        return true;
    };
    device.onSetResolution = [this](int w, int h, bool fullScreen) {
        if (sdl_.window == nullptr) {
            return;
        }
        if (fullScreen) {
            SDL_SetWindowFullscreen(sdl_.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowFullscreen(sdl_.window, 0);
        FitToDisplay(sdl_.window, w, h);
        SDL_SetWindowSize(sdl_.window, w, h);
        SDL_SetWindowPosition(sdl_.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    };
    input_.onToggleFullscreen = [this] {
        if (sdl_.window == nullptr) {
            return;
        }
        const bool full = (SDL_GetWindowFlags(sdl_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // Desktop full screen: the monitor keeps its mode, the window covers it.
        SDL_SetWindowFullscreen(sdl_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    if (sdl_.window != nullptr) {
        input_.OpenPresentControllers();
    }
#ifdef __EMSCRIPTEN__
    // The page's file system lives in memory; every finished save is copied on to IndexedDB.
    SafeFile::SetAfterSync([] {
        EM_ASM({
            if (Module.persistSaves)
                Module.persistSaves();
        });
    });
#endif
}

void FrontLoop::MakeScene() {
    if (!options_.gallery) {
        scene_ = std::make_unique<GameScreen>(*opened_.app, atlas_);
        if (options_.autoplay > 0) {
            AutoPlayOptions autoplay;
            autoplay.runs = options_.autoplay;
            autoplay.dungeon = options_.dungeon;
            autoplay.policy = ParseBotPolicy(options_.policy).value_or(BotPolicy::BASELINE);
            autoplay.seed = options_.seed.value_or(1);
            autoplay.reportAll = options_.autoplayReportAll;
            autoPlayer_ = std::make_unique<AutoPlayer>(*opened_.app, atlas_, autoplay, std::cout);
        }
        return;
    }
    FrontContext context;
    context.atlas = &atlas_;
    context.audio = audio_;
    context.haptics = &haptics_;
    context.quit = [this] { running_ = false; };
    context.seed = options_.seed.value_or(1);
    context.shakeEnabled = GeneralSetting::GetOnOff(GeneralOnOff::CAMERASHAKE);
    audio_->PlayMusic(AudioClips::MainBgm,
                      GeneralSetting::GetOnOff(GeneralOnOff::BGM) ? 1.0f : 0.0f);
    scene_ = std::make_unique<Gallery>(context);
}

ScreenLayout FrontLoop::LayoutNow() {
    int w = options_.width;
    int h = options_.height;
    SDL_GetRendererOutputSize(sdl_.renderer, &w, &h);
    ScreenLayout layout = ComputeLayout(w, h);
    float rx = 1.0f;
    float ry = 1.0f;
    if (sdl_.window != nullptr) {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(sdl_.window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            rx = static_cast<float>(w) / static_cast<float>(ww);
            ry = static_cast<float>(h) / static_cast<float>(wh);
        }
    }
    input_.SetLayout(layout, rx, ry);
    // What the game calls its screen is the area it is drawn in: its shape is what the
    // run's screen fitting works from (a taller window, a wider view of the board).
    opened_.app->Device().SetScreen({layout.game.w, layout.game.h});
    return layout;
}

int FrontLoop::Loop() {
    BeginLoop();
    while (running_ && Frame()) {
        Pace();
    }
    return EndLoop();
}

void FrontLoop::BeginLoop() {
    const int scriptFrames = options_.script.empty()
                                 ? 0
                                 : 1 + static_cast<int>(options_.script.size() - 1) *
                                           std::max(1, options_.pressInterval);
    totalFrames_ = autoPlayer_ != nullptr || (options_.frames < 0 && !options_.offscreen)
                       ? -1
                       : scriptFrames + std::max(0, options_.frames);
    frameSeconds_ = 1.0 / std::max(1, options_.fpsCap);
    frequency_ = SDL_GetPerformanceFrequency();
    last_ = SDL_GetPerformanceCounter();
    layout_ = LayoutNow();
}

bool FrontLoop::Frame() {
    const float dt = FrameTime();
    if (!HandleEvents()) {
        abandoned_ = true;
        return false;
    }
    ++frameIndex_;
    PlayScriptedPress();
    Update(dt);
    // A game that quits before the frames are up (the menu's quit button in a script)
    // still leaves its screenshot: the frame it quit on.
    const bool lastFrame = (totalFrames_ >= 0 && frameIndex_ >= totalFrames_) ||
                           (!running_ && !options_.screenshot.empty());
    Draw(lastFrame);
    if (frameIndex_ == 1) {
        ReportStart();
    }
    AutoPlay(dt);
    return !lastFrame;
}

int FrontLoop::EndLoop() {
    if (abandoned_) {
        return exitCode_;
    }
    autoPlayer_.reset();
    // The quit's time stamp, and every scene object gone while the services still exist.
    opened_.app->Quit();
    return exitCode_;
}

float FrontLoop::FrameTime() {
    if (options_.offscreen) {
        return static_cast<float>(frameSeconds_);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt =
        static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(frequency_));
    last_ = now;
    return std::clamp(dt, 0.0f, 0.25f);
}

bool FrontLoop::HandleEvents() {
    if (options_.offscreen) {
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            running_ = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(e.window);
            layout_ = LayoutNow();
        } else if (e.type == SDL_RENDER_DEVICE_RESET) {
            // The GPU lost every texture: upload the art again, drop rendered texts.
            if (const int status = BuildArt(); status != 0) {
                exitCode_ = status;
                return false;
            }
        } else {
            input_.Handle(e, *scene_);
        }
    }
    return true;
}

void FrontLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (sdlAudio_) {
                sdlAudio_->SetMuted(true);
            }
            scene_->OnFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (sdlAudio_) {
                sdlAudio_->SetMuted(false);
            }
            scene_->OnFocusChanged(true);
            break;
#ifdef __EMSCRIPTEN__
        // A page in a tab that is not shown (another tab, the phone's home screen) is paused
        // like a window that lost the focus: a run never goes on unseen.
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            if (sdlAudio_) {
                sdlAudio_->SetMuted(true);
            }
            scene_->OnFocusChanged(false);
            break;
#endif
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
#ifdef __EMSCRIPTEN__
            if (event.event == SDL_WINDOWEVENT_SHOWN && sdlAudio_) {
                sdlAudio_->SetMuted(false);
            }
#endif
            break;
        default:
            break;
    }
}

// The --press list: one input every --press-interval frames from the first frame on; or the
// driver's tap, chosen on the frame before.
void FrontLoop::PlayScriptedPress() {
    if (autoTap_) {
        scene_->OnPointer({PointerEvent::Kind::Down, *autoTap_});
        scene_->OnPointer({PointerEvent::Kind::Up, *autoTap_});
        autoTap_.reset();
    }
    if (options_.script.empty()) {
        return;
    }
    const int offset = frameIndex_ - 1;
    const int interval = std::max(1, options_.pressInterval);
    if (offset % interval != 0 || offset / interval >= static_cast<int>(options_.script.size())) {
        return;
    }
    const ScriptedInput& in = options_.script[static_cast<std::size_t>(offset / interval)];
    switch (in.kind) {
        case ScriptedInput::Kind::Action:
            scene_->OnAction(in.action);
            break;
        case ScriptedInput::Kind::Tap:
            scene_->OnPointer({PointerEvent::Kind::Down, in.canvas});
            scene_->OnPointer({PointerEvent::Kind::Up, in.canvas});
            break;
        case ScriptedInput::Kind::Swipe:
            scene_->OnSwipe(in.swipe);
            break;
        case ScriptedInput::Kind::Idle:
            break;
    }
}

void FrontLoop::AutoPlay(float dt) {
    if (autoPlayer_ == nullptr || !running_) {
        return;
    }
    const std::size_t faults = autoPlayer_->Faults().size();
    autoTap_ = autoPlayer_->Step(frame_, layout_, dt);
    if (faults == 0 && !autoPlayer_->Faults().empty() && !options_.screenshot.empty()) {
        // The frame the first fault was seen on, to look at.
        WriteScreenshot();
    }
    if (autoPlayer_->Done()) {
        running_ = false;
        exitCode_ = autoPlayer_->ExitStatus();
        if (exitCode_ != 0 && options_.autoplayReportAll) {
            std::fprintf(stderr, "cubedive --autoplay: %zu faults found\n",
                         autoPlayer_->Faults().size());
        }
    }
}

void FrontLoop::Update(float dt) {
    scene_->Update(dt);
    if (opened_.app->QuitRequested()) {
        running_ = false;
    }
}

void FrontLoop::Draw(bool lastFrame) {
    if ((minimized_ && !lastFrame) || (!running_ && !lastFrame)) {
        return;
    }
    frame_.Clear();
    scene_->Build(frame_, layout_);
    renderer_->Render(frame_, layout_);
    if (lastFrame && !options_.screenshot.empty()) {
        WriteScreenshot();
    }
    if (!options_.filmDir.empty() && frameIndex_ % std::max(1, options_.filmEvery) == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frameIndex_);
        WriteScreenshot((std::filesystem::path(options_.filmDir) / name).string());
    }
    if (sdl_.window != nullptr) {
        SDL_RenderPresent(sdl_.renderer);
    }
}

void FrontLoop::WriteScreenshot() {
    WriteScreenshot(options_.screenshot);
}

void FrontLoop::WriteScreenshot(const std::string& path) {
    RgbaImage image;
    std::string error;
    const bool read = ReadRenderer(sdl_.renderer, image, error);
    // A screen has no transparency: SDL's blends leave the frame's alpha a little below
    // opaque where a translucent picture went over it, which a viewer shows lighter.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    if (!read || !WritePng(path, image, error)) {
        exitCode_ = Fail(error);
    }
}

void FrontLoop::ReportStart() {
    if (!options_.reportStart) {
        return;
    }
    // The software renderer may still hold queued drawing; the frame is only there once done.
    SDL_RenderFlush(sdl_.renderer);
    startSteps_.Mark("first frame");
    std::fprintf(stderr, "cubedive: %s\n", startSteps_.Report().c_str());
}

// Vsync may be off or faster than we need: never spin a core on a menu.
void FrontLoop::Pace() {
    if (options_.offscreen) {
        return;
    }
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(frequency_);
    const double budget = minimized_ ? 0.1 : frameSeconds_;
    if (spent < budget) {
        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

}  // namespace

int RunApp(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
    // Outlives main: the browser runs the frames after it returned.
    static const AppOptions kept = options;
    static auto* loop = new FrontLoop(kept);
    try {
        return loop->RunInBrowser();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cubedive: %s\n", e.what());
        return 2;
    }
#else
    FrontLoop loop(options);
    return loop.Run();
#endif
}

}  // namespace Vostrel::Front

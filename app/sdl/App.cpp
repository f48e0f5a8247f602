#include "App.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>

#include "Atlas.h"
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
#include "SpriteSheet.h"
#include "TextCache.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Templates.h"
#include "run/ContentArt.h"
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

bool EnvSet(const char* name) {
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
            if (std::sscanf(lower.c_str() + 4, "%f,%f%c", &x, &y, &extra) != 2 || x < 0.0f ||
                y < 0.0f || x > kCanvasWidth || y > kCanvasWidth * kTallestAspect) {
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

int RunApp(const AppOptions& options) {
    // ---- what must be right before anything opens: fonts, art, the screenshot path, a display
    if (const std::string e = FontLibrary::CheckRequiredFiles(); !e.empty()) {
        return Fail(e);
    }
    const std::filesystem::path content = options.contentDir.empty()
                                              ? std::filesystem::path(CUBEDIVE_CONTENT_DIR)
                                              : std::filesystem::path(options.contentDir);
    SpriteSheetResult sheets = LoadSpriteSheets(content / "sprites");
    if (!sheets.ok) {
        return Fail(sheets.error);
    }
    if (!options.contactSheet.empty()) {
        return WriteContactSheet(sheets.sprites, options.contactSheet,
                                 std::clamp(options.contactZoom, 1, 16));
    }
    if (!options.screenshot.empty()) {
        if (const std::string e = CheckScreenshotPath(options.screenshot); !e.empty()) {
            return Fail(e);
        }
    }
    if (!options.offscreen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") &&
        !EnvSet("SDL_VIDEODRIVER")) {
        return Fail(
            "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start cubedive from a "
            "desktop session (on a machine without one: xvfb-run from the Debian package xvfb), "
            "or use --offscreen with --screenshot to render without one.");
    }

    // ---- SDL
    SdlSession sdl;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_APP_NAME, "cubedive");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const Uint32 subsystems =
        options.offscreen ? 0u : (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        if (!options.offscreen) {
            return Fail(std::string("no display (SDL: ") + SDL_GetError() +
                        "). Check DISPLAY or WAYLAND_DISPLAY, or use --offscreen to render "
                        "without one.");
        }
        return Fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    sdl.sdl = true;
    if (TTF_Init() != 0) {
        return Fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    sdl.ttf = true;

    // ---- sound: none is not fatal
    std::unique_ptr<SdlAudio> sdlAudio;
    NullAudio nullAudio;
    IAudio* audio = &nullAudio;
    if (!options.offscreen) {
        sdlAudio = std::make_unique<SdlAudio>();
        std::string audioError;
        if (sdlAudio->Open(audioError)) {
            audio = sdlAudio.get();
        } else {
            std::fprintf(stderr,
                         "cubedive: no audio device (%s); playing without sound. Sound needs "
                         "a running sound server (Debian packages pipewire-pulse or "
                         "pulseaudio) or ALSA (libasound2).\n",
                         audioError.c_str());
            sdlAudio.reset();
        }
    }
    InputRouter input;
    input.SetRecogniseSwipes(options.gallery);
    ControllerHaptics haptics(&input);

    // ---- the game: directories, saved game (one copy only), preferences, content
    GameApplicationOptions gameOptions;
    gameOptions.dataDir = options.dataDir;
    gameOptions.contentDir = content;
    gameOptions.seed = options.seed;
    gameOptions.audio = audio;
    gameOptions.haptics = &haptics;
    gameOptions.screen = {options.width, options.height};
    GameApplication::OpenResult opened = GameApplication::Open(gameOptions);
    if (opened.app == nullptr) {
        return Fail(opened.error);
    }
    GameApplication& app = *opened.app;
    // Every picture and effect the content and the code name must exist before a run draws
    // nothing where a trap, a blast or a portal should be.
    {
        const std::set<std::string, std::less<>> art = SpriteKeys(sheets);
        if (const std::string e =
                CheckNamedArtExists(app.Content(), TemplateRegistry::Main(),
                                    [&art](std::string_view key) { return art.contains(key); });
            !e.empty()) {
            return Fail(e);
        }
    }
    {
        const std::string stored = app.Preferences().GetString(KeyBindings::kPreferenceKey, "");
        std::vector<std::string> problems;
        input.SetBindings(KeyBindings::Parse(stored, problems));
        for (const std::string& p : problems) {
            Log::Warning(std::string(KeyBindings::kPreferenceKey) + ": " + p);
        }
    }

    // ---- the window (or the offscreen surface) and what draws into it
    bool vsync = false;
    if (options.offscreen) {
        sdl.surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
        if (sdl.surface == nullptr) {
            return Fail(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        }
        sdl.renderer = SDL_CreateSoftwareRenderer(sdl.surface);
    } else {
        int w = options.width;
        int h = options.height;
        FitToDisplay(nullptr, w, h);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        sdl.window = SDL_CreateWindow("cubedive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                      h, flags);
        if (sdl.window == nullptr) {
            return Fail(std::string("cannot open the window: ") + SDL_GetError());
        }
        SDL_SetWindowMinimumSize(sdl.window, 180, 320);
        if (!options.softwareRenderer) {
            sdl.renderer = SDL_CreateRenderer(sdl.window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (sdl.renderer == nullptr) {
            sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
        }
        SDL_RendererInfo info{};
        if (sdl.renderer != nullptr && SDL_GetRendererInfo(sdl.renderer, &info) == 0) {
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            Log::Info(std::string("renderer: ") + info.name + (vsync ? ", vsync" : ""));
        }
    }
    if (sdl.renderer == nullptr) {
        return Fail(std::string("cannot create a renderer: ") + SDL_GetError());
    }

    SpriteAtlas atlas;
    std::string atlasError;
    if (!atlas.Build(sdl.renderer, sheets.sprites, atlasError)) {
        return Fail(atlasError);
    }
    for (const auto& [alias, sprite] : sheets.aliases) {
        atlas.AddAlias(alias, sprite);
    }
    atlas.SetVariants(sheets.variants);
    FontLibrary fonts;
    auto texts = std::make_unique<TextCache>(sdl.renderer, fonts);
    auto renderer = std::make_unique<FrameRenderer>(sdl.renderer, atlas, *texts);

    // ---- what the game asks of the desktop
    bool running = true;
    LocalDevice& device = app.Device();
    device.onQuit = [&running] { running = false; };
    device.onOpenURL = [](std::string_view url) {
        std::string error;
        if (!OpenWebLink(url, error)) {
            Log::Warning(error);
        }
    };
    device.onSetResolution = [&sdl](int w, int h, bool fullScreen) {
        if (sdl.window == nullptr) {
            return;
        }
        if (fullScreen) {
            SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_SetWindowFullscreen(sdl.window, 0);
        FitToDisplay(sdl.window, w, h);
        SDL_SetWindowSize(sdl.window, w, h);
        SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    };

    std::unique_ptr<FrontScene> scene;
    if (options.gallery) {
        FrontContext context;
        context.atlas = &atlas;
        context.audio = audio;
        context.haptics = &haptics;
        context.quit = [&running] { running = false; };
        context.seed = options.seed.value_or(1);
        context.shakeEnabled = GeneralSetting::GetOnOff(GeneralOnOff::CAMERASHAKE);
        audio->PlayMusic(AudioClips::MainBgm,
                         GeneralSetting::GetOnOff(GeneralOnOff::BGM) ? 1.0f : 0.0f);
        scene = std::make_unique<Gallery>(context);
    } else {
        scene = std::make_unique<GameScreen>(app, atlas);
    }

    input.onToggleFullscreen = [&sdl] {
        if (sdl.window == nullptr) {
            return;
        }
        const bool full = (SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // Desktop full screen: the monitor keeps its mode, the window covers it.
        SDL_SetWindowFullscreen(sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    };
    if (sdl.window != nullptr) {
        input.OpenPresentControllers();
    }

    // ---- the loop
    const int scriptFrames =
        options.script.empty()
            ? 0
            : 1 + static_cast<int>(options.script.size() - 1) * std::max(1, options.pressInterval);
    const int totalFrames =
        options.frames < 0 && !options.offscreen ? -1 : scriptFrames + std::max(0, options.frames);
    const double frameSeconds = 1.0 / std::max(1, options.fpsCap);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    FrameDraw frame;
    int frameIndex = 0;
    int exitCode = 0;
    bool minimized = false;

    auto layoutNow = [&]() {
        int w = options.width;
        int h = options.height;
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
        ScreenLayout layout = ComputeLayout(w, h);
        float rx = 1.0f;
        float ry = 1.0f;
        if (sdl.window != nullptr) {
            int ww = 0;
            int wh = 0;
            SDL_GetWindowSize(sdl.window, &ww, &wh);
            if (ww > 0 && wh > 0) {
                rx = static_cast<float>(w) / static_cast<float>(ww);
                ry = static_cast<float>(h) / static_cast<float>(wh);
            }
        }
        input.SetLayout(layout, rx, ry);
        // What the game calls its screen is the area it is drawn in: its shape is what the
        // run's screen fitting works from (a taller window, a wider view of the board).
        device.SetScreen({layout.game.w, layout.game.h});
        return layout;
    };
    ScreenLayout layout = layoutNow();

    while (running) {
        float dt = static_cast<float>(frameSeconds);
        if (!options.offscreen) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) /
                                    static_cast<double>(frequency));
            dt = std::clamp(dt, 0.0f, 0.25f);
            last = now;
            SDL_Event e;
            while (SDL_PollEvent(&e) != 0) {
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (e.type == SDL_WINDOWEVENT) {
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            if (sdlAudio) {
                                sdlAudio->SetMuted(true);
                            }
                            scene->OnFocusChanged(false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (sdlAudio) {
                                sdlAudio->SetMuted(false);
                            }
                            scene->OnFocusChanged(true);
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED:
                            minimized = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_SHOWN:
                            minimized = false;
                            break;
                        default:
                            break;
                    }
                    layout = layoutNow();
                } else if (e.type == SDL_RENDER_DEVICE_RESET) {
                    // The GPU lost every texture: upload the art again, drop rendered texts.
                    std::string err;
                    renderer.reset();
                    texts = std::make_unique<TextCache>(sdl.renderer, fonts);
                    if (!atlas.Build(sdl.renderer, sheets.sprites, err)) {
                        return Fail(err);
                    }
                    for (const auto& [alias, sprite] : sheets.aliases) {
                        atlas.AddAlias(alias, sprite);
                    }
                    atlas.SetVariants(sheets.variants);
                    renderer = std::make_unique<FrameRenderer>(sdl.renderer, atlas, *texts);
                } else {
                    input.Handle(e, *scene);
                }
            }
        }
        ++frameIndex;
        if (!options.script.empty()) {
            const int offset = frameIndex - 1;
            const int interval = std::max(1, options.pressInterval);
            if (offset % interval == 0 &&
                offset / interval < static_cast<int>(options.script.size())) {
                const ScriptedInput& in =
                    options.script[static_cast<std::size_t>(offset / interval)];
                switch (in.kind) {
                    case ScriptedInput::Kind::Action:
                        scene->OnAction(in.action);
                        break;
                    case ScriptedInput::Kind::Tap:
                        scene->OnPointer({PointerEvent::Kind::Down, in.canvas});
                        scene->OnPointer({PointerEvent::Kind::Up, in.canvas});
                        break;
                    case ScriptedInput::Kind::Swipe:
                        scene->OnSwipe(in.swipe);
                        break;
                    case ScriptedInput::Kind::Idle:
                        break;
                }
            }
        }
        scene->Update(dt);
        if (app.QuitRequested()) {
            running = false;
        }

        // A game that quits before the frames are up (the menu's quit button in a script)
        // still leaves its screenshot: the frame it quit on.
        const bool lastFrame = (totalFrames >= 0 && frameIndex >= totalFrames) ||
                               (!running && !options.screenshot.empty());
        if ((!minimized || lastFrame) && (running || lastFrame)) {
            frame.Clear();
            scene->Build(frame, layout);
            renderer->Render(frame, layout);
            if (lastFrame && !options.screenshot.empty()) {
                RgbaImage image;
                std::string err;
                if (!ReadRenderer(sdl.renderer, image, err) ||
                    !WritePng(options.screenshot, image, err)) {
                    exitCode = Fail(err);
                }
            }
            if (sdl.window != nullptr) {
                SDL_RenderPresent(sdl.renderer);
            }
        }
        if (lastFrame) {
            break;
        }
        if (!options.offscreen) {
            // Vsync may be off or faster than we need: never spin a core on a menu.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) /
                                 static_cast<double>(frequency);
            const double budget = minimized ? 0.1 : frameSeconds;
            if (spent < budget) {
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
            }
        }
    }
    (void)vsync;
    // The quit's time stamp, and every scene object gone while the services still exist.
    app.Quit();
    return exitCode;
}

}  // namespace Vostrel::Front

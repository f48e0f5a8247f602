#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/SceneManagement.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/JsonPreferences.h"
#include "shell/app/GameApplication.h"

namespace Vostrel::Testing {

// A directory of its own under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("cubedive-app-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class CountingHaptics : public IHaptics {
public:
    void Vibrate() override { ++vibrations; }
    void HeavyImpact() override { ++impacts; }
    int vibrations = 0;
    int impacts = 0;
};

// The whole game as the program starts it (real content, real saved-game directory in a
// temporary folder), run frame by frame at 60 frames a second.
class AppHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `prepare` may set preferences before the game opens them (a player past the tutorial,
    // a chosen language).
    explicit AppHarness(const std::function<void(IPreferences&)>& prepare = {}) {
        if (prepare) {
            JsonPreferences::OpenResult prefs = JsonPreferences::Open(dir.Path() / "preferences");
            prepare(*prefs.preferences);
            prefs.preferences->Flush();
        }
        GameApplicationOptions options;
        options.dataDir = dir.Path().string();
        options.seed = 7;
        options.audio = &audio;
        options.haptics = &haptics;
        options.signInSeconds = 0.1f;
        GameApplication::OpenResult opened = GameApplication::Open(options);
        error = opened.error;
        app = std::move(opened.app);
    }
    ~AppHarness() { app.reset(); }

    void Frame() { app->Tick(kFrame); }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    bool RunUntilScene(std::string_view scene, float seconds = 10.0f) {
        return RunUntil([this, scene] { return app->SceneName() == scene; }, seconds);
    }

    static void PastTutorial(IPreferences& prefs) { prefs.SetInt("TUTORIAL", 1); }

    // One key of a player in a hurry through a run: back while the run is over (declining
    // the revival and the gold offer, leaving the result), Confirm on any other window (the
    // focused offer, "Go" at the question), else dig down.
    void HurriedKey(bool runOver, bool windowOpen) {
        if (runOver) {
            app->BackKey();
        } else if (windowOpen) {
            app->Confirm();
        } else {
            app->MoveKey(DIRECT::DOWN);
        }
    }

    TempDir dir;
    NullAudio audio;
    CountingHaptics haptics;
    std::unique_ptr<GameApplication> app;
    std::string error;
};

}  // namespace Vostrel::Testing

#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/LocalizingManagement.h"
#include "framework/SceneManagement.h"
#include "platform/GameClock.h"

namespace Vostrel::Testing {

// A world with the game's three scenes, each built by a function the test may set, on a clock
// of its own, with a small localization table.
class ShellWorld {
public:
    static constexpr float kFrame = 0.02f;

    ShellWorld() : scenes(clock) {
        LocalizingManagement::Reset();
        LocalizingManagement::SetTableText(
            "Key,En\nDiaisLack,Not enough Dia\nSaveComplete,Saved\nGold,[V_0] gold\n");
        for (const char* name : {"Title", "Main", "Game"}) {
            const std::string scene = name;
            scenes.RegisterScene(scene, [this, scene](GameObject& root) {
                ++built[scene];
                if (builders[scene]) {
                    builders[scene](root);
                }
            });
        }
    }
    ~ShellWorld() { LocalizingManagement::Reset(); }

    // Runs frames of kFrame until `seconds` of real time have passed.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            scenes.Tick(kFrame);
        }
    }
    // Loads a scene and runs the frame at whose end it switches.
    void Enter(const std::string& name) {
        scenes.LoadScene(name);
        scenes.Tick(kFrame);
    }

    GameClock clock;
    SceneManagement scenes;
    std::map<std::string, std::function<void(GameObject&)>> builders;
    std::map<std::string, int> built;
};

}  // namespace Vostrel::Testing

#pragma once

#include <string>
#include <string_view>

#include "platform/Animator.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

// The cross-scene fader: a screen-filling cover that comes down before a scene change and
// lifts once the next scene has started. While it is shown it takes every press, so nothing
// can be tapped twice during a change. The fader itself stays switched on (its routines run
// across the change); the cover under it is shown and hidden.
class SceneMoveFader : public UINode {
public:
    static constexpr std::string_view kSceneMoveState = "SceneMove";
    static constexpr std::string_view kSceneOnState = "SceneOn";
    // Lengths of the two animations (authored).
    static constexpr float kSceneMoveSeconds = 0.5f;
    static constexpr float kSceneOnSeconds = 0.5f;

    explicit SceneMoveFader(std::string name = "SceneMoveFader_");

    // Shows the cover, plays "SceneMove", waits that animation's length (game time) and then
    // loads the scene. Ignored (false) while another move is on its way, so a second tap
    // cannot build the next scene twice.
    bool SceneMove(std::string sceneName);
    bool IsMoving() const;
    // Called by the menu and run scenes as they start: waits 0.0003 s of game time when the
    // time scale is below 0.5, else 0.3 s, then shows the cover and plays "SceneOn" (which
    // lifts it).
    void SceneOn();

    UINode& Cover() { return *cover_; }
    Animator& GetAnimator() { return *animator_; }

private:
    Routine CoSceneMove(std::string sceneName, float wait);
    Routine CoSceneOn(float wait);

    UINode* cover_ = nullptr;
    Animator* animator_ = nullptr;
    Tween fade_;
    RoutineHandle move_;
};

}  // namespace Vostrel

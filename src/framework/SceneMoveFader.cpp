#include "framework/SceneMoveFader.h"

#include <utility>

#include "framework/SceneManagement.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UiTween.h"

namespace Vostrel {

SceneMoveFader::SceneMoveFader(std::string name)
    : UINode(std::move(name), RectTransform::Stretch()) {
    cover_ = &AddNode("Cover", RectTransform::Stretch());
    cover_->AddImage().Color = Color::Black();
    cover_->AddCanvasGroup();
    animator_ = &AddChild<Animator>("Animator");
    // The fade is the screen's, not the game's: it runs in real time, so a scene that starts
    // paused (a level-up offered at once) is not left black behind a cover that lifts a
    // thousand times slower.
    animator_->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator_->AddState(std::string(kSceneOnState), kSceneOnSeconds);
    animator_->AddState(std::string(kSceneMoveState), kSceneMoveSeconds);
    // The cover lifts at the end of "SceneOn"; what the animations look like is drawn by the
    // cover's opacity.
    UINode* cover = cover_;
    animator_->SetEndEvent(kSceneOnState, [cover] { cover->SetActive(false); });
    cover_->SetActive(false);
}

bool SceneMoveFader::IsMoving() const {
    const SceneManagement* scenes = SceneManagement::Instance();
    return IsRoutineRunning(move_) || (scenes != nullptr && scenes->IsLoading());
}

bool SceneMoveFader::SceneMove(std::string sceneName) {
    if (IsMoving()) {
        Log::Warning("SceneMove to '" + sceneName + "' ignored: a scene change is under way.");
        return false;
    }
    cover_->SetActive(true);
    animator_->Play(kSceneMoveState);
    fade_.Kill();
    cover_->GetCanvasGroup()->Alpha = 0.0f;
    const float length = animator_->StateLength(kSceneMoveState);
    fade_ = TweenAlpha(*cover_, 1.0f, length).SetEase(Ease::Linear).SetUnscaled();
    move_ = StartRoutine(CoSceneMove(std::move(sceneName), length));
    return static_cast<bool>(move_);
}

void SceneMoveFader::SceneOn() {
    const GameClock& clock = GetScene() != nullptr ? GetScene()->Clock() : GameClock::Main();
    const float wait = clock.TimeScale() < 0.5f ? 0.0003f : 0.3f;
    StartRoutine(CoSceneOn(wait));
}

Routine SceneMoveFader::CoSceneMove(std::string sceneName, float wait) {
    co_await Wait(wait);
    SceneManagement* scenes = SceneManagement::Instance();
    if (scenes == nullptr) {
        Log::Error("SceneMove: no scene management to load '" + sceneName + "'.");
        co_return;
    }
    scenes->LoadScene(sceneName);
}

Routine SceneMoveFader::CoSceneOn(float wait) {
    co_await Wait(wait);
    cover_->SetActive(true);
    animator_->Play(kSceneOnState);
    fade_.Kill();
    cover_->GetCanvasGroup()->Alpha = 1.0f;
    fade_ = TweenAlpha(*cover_, 0.0f, animator_->StateLength(kSceneOnState))
                .SetEase(Ease::Linear)
                .SetUnscaled();
}

}  // namespace Vostrel

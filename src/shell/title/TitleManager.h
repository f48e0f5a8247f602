#pragma once

#include <string>
#include <string_view>

#include "framework/SingleInstance.h"
#include "platform/Routine.h"

namespace Vostrel {

class Animator;
class AsyncSceneLoad;
class LocalizationText;
class Title_KrAgreePopUp;
class UINode;

// The start of the process (scene "Title"): asks the regional consent once where it is
// needed, plays the title, loads the next scene in the background with a loading bar, and
// lets it in once both the load and the title have finished. A player who has not finished
// the tutorial goes straight into the tutorial run; everybody else to the menu.
class TitleManager : public SceneInstance<TitleManager> {
public:
    static constexpr std::string_view kTitleUpState = "TitleUp";
    static constexpr std::string_view kTitleDownState = "TitleDown";
    // Lengths of the two title animations (authored).
    static constexpr float kTitleUpSeconds = 1.6f;
    static constexpr float kTitleDownSeconds = 0.5f;
    // The scene may come in once "TitleDown" has run this far (normalized time).
    static constexpr float kActivateAfter = 1.2f;
    // The wait before the start decides about the consent.
    static constexpr float kStartDelaySeconds = 0.5f;
    // Where the hero rests on the title (in the shaft of the top row of dirt).
    static constexpr float kHeroRestY = -520.0f;
    // Where the logo settles.
    static constexpr float kLogoRestY = 440.0f;
    // Preference: 1 once the regional consent was given.
    static constexpr const char* KRAGREEKEY = "KRAGREE";

    explicit TitleManager(std::string name = "TitleManager");

    // Scene references (set by the scene assembly).
    Animator* _Animator = nullptr;
    UINode* LoadingBarFill = nullptr;
    UINode* LoadingTex = nullptr;
    UINode* LoadingGroup = nullptr;
    UINode* Logo = nullptr;
    UINode* Hero = nullptr;
    UINode* TitleRoot = nullptr;
    UINode* Cover = nullptr;
    Title_KrAgreePopUp* _KrAgreePopUp = nullptr;

    // Whether the start must ask the consent first: the device speaks Korean or Korean was
    // chosen, and it has not been given.
    static bool NeedsKrAgree();
    // The consent pop-up's confirm: store it, close the pop-up and start loading.
    void KrAgreeConfirmed();

    // Where the start goes: "Main", or "Game" for a player who has not finished the tutorial.
    const std::string& TargetScene() const { return target_; }
    bool IsLoading() const { return loading_; }
    bool LoadingFinished() const { return loadingFinished_; }
    const AsyncSceneLoad* Load() const { return load_; }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void LateUpdate() override;

private:
    Routine CoStart();
    void StartLoading();
    void ShowProgress(float progress);
    // Poses the title by the animator's state and time (what the two animations look like).
    void Pose();

    std::string target_;
    AsyncSceneLoad* load_ = nullptr;
    bool loading_ = false;
    bool loadingFinished_ = false;
};

}  // namespace Vostrel

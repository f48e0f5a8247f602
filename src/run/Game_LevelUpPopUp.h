#pragma once

#include <array>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "framework/PopUp.h"
#include "items/RelicScriptableObject.h"
#include "platform/Routine.h"

namespace Vostrel {

class Animator;
class LocalizationText;
class Game_LevelUpPopUp;

// Sits on the reels and forwards their stop events to the pop-up.
class LevelUpRelicGrid : public GameObject {
public:
    explicit LevelUpRelicGrid(std::string name = "LevelUpRelicGrid")
        : GameObject(std::move(name)) {}

    Game_LevelUpPopUp* _PopUp = nullptr;

    void RelicOneFinish();
    void RelicTwoFinish();
    void RelicThreeFinish();
};

// The level-up choice: three reels of relic offers spin like a slot machine, stop one after
// another, and the player takes one. The run is paused while it is open.
class Game_LevelUpPopUp : public PopUp {
public:
    static constexpr int kReels = 3;
    static constexpr int kStripImages = 9;
    static constexpr float kFlickerSeconds = 0.1f;
    // Lengths of the three spins, real seconds (the reels stop one after another).
    static constexpr std::array<float, kReels> kSpinSeconds{1.0f, 1.4f, 1.8f};
    // The strip turns on a drum: pictures one eighth of a turn apart on a drum of this radius
    // (canvas units), so a spin through the whole strip is one turn.
    static constexpr float kDrumStepDegrees = 45.0f;
    static constexpr float kDrumRadius = 260.0f;

    Game_LevelUpPopUp();
    ~Game_LevelUpPopUp() override;

    // The run scene's level-up pop-up, or null.
    static Game_LevelUpPopUp* Instance();
    // Opens the choice for a level-up to `shownLevel`; a level-up that comes while a choice is
    // open waits for it and opens right after (a toggle would close the open one instead).
    static void RequestOpen(int shownLevel);

    int Progress = 0;
    std::vector<const RelicScriptableObject*> RelicScObjLists;
    std::array<const RelicScriptableObject*, kReels> RelicScriptableObjAr{};
    std::array<std::string, kReels> RelicString;
    float BeforeRealiTime = 0.0f;
    float caculatedDeltaTime = 0.0f;

    LocalizationText* InGameLevelUpTex = nullptr;
    std::array<std::vector<UINode*>, kReels> RelicImgs;  // first, second, third strip
    std::array<LocalizationText*, kReels> RelicTex{};
    std::array<Animator*, kReels> RelicAnimators{};
    std::array<UINode*, kReels> RelicSelectButton{};
    std::array<UINode*, kReels> RelicIntroduceAnimator{};
    LocalizationText* _RelicIntroduceLocalTex = nullptr;
    LevelUpRelicGrid* _LevelUpRelicGrid = nullptr;

    void RelicPointEnter(int index);
    void RelicPointClick(int index);
    // Back pauses over the offers (there is no going back from them).
    bool OnBackKey() override;
    void RelicOneMoveFinish();
    void RelicTwoMoveFinish();
    void RelicThreeMoveFinish();

    // How far reel `reel` has turned, in strip pictures: 0 at the start of its spin, the last
    // picture (the offer) at rest.
    float ReelTurn(int reel) const;

    // Whether an offer can be taken now.
    bool CanChoose() const { return Progress == 3 && !RelicScObjLists.empty(); }
    // Level-ups waiting for this choice to end.
    std::size_t PendingCount() const { return pending_.size(); }

protected:
    void BeforeSet() override;
    void AfterSet() override;
    void Update(float deltaTime) override;

private:
    // Places and shades the strips' pictures on their drums for this frame.
    void TurnReels();
    void Dress(int reel, const RelicScriptableObject* A, const RelicScriptableObject* B);
    void ShowName(int reel, const RelicScriptableObject* relic);
    void Close();
    void OpenNextPending();
    Routine CoCloseEmpty();

    int shownLevel_ = 2;
    std::deque<int> pending_;
    // The turn each strip's pictures were last placed for (NaN: never). The placing depends on
    // the turn alone and nothing else moves or shades these pictures, so a reel at rest is
    // left as it stands instead of being placed anew every frame.
    static constexpr float kNoTurn = std::numeric_limits<float>::quiet_NaN();
    std::array<float, kReels> placedTurn_{kNoTurn, kNoTurn, kNoTurn};
};

}  // namespace Vostrel

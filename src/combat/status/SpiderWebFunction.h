#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/CubeLocation.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace Vostrel {

class Player;
class SpriteRenderer;

// The web puzzle: two to four arrows (down, left or right) that must be pressed in order; a
// wrong press changes nothing. While it lasts the character is held in place.
class SpiderWebFunction : public GameObject {
public:
    static constexpr int kArrowCount = 4;
    // Where the arrows are drawn, relative to the character: a row above its head.
    static constexpr float kArrowSize = 0.55f;
    static constexpr float kArrowSpacing = 0.62f;
    static constexpr float kArrowHeight = 1.1f;
    static constexpr float kArrowDepth = -0.5f;
    static constexpr int kArrowOrder = 45;

    SpiderWebFunction();

    std::vector<DIRECT> _SpiderDirect;
    std::vector<SpriteRenderer*> _SpiderArrowObjAr;
    Event<> _WhenFinishAction;
    int progress = 0;

    // Draws the arrows and starts listening for the finish.
    void SetSpiderWeb(std::function<void()> WhenFinish);
    // Sets the required presses (tests, scripted boards) instead of drawing them.
    void SetArrows(const std::vector<DIRECT>& arrows);
    void OnPress(DIRECT direct);
    bool Solved() const { return solved_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowArrows();
    void FollowCharacter();

    Player* player_ = nullptr;
    bool solved_ = false;
};

}  // namespace Vostrel

#pragma once

#include <array>
#include <string>

#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

// The menu's decorative character that digs by itself: it digs down or steps aside at random,
// a little dirt flying at each dig, and drifts back up once it is deep enough, so it stays in
// its shaft for ever. It wears the costume the player wears.
class DigModel : public UINode {
public:
    // One model unit in canvas units of the menu's grid.
    static constexpr float kUnit = 40.0f;
    static constexpr float kDigDown = 0.8f;
    static constexpr float kStepAside = 0.5f;
    static constexpr int kMaxColumn = 2;
    // Below this local height (canvas units) the model rises.
    static constexpr float kRiseBelow = -140.0f;
    static constexpr float kMoveSeconds = 0.1f;

    DigModel(std::string name, const RectTransform& rect);

    UINode* Img = nullptr;          // the character
    UINode* DigParticle = nullptr;  // the dirt thrown up by a dig
    float movetime = 3.0f;
    int X = 0;
    float moveupspeed = 2.5f;

    void SetSprite(const std::string& sprite);

    // One step of the loop for a draw k of 0..6: true when the draw must be made again at once
    // (a step aside past the edge). Public so the loop's rules can be checked alone.
    bool Step(int k);

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;

private:
    Routine CoDig();
    void Dig();

    static constexpr int kCrumbs = 4;
    std::array<UINode*, kCrumbs> crumbs_{};
    std::array<Tween, kCrumbs> crumbTweens_{};
    Tween move_;
    float targetY_ = 0.0f;
    float targetX_ = 0.0f;
    RoutineHandle loop_;
};

}  // namespace Vostrel

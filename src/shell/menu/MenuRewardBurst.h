#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/UiNode.h"

namespace Vostrel {

// One gold or Dia icon of the menu's bursts: thrown up from where it was won, it falls for a
// second, then glides to its counter over a second and goes.
class MenuBurstIcon : public UINode {
public:
    static constexpr float kFallSeconds = 1.0f;
    static constexpr float kGlideSeconds = 1.0f;

    MenuBurstIcon(const std::string& sprite, Vector2 velocity, ObjectHandle<UINode> target);

    bool IsGliding() const { return gliding_; }

protected:
    void Update(float deltaTime) override;

private:
    Vector2 velocity_;
    ObjectHandle<UINode> target_;
    float age_ = 0.0f;
    bool gliding_ = false;
};

// The menu's reward icons over everything else: the same burst as the pick-ups of a run,
// drawn on the menu's layer so it shows above the panes and windows. Presentation only; the
// reward is already in the account when it flies.
class MenuRewardBurst : public UINode {
public:
    // Icons per burst at most: more would only hide the counter they fly to.
    static constexpr int kMaxIcons = 12;

    MenuRewardBurst();

    // The counters the icons fly to (the top panel's gold and Dia numbers).
    ObjectHandle<UINode> _GoldTransform;
    ObjectHandle<UINode> _DiaTransform;
    std::string _GoldSprite = "icon_gold";
    std::string _DiaSprite = "icon_dia";

    // `number` icons from the centre of `from`.
    void SetGold(const UINode& from, int number);
    void SetDia(const UINode& from, int number);
    int FlyingCount() const;

private:
    void Make(const UINode& from, const std::string& sprite, const ObjectHandle<UINode>& target,
              int number);
};

}  // namespace Vostrel

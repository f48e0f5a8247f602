#pragma once

#include <string>

#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

// A gold or Dia icon of the menu: bursts out like a pick-up, then after a second glides to its
// counter over a second and goes.
class MenuRewardIcon : public SpriteRenderer {
public:
    static constexpr float kGlideDelaySeconds = 1.0f;
    static constexpr float kGlideSeconds = 1.0f;

    explicit MenuRewardIcon(std::string sprite);

    ObjectHandle<GameObject> Target;
    bool IsGliding() const { return gliding_; }

protected:
    void Start() override;

private:
    Routine CoGlide();

    bool gliding_ = false;
};

// The menu's reward icons: gold and Dia that fly to the top panel's counters when a reward is
// taken. Presentation only; the reward is already in the account.
class GetGoldAndDiaAnimationPulling : public GameObject {
public:
    GetGoldAndDiaAnimationPulling();

    // The counters' places (set by the menu's assembly).
    ObjectHandle<GameObject> _GoldTransform;
    ObjectHandle<GameObject> _DiaTransform;
    std::string _GoldSprite = "icon_gold";
    std::string _DiaSprite = "icon_dia";

    void SetGold(float x, float y, int number);
    void SetDia(float x, float y, int number);

private:
    void Make(float x, float y, const std::string& sprite, const ObjectHandle<GameObject>& target,
              int number);
};

}  // namespace Vostrel

#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/UiNode.h"

namespace Vostrel {

// A two-layer bar: the front fill jumps to the new amount and a trailing layer catches up over
// a couple of seconds, so a hit shows as a quick drop with a shadow that follows.
class CustomSlider : public UINode {
public:
    explicit CustomSlider(std::string name = "CustomSlider",
                          const RectTransform& rect = RectTransform::Fixed({600, 60}));

    float animationduration = 2.3f;
    UINode* BackGroundImg = nullptr;
    UINode* Fill_BackImg = nullptr;
    UINode* Fill_FrontAnimationImg = nullptr;
    UINode* Fill_FrontImg = nullptr;
    bool SetFinish = false;
    float NowFillAmount = 1.0f;
    bool UsingNativeColor = false;
    Color BackColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color FrontAnimationColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color FrontColor{0.9f, 0.15f, 0.15f, 1.0f};

    void SetSlider(int Now, int Max, bool hasAnimation, float animationDuration);
    // The same with the amount itself; the duration stored by the last call is used.
    void SetSlider(float Vl, bool hasAnimation, float animationDuration);
    void SetSliderUI(Color backColor, Color frontAnimationColor, Color frontColor);

    float FrontFill() const { return Fill_FrontImg->GetImage()->FillAmount; }
    float TrailingFill() const { return Fill_FrontAnimationImg->GetImage()->FillAmount; }

protected:
    void OnEnable() override;

private:
    void Apply(float amount, bool hasAnimation);
    void Paint();

    Tween trail_;
};

}  // namespace Vostrel

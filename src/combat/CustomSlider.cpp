/*
 * A bar of stacked fill layers in which the front one shows the new amount at once and the one
 * behind it follows. Both SetSlider forms end in Apply, which moves the two layers and owns the
 * single trailing tween. Colours are kept in fields and reach the images only through Paint.
 */
#include "combat/CustomSlider.h"

#include "platform/Services.h"
#include "platform/UiTween.h"

namespace Vostrel {

namespace {
UINode& Layer(UINode& bar, const char* name) {
    UINode& node = bar.AddNode(name, RectTransform::Stretch());
    Image& image = node.AddImage();
    image.Fill = FillMethod::Horizontal;
    image.RaycastTarget = false;
    return node;
}
}  // namespace

CustomSlider::CustomSlider(std::string name, const RectTransform& rect)
    : UINode(std::move(name), rect) {
    BackGroundImg = this;
    AddImage().RaycastTarget = false;
    // Created from back to front: the backing, then the trail, then the front fill.
    Fill_BackImg = &Layer(*this, "Fill_Back");
    Fill_FrontAnimationImg = &Layer(*this, "Fill_FrontAnimation");
    Fill_FrontImg = &Layer(*this, "Fill_Front");
}

void CustomSlider::OnEnable() {
    // Enabling shows a full bar whatever was set before; the next SetSlider brings the layers to
    // the real amount.
    for (UINode* layer : {Fill_BackImg, Fill_FrontAnimationImg, Fill_FrontImg}) {
        layer->GetImage()->FillAmount = 1.0f;
    }
    SetFinish = true;
    // UsingNativeColor keeps the images' own colours on enable only; SetSliderUI paints regardless
    // of it.
    if (!UsingNativeColor) {
        Paint();
    }
}

void CustomSlider::Paint() {
    BackGroundImg->GetImage()->Color = Color::White();
    Fill_BackImg->GetImage()->Color = BackColor;
    Fill_FrontAnimationImg->GetImage()->Color = FrontAnimationColor;
    Fill_FrontImg->GetImage()->Color = FrontColor;
}

void CustomSlider::SetSliderUI(Color backColor, Color frontAnimationColor, Color frontColor) {
    BackColor = backColor;
    FrontAnimationColor = frontAnimationColor;
    FrontColor = frontColor;
    Paint();
}

void CustomSlider::SetSlider(int Now, int Max, bool hasAnimation, float animationDuration) {
    // Stored before Apply, which reads the duration from the field.
    animationduration = animationDuration;
    const float amount = Max != 0 ? static_cast<float>(Now) / static_cast<float>(Max) : 0.0f;
    Apply(amount, hasAnimation);
}

void CustomSlider::SetSlider(float Vl, bool hasAnimation, float) {
    Apply(Vl, hasAnimation);
}

void CustomSlider::Apply(float amount, bool hasAnimation) {
    NowFillAmount = amount;
    Fill_FrontImg->GetImage()->FillAmount = amount;
    // A second hit during the first one's trail replaces the tween, so the old target cannot pull
    // the layer away from the new one.
    trail_.Kill();
    // Without animation, in an inactive hierarchy or when nothing is drawn, the trail jumps to the
    // amount together with the front.
    if (hasAnimation && Fill_FrontAnimationImg->ActiveInHierarchy() && Services::Get().drawn) {
        trail_ = TweenFillAmount(*Fill_FrontAnimationImg, amount, animationduration);
    } else {
        Fill_FrontAnimationImg->GetImage()->FillAmount = amount;
    }
}

}  // namespace Vostrel

/*
 * Runs an endless digging show: a routine started on enabling draws random steps, each step tweens
 * the character down or sideways, and a dig also throws crumbs from its feet. Update works against
 * the routine by lifting the character while it is below kRiseBelow. Both move the same node, so
 * they share targetX_, targetY_ and move_, and a change to one must keep the other's target right.
 */
#include "shell/menu/DigModel.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/UiTween.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

DigModel::DigModel(std::string name, const RectTransform& rect) : UINode(std::move(name), rect) {
    DigParticle = &AddNode("DigParticle", RectTransform::Fixed({0.0f, 0.0f}));
    for (int i = 0; i < kCrumbs; ++i) {
        UINode& crumb = MenuParts::Picture(*DigParticle, "Crumb", {18.0f, 18.0f}, {0.0f, 0.0f}, "",
                                           Color(0.62f, 0.44f, 0.28f, 0.0f));
        crumbs_[static_cast<std::size_t>(i)] = &crumb;
    }
    const Vector2 size = rect.SizeDelta;
    Img = &MenuParts::Picture(*this, "Img", size, {0.0f, 0.0f}, "");
    Img->GetImage()->PreserveAspect = true;
}

void DigModel::SetSprite(const std::string& sprite) {
    Img->GetImage()->Sprite = sprite;
}

void DigModel::OnEnable() {
    UINode::OnEnable();
    loop_ = StartRoutine(CoDig());
}

Routine DigModel::CoDig() {
    Random& random = PresentationRandom();
    for (;;) {
        // A draw of 0 to 6 gives five digs for two side steps; a refused side step is drawn again
        // at once, so no wait is spent standing still.
        while (Step(random.Range(0, 7))) {
        }
        co_await Wait(random.Range(0.2f, 0.4f));
    }
}

bool DigModel::Step(int k) {
    const Vector2 at = Img->AnchoredPosition();
    if (k <= 4) {
        targetX_ = at.x;
        targetY_ = at.y - kDigDown * kUnit;
        Dig();
    } else if (k == 5) {
        // The column is tested before the step, so X can reach 3, and there a draw of 5 is refused
        // until a step left has been made.
        if (X > kMaxColumn) {
            return true;
        }
        targetX_ = at.x + kStepAside * kUnit;
        targetY_ = at.y;
        X += 1;
    } else {
        if (X < -kMaxColumn) {
            return true;
        }
        targetX_ = at.x - kStepAside * kUnit;
        targetY_ = at.y;
        X -= 1;
    }
    move_.Kill();
    move_ = TweenAnchoredPosition(*Img, {targetX_, targetY_}, kMoveSeconds);
    return false;
}

void DigModel::Dig() {
    // The dirt flies up and to both sides from under the feet, and fades.
    Random& random = PresentationRandom();
    const Vector2 feet = Img->AnchoredPosition() + Vector2{0.0f, -Img->SizeDelta().y * 0.4f};
    for (int i = 0; i < kCrumbs; ++i) {
        UINode& crumb = *crumbs_[static_cast<std::size_t>(i)];
        Tween& tween = crumbTweens_[static_cast<std::size_t>(i)];
        // An older fade still running would go on dimming the crumb that is made opaque below.
        tween.Kill();
        crumb.SetAnchoredPosition(feet);
        crumb.GetImage()->Color.a = 1.0f;
        const float side = (i % 2 == 0 ? -1.0f : 1.0f) * random.Range(20.0f, 60.0f);
        TweenAnchoredPosition(crumb, feet + Vector2{side, random.Range(10.0f, 40.0f)}, 0.3f);
        tween = TweenImageAlpha(crumb, 0.0f, 0.35f);
    }
}

void DigModel::Update(float deltaTime) {
    Vector2 at = Img->AnchoredPosition();
    // From height 0, four digs of 32 units reach -128; the fifth, heading for -160, brings on the
    // rise of 100 units a second.
    if (at.y < kRiseBelow) {
        // Deep enough: it floats back up the shaft while it keeps digging.
        const float rise = moveupspeed * kUnit * deltaTime;
        at.y += rise;
        targetY_ += rise;
        // A running move would overwrite the lifted height, so it is ended and the character put
        // on its raised target.
        if (move_) {
            move_.Kill();
            at = {targetX_, targetY_};
        }
        Img->SetAnchoredPosition(at);
    }
}

}  // namespace Vostrel

/*
 * Throws reward icons out of a pressed node and sends them to the gold or Dia display. SetGold and
 * SetDia pass their sprite and target to Make, which spawns the icons as children; each icon then
 * falls under its own Update, glides to the target and destroys itself.
 */
#include "shell/menu/MenuRewardBurst.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/UiTween.h"

namespace Vostrel {

namespace {

constexpr float kIconSize = 56.0f;
// The run's pick-ups scatter half a unit and are pushed up by about 250; here in the menu's
// units, with a gravity that brings them down within their second of falling.
constexpr float kScatter = 40.0f;
constexpr float kGravity = -2200.0f;

}  // namespace

MenuBurstIcon::MenuBurstIcon(const std::string& sprite, Vector2 velocity,
                             ObjectHandle<UINode> target)
    : UINode("MenuBurstIcon", RectTransform::Fixed({kIconSize, kIconSize})),
      velocity_(velocity),
      target_(std::move(target)) {
    Image& image = AddImage();
    image.Sprite = sprite;
    image.PreserveAspect = true;
    image.RaycastTarget = false;
}

void MenuBurstIcon::Update(float deltaTime) {
    if (gliding_) {
        return;
    }
    age_ += deltaTime;
    velocity_.y += kGravity * deltaTime;
    const Vector2 at = AnchoredPosition();
    SetAnchoredPosition({at.x + velocity_.x * deltaTime, at.y + velocity_.y * deltaTime});
    if (age_ < kFallSeconds) {
        return;
    }
    // Set before the tween starts, so later updates return early and do not fight it over the
    // position.
    gliding_ = true;
    const UINode* target = target_.Get();
    UINode* parent = dynamic_cast<UINode*>(Parent());
    // The target is held by handle and may be gone by now; the icon then vanishes instead of
    // gliding.
    if (target == nullptr || parent == nullptr) {
        Destroy(this);
        return;
    }
    // The target lives elsewhere in the canvas, so its centre is converted into the parent's
    // space. It is read once, so a target that moves later is not followed.
    const Vector2 to = parent->CanvasToLocal(target->CanvasRect().Center());
    // A handle and not a raw pointer, since the icon may be destroyed before the tween completes.
    const ObjectHandle<MenuBurstIcon> self(this);
    TweenAnchoredPosition(*this, to, kGlideSeconds).OnComplete([self] {
        if (MenuBurstIcon* icon = self.Get()) {
            Destroy(icon);
        }
    });
}

MenuRewardBurst::MenuRewardBurst() : UINode("MenuRewardBurst", RectTransform::Stretch()) {}

void MenuRewardBurst::SetGold(const UINode& from, int number) {
    Make(from, _GoldSprite, _GoldTransform, number);
}

void MenuRewardBurst::SetDia(const UINode& from, int number) {
    Make(from, _DiaSprite, _DiaTransform, number);
}

// Leaves out icons already marked destroyed that are still listed as children.
int MenuRewardBurst::FlyingCount() const {
    int count = 0;
    for (const GameObject* child : Children()) {
        count += dynamic_cast<const MenuBurstIcon*>(child) != nullptr && !child->IsDestroyed();
    }
    return count;
}

void MenuRewardBurst::Make(const UINode& from, const std::string& sprite,
                           const ObjectHandle<UINode>& target, int number) {
    // Moves the burst in front of its siblings, so the icons are drawn over them.
    SetAsLastSibling();
    Random& random = PresentationRandom();
    const Vector2 centre = CanvasToLocal(from.CanvasRect().Center());
    // A negative number makes no icons, and a large reward is capped at kMaxIcons, so the count is
    // not the amount won.
    for (int i = 0; i < std::clamp(number, 0, kMaxIcons); ++i) {
        const Vector2 velocity{static_cast<float>(random.Range(-100, 100)) * 3.0f,
                               random.Range(700.0f, 1000.0f)};
        MenuBurstIcon& icon = AddChild<MenuBurstIcon>(sprite, velocity, target);
        icon.SetAnchoredPosition({centre.x + random.Range(-kScatter, kScatter),
                                  centre.y + random.Range(-kScatter, kScatter)});
    }
}

}  // namespace Vostrel

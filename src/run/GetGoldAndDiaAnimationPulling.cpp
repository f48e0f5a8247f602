/*
 * Bursts gold and Dia icons in the menu and glides them to a counter. SetGold and SetDia pick the
 * sprite and target for Make, which reuses the pick-up burst; each icon then waits, leaves physics
 * and is carried by a tween that removes it at the end.
 */
#include "run/GetGoldAndDiaAnimationPulling.h"

#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "run/GetGameItemPulling.h"

namespace Vostrel {

MenuRewardIcon::MenuRewardIcon(std::string sprite)
    : SpriteRenderer("MenuRewardIcon", std::move(sprite)) {
    Size = {0.5f, 0.5f};
    SortingOrder = 50;
    AddBody();
}

void MenuRewardIcon::Start() {
    StartRoutine(CoGlide());
}

Routine MenuRewardIcon::CoGlide() {
    co_await Wait(kGlideDelaySeconds);
    if (Body* body = GetBody()) {
        // The body is taken out of the simulation so that physics and the tween do not both move
        // the icon.
        body->gravityScale = 0.0f;
        body->Stop();
        body->simulated = false;
    }
    gliding_ = true;
    GameObject* target = Target.Get();
    // With no counter to fly to, the icon goes right after its burst.
    if (target == nullptr) {
        Destroy(this);
        co_return;
    }
    // The destination is read once, so a counter that moves during the glide is not followed.
    Vector3 to = target->Position();
    to.z = Position().z;
    // The callback holds a handle rather than a raw pointer, because the icon may be destroyed
    // before the tween completes.
    const ObjectHandle<MenuRewardIcon> self(this);
    TweenPosition(*this, to, kGlideSeconds).OnComplete([self] {
        if (MenuRewardIcon* icon = self.Get()) {
            Destroy(icon);
        }
    });
}

GetGoldAndDiaAnimationPulling::GetGoldAndDiaAnimationPulling()
    : GameObject("GetGoldAndDiaAnimationPulling") {}

void GetGoldAndDiaAnimationPulling::SetGold(float x, float y, int number) {
    Make(x, y, _GoldSprite, _GoldTransform, number);
}

void GetGoldAndDiaAnimationPulling::SetDia(float x, float y, int number) {
    Make(x, y, _DiaSprite, _DiaTransform, number);
}

void GetGoldAndDiaAnimationPulling::Make(float x, float y, const std::string& sprite,
                                         const ObjectHandle<GameObject>& target, int number) {
    Random& random = PresentationRandom();
    for (int i = 0; i < number; ++i) {
        MenuRewardIcon& icon = AddChild<MenuRewardIcon>(sprite);
        icon.Target = target;
        BurstIcon(icon, x, y, random);
    }
}

}  // namespace Vostrel

/*
 * Throws pick-up icons out of a point and then draws them to the character. The three setters
 * differ only in sprite name and count, and all go through Make, which creates each icon, gives it
 * its target and bursts it. Physics moves an icon until CoFly takes over after the delay and sets
 * moving_; from then on FixedUpdate steers it. It goes on contact, on arrival or when its lifetime
 * runs out.
 */
#include "run/GetGameItemPulling.h"

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Vostrel {

// The icon must already have a body, because the push is applied without a null check. The start
// point is scattered by up to half a unit on each axis, while the upward force is the same for
// every icon.
void BurstIcon(GameObject& icon, float x, float y, Random& random) {
    const float dx = random.Range(-0.5f, 0.5f);
    const float dy = random.Range(-0.5f, 0.5f);
    icon.SetPosition({x + dx, y + dy, -0.1f});
    const int r = random.Range(-100, 100);
    icon.GetBody()->AddForce({static_cast<float>(r), GetItemIcon::kUpForce, 0.0f},
                             ForceMode::Force);
}

GetItemIcon::GetItemIcon(std::string sprite) : SpriteRenderer("GetItemIcon", std::move(sprite)) {
    Size = {0.5f, 0.5f};
    SortingOrder = 50;
    AddTriggerCircle(0.2f);
    AddBody();
}

void GetItemIcon::Start() {
    StartRoutine(CoFly());
    // This timed removal is set up at once, so an icon whose target is gone still disappears.
    Destroy(this, kLifeSeconds);
}

Routine GetItemIcon::CoFly() {
    co_await Wait(kFlightDelaySeconds);
    if (Body* body = GetBody()) {
        // Kinematic takes the body out of gravity's reach, and Stop drops the speed left from the
        // burst; otherwise both would add to the steps made in FixedUpdate.
        body->isKinematic = true;
        body->Stop();
    }
    moving_ = true;
}

void GetItemIcon::FixedUpdate() {
    GameObject* target = Target.Get();
    if (!moving_ || target == nullptr || GetScene() == nullptr) {
        return;
    }
    // A fixed step of 0.02 s, for example, gives 3 * 0.02 = 0.06 units. The target's position is
    // read anew each step, so the icon follows a moving character.
    const float step = movementSpeed * GetScene()->Clock().FixedDeltaTime();
    Vector3 to = target->Position();
    // Keeping the icon's own depth makes the flight flat and lets the distance below reach exactly
    // zero, as MoveTowards does not overshoot.
    to.z = Position().z;
    SetPosition(MoveTowards(Position(), to, step));
    // A contact that began before the flight (an icon born over the character) is not new and
    // raises no enter; reaching the character's middle ends the flight all the same.
    if (Distance(Position(), to) <= 0.0f) {
        Log::Debug("Trigger!");
        Destroy(this);
    }
}

void GetItemIcon::OnTriggerEnter(GameObject& other) {
    // Touches during the burst are ignored, so an icon thrown out over the character is still seen
    // before it goes.
    if (moving_ && other.CompareTag("Player")) {
        Log::Debug("Trigger!");
        Destroy(this);
    }
}

GetGameItemPulling::GetGameItemPulling() : SceneInstance("GetGameItemPulling") {}

std::string GetGameItemPulling::GameItemSprite(int index) {
    return "gameitem_" + std::to_string(index);
}

std::string GetGameItemPulling::ScrollSprite(int index) {
    return "material_" + std::to_string(index);
}

std::string GetGameItemPulling::EquipmentSprite(const EquipmentData& data) {
    // Type 2 with index 5 gives "equipment_2_5".
    return "equipment_" + std::to_string(data._type) + "_" + std::to_string(data._equipmentindex);
}

void GetGameItemPulling::SetGameItem(float x, float y, int index, int number) {
    Make(x, y, GameItemSprite(index), number);
}

void GetGameItemPulling::SetScroll(float x, float y, int index, int number) {
    Make(x, y, ScrollSprite(index), number);
}

void GetGameItemPulling::SetEquipment(float x, float y, const EquipmentData& data) {
    Make(x, y, EquipmentSprite(data), 1);
}

void GetGameItemPulling::Make(float x, float y, const std::string& sprite, int number) {
    // The scatter is presentation: it draws from its own stream, never the game's.
    Random& random = PresentationRandom();
    // A count of zero or less makes no icon.
    for (int i = 0; i < number; ++i) {
        GetItemIcon& icon = AddChild<GetItemIcon>(sprite);
        icon.Target = _Player;
        BurstIcon(icon, x, y, random);
    }
}

}  // namespace Vostrel

#pragma once

#include <string>

#include "framework/SingleInstance.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

class Random;

// Puts a fresh pick-up or reward icon about (x, y) and pushes it up and to a random side. The
// scatter draws from `random`, the presentation stream, never the game's.
void BurstIcon(GameObject& icon, float x, float y, Random& random);

// One icon bursting out of a picked-up cube: pushed up and sideways under gravity, then after
// a second it flies straight at the character and vanishes on touching it. Presentation only;
// what it shows was already added to the run's reward.
class GetItemIcon : public SpriteRenderer {
public:
    static constexpr float movementSpeed = 3.0f;
    static constexpr float kFlightDelaySeconds = 1.0f;
    static constexpr float kUpForce = 250.0f;
    // An icon that never reaches the character (it was switched off, the character left) goes
    // after this long.
    static constexpr float kLifeSeconds = 8.0f;

    explicit GetItemIcon(std::string sprite);

    // The character it flies to.
    ObjectHandle<GameObject> Target;
    bool IsMoving() const { return moving_; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    Routine CoFly();

    bool moving_ = false;
};

// The run's pick-up icons (one per run scene): game items, upgrade scrolls and equipment. The
// pick-up cubes call it with at most five icons.
class GetGameItemPulling : public SceneInstance<GetGameItemPulling> {
public:
    GetGameItemPulling();

    // The character the icons fly to (set by the scene assembly).
    ObjectHandle<GameObject> _Player;

    void SetGameItem(float x, float y, int index, int number);
    void SetScroll(float x, float y, int index, int number);
    void SetEquipment(float x, float y, const EquipmentData& data);

    static std::string GameItemSprite(int index);
    static std::string ScrollSprite(int index);
    static std::string EquipmentSprite(const EquipmentData& data);

private:
    void Make(float x, float y, const std::string& sprite, int number);
};

}  // namespace Vostrel

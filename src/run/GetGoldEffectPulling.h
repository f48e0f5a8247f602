#pragma once

#include "combat/Player.h"
#include "platform/Math.h"
#include "platform/UiNode.h"

namespace Vostrel {

class Camera;
class Player;

// The run's gold spark: a glint that leaves the character and flies to the top bar's gold icon
// over two seconds whenever gold is earned (two at the run start). Presentation only.
class GetGoldEffectPulling : public UINode {
public:
    static constexpr float kFlightSeconds = 2.0f;
    static constexpr int kStartSparks = 2;

    GetGoldEffectPulling();
    ~GetGoldEffectPulling() override;

    // The top bar's gold icon, the character and the camera that shows it on screen (set by
    // the scene assembly).
    UINode* GoldTransform = nullptr;
    ObjectHandle<Player> _Player;
    ObjectHandle<GameObject> _Camera;

    // The run start: listens to the character's run gold and makes the first two sparks.
    void Set(Player& player);
    // One spark from the character to the gold icon.
    void MakeSpark();

    // Where a world point shows on the reference canvas, through an orthographic camera.
    static Vector2 WorldToCanvas(Vector3 world, Vector3 cameraPosition, float orthographicSize);

protected:
    void Start() override;

private:
    void StopListening();

    ObjectHandle<Player> listened_;
};

}  // namespace Vostrel

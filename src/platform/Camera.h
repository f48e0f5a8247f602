#pragma once

#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace Vostrel {

enum class Projection { Perspective, Orthographic };

// A camera of the scene. The front end draws through it; the game sets its projection and
// tweens its field of view or orthographic size.
class Camera : public GameObject {
public:
    explicit Camera(std::string name = "Camera") : GameObject(std::move(name)) {}

    Vostrel::Projection Projection() const { return projection_; }
    void SetProjection(Vostrel::Projection projection) { projection_ = projection; }
    // Vertical angle of view in degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the visible height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

private:
    Vostrel::Projection projection_ = Vostrel::Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
};

Tween TweenFieldOfView(Camera& camera, float to, float duration);
Tween TweenOrthographicSize(Camera& camera, float to, float duration);

// A camera that follows the character: after every frame's updates (LateUpdate) it moves from
// where it is toward (Player x + offset.x, Player y + offset.y, its own z) by the fraction
// smoothSpeed of the way. That is a per-frame interpolation, not scaled by time, so the follow
// is as quick in frames at any frame rate or time scale.
class CameraFollow : public Camera {
public:
    explicit CameraFollow(std::string name = "CameraFollow") : Camera(std::move(name)) {}

    ObjectHandle<GameObject> Player;  // the followed transform
    Vector3 offset;                   // x and y are used
    float smoothSpeed = 0.125f;

    // Puts the camera where the follow is heading, at once.
    void InstantLookPlayer();

protected:
    void LateUpdate() override;

private:
    bool Target(Vector3& target) const;
};

// What the shakes add to the camera this frame, for the front end to draw with. Gameplay never
// reads it.
struct CameraShakeOffset {
    Vector3 position;
    Vector3 rotation;  // degrees about x, y and z
};

// The scale of camera shakes. Shakes are asked for in the units of a classic camera-shake tool:
// a magnitude around 1 and a position influence per axis (a hit on the character asks for 10).
// One such unit moves the view by kShakeWorldUnitsPerUnit world units, and one cell of the board
// is one world unit: so the strongest shake of the game (magnitude 1 at influence 10) moves the
// view by at most a quarter of a cell, and the board never jumps away from the character.
// However many shakes run at once, the view moves by at most kShakeMaxOffset per axis and turns
// by at most kShakeMaxRoll degrees.
inline constexpr float kShakeWorldUnitsPerUnit = 0.025f;
inline constexpr float kShakeMaxOffset = 0.3f;
inline constexpr float kShakeMaxRoll = 3.0f;

// Camera shake requests. Each ShakeOnce keeps a shake that fades in over fadeInTime and then
// out over fadeOutTime (game time, so pauses hold it), moving along a smooth deterministic noise
// at a rate set by roughness, with an amplitude of magnitude times the current fade. The
// offset is the sum of the active shakes, each scaled per axis by its position and rotation
// influence, in world units and degrees (the scale above). No random draw is involved, so a
// shake can never change a replay.
class CameraShaker : public GameObject {
public:
    explicit CameraShaker(std::string name = "CameraShaker");
    ~CameraShaker() override;

    // The shaker published at its creation (the first made while none was published), while it
    // exists; null otherwise.
    static CameraShaker* Instance();

    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                   Vector3 positionInfluence = {0.15f, 0.15f, 0.15f},
                   Vector3 rotationInfluence = {1.0f, 1.0f, 1.0f});
    CameraShakeOffset CurrentShakeOffset() const;
    std::size_t ActiveShakeCount() const { return shakes_.size(); }
    // Moves the shakes on by `seconds` (Update does this with the frame's game delta).
    void Advance(float seconds);

protected:
    void Update(float deltaTime) override { Advance(deltaTime); }

private:
    struct Shake {
        float magnitude = 0.0f;
        float roughness = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        Vector3 positionInfluence;
        Vector3 rotationInfluence;
        std::uint32_t seed = 0;
        float age = 0.0f;
        float tick = 0.0f;
        float fade = 0.0f;
        Vector3 amount;
    };
    static float FadeAt(const Shake& shake, float age);
    static Vector3 NoiseAt(const Shake& shake);

    std::vector<Shake> shakes_;
    std::uint32_t nextSeed_ = 1;
};

}  // namespace Vostrel

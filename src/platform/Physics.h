#pragma once

#include <cmath>

#include "platform/Math.h"

namespace Vostrel {

// Trigger volumes and simple bodies. There is no physics library: volumes are tested against
// each other once per fixed step (Scene), bodies are integrated once per fixed step. Both are
// presentation and contact tests, not a simulation of solids: nothing pushes anything apart.

enum class TriggerShape { Box, Circle };

// A volume on a GameObject, placed at the object's world position plus `offset`. Boxes stay
// axis-aligned (the object's rotation is ignored); offset, size and radius scale with the
// object's world scale (a circle with the larger of its x and y scale).
struct TriggerVolume {
    TriggerShape shape = TriggerShape::Box;
    Vector2 size{1.0f, 1.0f};  // box: full width and height
    float radius = 0.5f;       // circle
    Vector2 offset;
    bool enabled = true;
};

enum class ForceMode {
    Force,           // spread over the next fixed step: velocity += force / mass * step
    Impulse,         // at once: velocity += force / mass
    VelocityChange,  // at once, ignoring mass: velocity += force
};

// A body moved by its velocity once per fixed step (semi-implicit Euler):
//   velocity += (gravity * gravityScale + pending force / mass) * step   (not when kinematic)
//   velocity *= 1 / (1 + drag * step)
//   position += velocity * step
// An inactive object's body does not move. A kinematic body keeps its velocity and ignores
// gravity and forces; a body that is not simulated does nothing at all.
class Body {
public:
    Vector3 velocity;
    float gravityScale = 1.0f;
    float drag = 0.0f;
    float mass = 1.0f;
    bool isKinematic = false;
    bool simulated = true;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` from it; the
    // point of the blast is taken `upwardsModifier` below `position` so pieces lift. A body
    // whose object is farther than `radius` is not pushed. `bodyPosition` is the body's
    // object's world position.
    void AddExplosionForce(float force, Vector3 bodyPosition, Vector3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Stops the body and forgets forces not yet applied.
    void Stop();

    // The step's change of position; applied by the Scene.
    Vector3 Integrate(Vector3 gravity, float step);

private:
    Vector3 pendingForce_;
};

// A volume where its object stands in the world.
struct PlacedVolume {
    TriggerShape shape = TriggerShape::Box;
    Vector2 center;
    Vector2 halfSize;     // box
    float radius = 0.0f;  // circle
};
// Whether two placed volumes overlap (touching counts). Inline: the scene tests many pairs
// every fixed step.
inline bool Overlaps(const PlacedVolume& a, const PlacedVolume& b) {
    if (a.shape == TriggerShape::Box && b.shape == TriggerShape::Box) {
        return std::fabs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
               std::fabs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
    }
    if (a.shape == TriggerShape::Circle && b.shape == TriggerShape::Circle) {
        const float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= reach * reach;
    }
    const PlacedVolume& box = a.shape == TriggerShape::Box ? a : b;
    const PlacedVolume& circle = a.shape == TriggerShape::Box ? b : a;
    const Vector2 nearest{
        Clamp(circle.center.x, box.center.x - box.halfSize.x, box.center.x + box.halfSize.x),
        Clamp(circle.center.y, box.center.y - box.halfSize.y, box.center.y + box.halfSize.y)};
    return (circle.center - nearest).SqrMagnitude() <= circle.radius * circle.radius;
}

}  // namespace Vostrel

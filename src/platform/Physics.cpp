/*
 * Collects forces on a body and turns them into movement per step. Force mode accumulates in
 * pendingForce_ until Integrate uses and clears it, while the other modes change velocity at once.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

namespace Vostrel {

void Body::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic || !simulated) {
        return;
    }
    // A zero or negative mass counts as 1, which avoids dividing by zero.
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Body::AddExplosionForce(float force, Vector3 bodyPosition, Vector3 position, float radius,
                             float upwardsModifier, ForceMode mode) {
    const Vector3 origin{position.x, position.y - upwardsModifier, position.z};
    const Vector3 away = bodyPosition - origin;
    const float distance = away.Magnitude();
    if (radius > 0.0f && Distance(bodyPosition, position) > radius) {
        return;
    }
    // With force 10, radius 4 and a body 2 away, the falloff is 0.5 and the push 5. A radius of
    // zero or less means unlimited reach at full strength.
    const float falloff = radius > 0.0f ? 1.0f - Clamp01(distance / radius) : 1.0f;
    // A body right at the blast goes straight up rather than nowhere.
    const Vector3 direction = distance > 1e-5f ? away / distance : Vector3{0.0f, 1.0f, 0.0f};
    AddForce(direction * (force * falloff), mode);
}

void Body::Stop() {
    velocity = Vector3::Zero();
    pendingForce_ = Vector3::Zero();
}

Vector3 Body::Integrate(Vector3 gravity, float step) {
    if (!isKinematic) {
        const float m = mass > 0.0f ? mass : 1.0f;
        velocity += (gravity * gravityScale + pendingForce_ / m) * step;
        if (drag > 0.0f) {
            // This factor stays between 0 and 1 for a positive step, so drag slows but never
            // reverses: drag 10 with step 0.1 halves the velocity.
            velocity *= 1.0f / (1.0f + drag * step);
        }
    }
    // Cleared for kinematic bodies too, so an old force cannot act after the flag is turned off.
    pendingForce_ = Vector3::Zero();
    return velocity * step;
}

}  // namespace Vostrel

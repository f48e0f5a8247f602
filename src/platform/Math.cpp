/*
 * Turns the declarations of Math.h into vector and colour arithmetic: unit vectors, blends,
 * bounded steps and planar turns. Clamped blends limit t and then hand over to the unclamped form,
 * so each formula is written once.
 */
#include "platform/Math.h"
#include "platform/Trig.h"

namespace Vostrel {
namespace {
// Lengths at or below this give zero from Normalized, which keeps the division away from zero and
// from tiny, noisy lengths.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > kNormalizeEpsilon ? *this / m : Vector2::Zero();
}

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > kNormalizeEpsilon ? *this / m : Vector3::Zero();
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// From (0, 0) toward (3, 4) by 2, the distance is 5 and the result (1.2, 1.6). Arrival returns
// target itself, so callers can compare with ==. The zero test prevents a division by zero when
// maxDistance is negative.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector2 RotateDegrees(Vector2 v, float degrees) {
    // Returns the input bits unchanged, with no trigonometry or rounding.
    if (degrees == 0.0f) {
        return v;
    }
    const float radians = degrees * kDegreesToRadians;
    const float c = Cos(radians);
    const float s = Sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Vostrel

/*
 * Tweens a camera's view size, moves a following camera toward its target, and turns shake
 * requests into one bounded offset. ShakeOnce stores a shake, Advance ages it and refreshes its
 * amount, and CurrentShakeOffset only sums the stored amounts, so reading it repeatedly within a
 * frame changes nothing.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

namespace Vostrel {
namespace {

CameraShaker* g_shaker = nullptr;

// A fixed integer hash (not a random engine): the same input gives the same value everywhere.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Smooth value noise in [-1, 1] along t, one curve per seed.
float ValueNoise(float t, std::uint32_t seed) {
    // floor, not truncation, keeps f in [0, 1) for negative t as well.
    const float cell = std::floor(t);
    const float f = t - cell;
    const auto i = static_cast<std::int64_t>(cell);
    auto lattice = [seed](std::int64_t k) {
        // The seed is hashed before it meets k. With a plain k ^ seed, neighbouring seeds would
        // share the same lattice values in a different order.
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(k) ^ Hash(seed));
        // The low 16 bits map 0 to -1 and 65535 to 1.
        return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
    };
    // This easing has zero slope at both ends of a cell, so the curve passes lattice points
    // without a kink: f = 0.25 gives about 0.156, f = 0.5 gives 0.5.
    const float s = f * f * (3.0f - 2.0f * f);
    return LerpUnclamped(lattice(i), lattice(i + 1), s);
}

}  // namespace

Tween TweenFieldOfView(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return TweenFloat(
        camera, [c] { return c->FieldOfView(); }, [c](float v) { c->SetFieldOfView(v); }, to,
        duration);
}

Tween TweenOrthographicSize(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return TweenFloat(
        camera, [c] { return c->OrthographicSize(); }, [c](float v) { c->SetOrthographicSize(v); },
        to, duration);
}

bool CameraFollow::Target(Vector3& target) const {
    const GameObject* player = Player.Get();
    // Without a player the target stays unwritten and both callers leave the camera where it is.
    if (player == nullptr) {
        return false;
    }
    const Vector3 p = player->Position();
    target = Vector3{p.x + offset.x, p.y + offset.y, Position().z};
    return true;
}

void CameraFollow::LateUpdate() {
    Vector3 target;
    if (Target(target)) {
        // At smoothSpeed 0.125 a gap of 8 units closes by 1 this frame and by 0.875 the next.
        SetPosition(Lerp(Position(), target, smoothSpeed));
    }
}

void CameraFollow::InstantLookPlayer() {
    Vector3 target;
    if (Target(target)) {
        SetPosition(target);
    }
}

CameraShaker::CameraShaker(std::string name) : GameObject(std::move(name)) {
    if (g_shaker == nullptr) {
        g_shaker = this;
    }
}

CameraShaker::~CameraShaker() {
    // Another shaker that is still alive does not take over; Instance returns null until a new one
    // is constructed.
    if (g_shaker == this) {
        g_shaker = nullptr;
    }
}

CameraShaker* CameraShaker::Instance() {
    return g_shaker;
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                             Vector3 positionInfluence, Vector3 rotationInfluence) {
    Shake shake;
    shake.magnitude = magnitude;
    shake.roughness = roughness;
    shake.fadeIn = std::fmax(fadeInTime, 0.0f);
    shake.fadeOut = std::fmax(fadeOutTime, 0.0f);
    shake.positionInfluence = positionInfluence;
    shake.rotationInfluence = rotationInfluence;
    // Each shake owns three consecutive seeds, one per axis: the first takes 3 to 5, the second 6
    // to 8.
    shake.seed = nextSeed_++ * 3u;
    // Filled in now so that the offset is right before the first Advance: a shake without fade-in
    // starts at full strength.
    shake.fade = FadeAt(shake, 0.0f);
    shake.amount = NoiseAt(shake) * (shake.magnitude * shake.fade);
    shakes_.push_back(shake);
}

float CameraShaker::FadeAt(const Shake& shake, float age) {
    // With fadeIn 0 this branch is not entered, so nothing divides by zero. For a fade-in of 0.1
    // and a fade-out of 0.4, age 0.05 and age 0.3 both give 0.5.
    if (age < shake.fadeIn) {
        return age / shake.fadeIn;
    }
    const float out = age - shake.fadeIn;
    if (shake.fadeOut <= 0.0f) {
        return out > 0.0f ? 0.0f : 1.0f;
    }
    return Clamp01(1.0f - out / shake.fadeOut);
}

Vector3 CameraShaker::NoiseAt(const Shake& shake) {
    return {ValueNoise(shake.tick, shake.seed), ValueNoise(shake.tick, shake.seed + 1u),
            ValueNoise(shake.tick, shake.seed + 2u)};
}

void CameraShaker::Advance(float seconds) {
    for (Shake& shake : shakes_) {
        shake.age += seconds;
        // The fade must follow the new age, since the noise step and the amount below both use it.
        shake.fade = FadeAt(shake, shake.age);
        // Rougher shakes run along the noise faster; a fading shake also slows down.
        shake.tick += seconds * shake.roughness * 10.0f * shake.fade;
        shake.amount = NoiseAt(shake) * (shake.magnitude * shake.fade);
    }
    // A shake with both times zero stays at full strength until the next Advance removes it.
    std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
}

CameraShakeOffset CameraShaker::CurrentShakeOffset() const {
    CameraShakeOffset total;
    for (const Shake& shake : shakes_) {
        total.position += Scale(shake.amount, shake.positionInfluence);
        total.rotation += Scale(shake.amount, shake.rotationInfluence);
    }
    auto limit = [](Vector3 v, float most) {
        return Vector3{std::clamp(v.x, -most, most), std::clamp(v.y, -most, most),
                       std::clamp(v.z, -most, most)};
    };
    // The limit applies to the sum: two shakes each adding 10 on an axis make 20 x 0.025 = 0.5,
    // held at 0.3. Rotation is already in degrees and needs no scale.
    total.position = limit(total.position * kShakeWorldUnitsPerUnit, kShakeMaxOffset);
    total.rotation = limit(total.rotation, kShakeMaxRoll);
    return total;
}

}  // namespace Vostrel

/*
 * Throws out small pieces when a cube is destroyed and reuses them. CubeDestroyed takes
 * switched-off pieces, places them and switches them on, then pushes the pieces in range.
 * Switching on starts a shrink that ends by switching the piece off, which makes it free for
 * TakeFragment again.
 */
#include "board/CubeFragmentPulling.h"

#include "platform/Random.h"
#include "platform/Tween.h"

namespace Vostrel {
namespace {

constexpr float kFragmentScale = 0.2f;
constexpr float kShrinkSeconds = 3.0f;
// How far apart the pieces start, as a share of a cell: pieces stacked on one point would all
// fly the same way.
constexpr float kScatter = 0.25f;

}  // namespace

CubeFragmentPulling* CubeFragmentPulling::instance_ = nullptr;

CubeFragment::CubeFragment(std::string name) : SpriteRenderer(std::move(name), "cube/fragment") {
    AddBody();
}

void CubeFragment::OnEnable() {
    TweenLocalScale(*this, 0.0f, kShrinkSeconds).OnComplete([this] { SetActive(false); });
}

// Readies the piece for its next use: it may be pushed again, keeps no old motion, and has no
// leftover shrink that could switch it off early.
void CubeFragment::OnDisable() {
    HasForced = false;
    if (Body* body = GetBody()) {
        body->Stop();
    }
    KillTweens();
}

CubeFragmentPulling::CubeFragmentPulling(std::string name) : GameObject(std::move(name)) {}

CubeFragmentPulling::~CubeFragmentPulling() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// The first pool to wake holds instance_. Later ones leave it alone, and a pool clears it on its
// way out only if it is the holder.
void CubeFragmentPulling::Awake() {
    if (instance_ == nullptr) {
        instance_ = this;
    }
}

void CubeFragmentPulling::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// Returns a piece that is still off. The caller has to switch it on before asking again, or it
// gets the same one twice. The pool grows only when all its pieces are in use.
CubeFragment* CubeFragmentPulling::TakeFragment() {
    for (CubeFragment* fragment : fragments_) {
        if (!fragment->ActiveSelf()) {
            return fragment;
        }
    }
    auto& made = AddChild<CubeFragment>();
    made.SetActive(false);
    fragments_.push_back(&made);
    return &made;
}

void CubeFragmentPulling::CubeDestroyed(Vector3 position, float explosionForce,
                                        float explosionRadius, float explosionUpward,
                                        int fragmentNumber) {
    if (!shown_) {
        return;
    }
    std::vector<CubeFragment*> burst;
    for (int i = 0; i < fragmentNumber; ++i) {
        CubeFragment* fragment = TakeFragment();
        Random& looks = PresentationRandom();
        const Vector3 offset(looks.Range(-kScatter, kScatter), looks.Range(-kScatter, kScatter),
                             0.0f);
        fragment->SetPosition(position + offset);
        // Set before switching on, because OnEnable starts the shrink and it should run from this
        // scale down to 0.
        fragment->SetLocalScale(kFragmentScale);
        fragment->SetActive(true);
        burst.push_back(fragment);
    }
    // Pieces near the destroyed cube fly off, each once.
    for (CubeFragment* fragment : fragments_) {
        // Walks the whole pool, so a piece left unpushed by an earlier burst can be caught by this
        // one.
        Body* body = fragment->GetBody();
        if (!fragment->ActiveSelf() || body == nullptr || fragment->HasForced) {
            continue;
        }
        // Scatter moves a new piece at most about 0.35 (0.25 on both axes), so a radius of 1
        // reaches the whole burst, while a much smaller one can leave pieces where they start.
        if (Distance(fragment->Position(), position) > explosionRadius) {
            continue;
        }
        body->AddExplosionForce(explosionForce, fragment->Position(), position, explosionRadius,
                                explosionUpward, ForceMode::Impulse);
        fragment->HasForced = true;
    }
}

}  // namespace Vostrel

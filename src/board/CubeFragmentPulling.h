#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

namespace Vostrel {

// A piece of debris: shrinks away over 3 s when switched on, then switches itself off.
class CubeFragment : public SpriteRenderer {
public:
    explicit CubeFragment(std::string name = "CubeFragment");

    // Pushed by a burst already; cleared when the fragment is switched off.
    bool HasForced = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The debris of destroyed cubes: one pool of fragments for the scene, reachable from anywhere
// while the scene lives.
class CubeFragmentPulling : public GameObject {
public:
    explicit CubeFragmentPulling(std::string name = "CubeFragmentPulling");
    ~CubeFragmentPulling() override;

    static CubeFragmentPulling* Instance() { return instance_; }

    // The fragments, in creation order.
    const std::vector<CubeFragment*>& CubeFragmentLists() const { return fragments_; }

    // Whether bursts make pieces at all. The pieces are looks only (their scatter comes from the
    // presentation stream), so a run nobody watches, the bot's, leaves them out and saves the
    // work of flying and shrinking a hundred of them at a time.
    void SetShown(bool shown) { shown_ = shown; }
    bool Shown() const { return shown_; }

    // `fragmentNumber` pieces at `position`, each pushed away from it once.
    void CubeDestroyed(Vector3 position, float explosionForce, float explosionRadius,
                       float explosionUpward, int fragmentNumber);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CubeFragment* TakeFragment();

    std::vector<CubeFragment*> fragments_;
    bool shown_ = true;
    static CubeFragmentPulling* instance_;
};

}  // namespace Vostrel

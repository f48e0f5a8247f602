/*
 * Schedules an effect object's own removal when it starts, preferring the clip's length to the set
 * time.
 */
#include "board/DynamicDestroy.h"

namespace Vostrel {

float DynamicDestroy::LifeSeconds() const {
    if (_AnimationClip) {
        return _AnimationClip->Length;
    }
    return _DestrtoyFloat == 0.0f ? 6.0f : _DestrtoyFloat;
}

void DynamicDestroy::Start() {
    Destroy(this, LifeSeconds());
}

}  // namespace Vostrel

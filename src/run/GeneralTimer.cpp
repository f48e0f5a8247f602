/*
 * Slows the clock while at least one pause reason is held and restores it when the last one goes.
 * The list is a multiset in effect: each add needs its own remove, unless everything is cleared at
 * once.
 */
#include "run/GeneralTimer.h"

#include <algorithm>

#include "platform/GameClock.h"

namespace Vostrel {

namespace {
GeneralTimer* instance = nullptr;
}

GeneralTimer::GeneralTimer(GameClock& clock) : clock_(clock) {
    if (instance == nullptr) {
        instance = this;
    }
}

GeneralTimer::~GeneralTimer() {
    // A copy that never became the instance leaves the registered one alone when it dies.
    if (instance == this) {
        instance = nullptr;
    }
}

GeneralTimer* GeneralTimer::Instance() {
    return instance;
}

void GeneralTimer::TimeScaleAdd(TimeManageE reason) {
    clock_.SetTimeScale(kPausedTimeScale);
    TimeManageEList_.push_back(reason);
}

void GeneralTimer::TimeScaleRemove(TimeManageE reason) {
    // Erases one entry only: with PAUSE held twice, the first removal leaves one and the clock
    // stays at 0.001.
    const auto it = std::find(TimeManageEList_.begin(), TimeManageEList_.end(), reason);
    if (it != TimeManageEList_.end()) {
        TimeManageEList_.erase(it);
    }
    if (TimeManageEList_.empty()) {
        clock_.SetTimeScale(1.0f);
    }
}

void GeneralTimer::AllTimeScaleRemove() {
    TimeManageEList_.clear();
    clock_.SetTimeScale(1.0f);
}

}  // namespace Vostrel

#include "run/GeneralTimer.h"

#include <algorithm>

#include "platform/GameClock.h"

namespace Vostrel {

GeneralTimer::GeneralTimer(GameClock& clock) : clock_(clock) {}

void GeneralTimer::TimeScaleAdd(TimeManageE reason) {
    clock_.SetTimeScale(kPausedTimeScale);
    TimeManageEList_.push_back(reason);
}

void GeneralTimer::TimeScaleRemove(TimeManageE reason) {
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

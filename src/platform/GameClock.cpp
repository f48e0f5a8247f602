/*
 * Turns each frame's real duration into scaled game time and a number of fixed steps due, all in
 * whole nanosecond ticks. AdvanceFrame comes first in a frame; the caller then brackets each step
 * it reported with BeginFixedStep and EndFixedStep. What does not fill a tick or a step is carried
 * to the next frame.
 */
#include "platform/GameClock.h"

#include <cmath>

namespace Vostrel {
namespace {

// 0.1f is 0.1000000015 as a double; it rounds to 100000 microseconds and so to exactly 100000000
// ticks.
std::int64_t MicrosecondTicks(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * 1e6)) * 1000;
}

}  // namespace

template <class Line>
ClockTime<Line> ClockTime<Line>::FromSeconds(float seconds) {
    return ClockTime(MicrosecondTicks(static_cast<double>(seconds)));
}

template <class Line>
ClockTime<Line> ClockTime<Line>::FromSeconds(double seconds) {
    return ClockTime(MicrosecondTicks(seconds));
}

// FromSeconds is defined only in this source file, so both time lines must be instantiated here
// for other files to link.
template class ClockTime<GameTimeLine>;
template class ClockTime<RealTimeLine>;

GameClock::GameClock()
    : fixedStep_(GameTime::FromSeconds(kDefaultFixedDeltaTime)),
      maximumDelta_(GameTime::FromSeconds(kDefaultMaximumDeltaTime)) {}

GameClock& GameClock::Main() {
    static GameClock clock;
    return clock;
}

void GameClock::Reset() {
    timeScale_ = 1.0f;
    realNow_ = {};
    realDelta_ = {};
    gameNow_ = {};
    gameDelta_ = {};
    fixedNow_ = {};
    accumulator_ = {};
    scaledRemainder_ = 0.0;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    fixedStepsDue_ = 0;
    inFixedStep_ = false;
}

void GameClock::SetTimeScale(float scale) {
    // Written as "greater than 0, else 0" so that NaN also ends up as 0.
    timeScale_ = scale > 0.0f ? scale : 0.0f;
}

void GameClock::SetFixedDeltaTime(float seconds) {
    const GameTime step = GameTime::FromSeconds(seconds);
    // A step that rounds to zero ticks is refused, because AdvanceFrame divides by it.
    if (step.Ticks() > 0) {
        fixedDeltaTime_ = seconds;
        fixedStep_ = step;
    }
}

void GameClock::SetMaximumDeltaTime(float seconds) {
    const GameTime cap = GameTime::FromSeconds(seconds);
    if (cap.Ticks() > 0) {
        maximumDelta_ = cap;
    }
}

int GameClock::AdvanceFrame(RealTime realDelta) {
    if (realDelta.Ticks() < 0) {
        realDelta = {};
    }
    ++frameCount_;
    realDelta_ = realDelta;
    realNow_ += realDelta;

    // Scale in double precision and carry what does not make a whole tick to the next frame,
    // so a long pause loses nothing to rounding.
    const double scaled =
        static_cast<double>(realDelta.Ticks()) * static_cast<double>(timeScale_) + scaledRemainder_;
    // 16666667 ticks at scale 0.001 are about 16666.667: 16666 are added now and 0.667 is carried.
    std::int64_t gameTicks = static_cast<std::int64_t>(std::floor(scaled));
    scaledRemainder_ = scaled - static_cast<double>(gameTicks);
    if (gameTicks > maximumDelta_.Ticks()) {
        gameTicks = maximumDelta_.Ticks();
        scaledRemainder_ = 0.0;
    }
    gameDelta_ = GameTime::FromTicks(gameTicks);
    gameNow_ += gameDelta_;
    accumulator_ += gameDelta_;

    // With 0.05 s gathered and a 0.02 s step, 2 steps are due and 0.01 s stays for later.
    fixedStepsDue_ = static_cast<int>(accumulator_.Ticks() / fixedStep_.Ticks());
    accumulator_ = GameTime::FromTicks(accumulator_.Ticks() % fixedStep_.Ticks());
    return fixedStepsDue_;
}

void GameClock::BeginFixedStep() {
    ++fixedStepCount_;
    fixedNow_ += fixedStep_;
    inFixedStep_ = true;
}

void GameClock::EndFixedStep() {
    inFixedStep_ = false;
}

}  // namespace Vostrel

#pragma once

#include <compare>
#include <cstdint>

namespace Vostrel {

// A span or point on one of the clock's two time lines, kept as whole nanoseconds so that a
// long session never drifts. Game time and real time are different types: a routine or tween
// that means one cannot be handed the other by accident.
template <class Line>
class ClockTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

    constexpr ClockTime() = default;
    static constexpr ClockTime FromTicks(std::int64_t ticks) { return ClockTime(ticks); }
    static constexpr ClockTime FromMicroseconds(std::int64_t us) { return ClockTime(us * 1000); }
    static constexpr ClockTime FromMilliseconds(std::int64_t ms) {
        return ClockTime(ms * 1'000'000);
    }
    // Seconds written as the game's single-precision values are taken to the nearest whole
    // microsecond first, so 0.1f means exactly 0.1 s and not 0.100000001 s (a wait of 0.1 s
    // at 0.02 s frames then ends on the fifth frame, as anyone reading the number expects).
    static ClockTime FromSeconds(float seconds);
    static ClockTime FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double Seconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    float SecondsF() const { return static_cast<float>(Seconds()); }

    friend constexpr ClockTime operator+(ClockTime a, ClockTime b) {
        return ClockTime(a.ticks_ + b.ticks_);
    }
    friend constexpr ClockTime operator-(ClockTime a, ClockTime b) {
        return ClockTime(a.ticks_ - b.ticks_);
    }
    constexpr ClockTime& operator+=(ClockTime b) {
        ticks_ += b.ticks_;
        return *this;
    }
    constexpr ClockTime& operator-=(ClockTime b) {
        ticks_ -= b.ticks_;
        return *this;
    }
    friend constexpr auto operator<=>(ClockTime, ClockTime) = default;

private:
    constexpr explicit ClockTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

struct GameTimeLine;
struct RealTimeLine;
// Scaled time: slows with the time scale (a thousandth of normal speed while paused).
using GameTime = ClockTime<GameTimeLine>;
// Unscaled time: what the player's wall clock would show passing, pauses or not.
using RealTime = ClockTime<RealTimeLine>;

// The game's clock: real time, scaled game time, the frame delta and the fixed physics step.
// The front end (or a test, or the bot) advances it once per frame with the frame's real
// duration; a Scene then runs that frame. Nothing in the game reads the operating system's
// clock for timing; it reads this.
//
// Per frame: real time grows by the real delta; game time grows by the real delta times the
// time scale (capped at MaximumDeltaTime so a hitch cannot start a spiral of physics steps);
// the fixed-step accumulator gains the game delta and every whole fixed step (0.02 s of game
// time) in it is due this frame. So at time scale 0.001 a fixed step comes every 20 s of real
// time and a 1 s game-time wait takes 1000 s of real time.
class GameClock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    GameClock();

    // The process-wide clock that the game runs on. Tests may build their own.
    static GameClock& Main();

    // Back to time zero, scale 1, no frames run. Keeps the fixed step and maximum delta.
    void Reset();

    // The global time scale (1 normal speed; the pause stack sets 0.001). Negative is taken as 0.
    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale_; }

    void SetFixedDeltaTime(float seconds);
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    GameTime FixedStep() const { return fixedStep_; }

    // The most game time a single frame may add (hitches are cut to this).
    void SetMaximumDeltaTime(float seconds);
    float MaximumDeltaTime() const { return maximumDelta_.SecondsF(); }

    // Starts the next frame, `realDelta` after the previous one. Returns how many fixed steps
    // are due in this frame (the Scene runs them; see BeginFixedStep).
    int AdvanceFrame(RealTime realDelta);
    int AdvanceFrame(float realDeltaSeconds) {
        return AdvanceFrame(RealTime::FromSeconds(realDeltaSeconds));
    }

    // Game time and real time at the current frame.
    GameTime Now() const { return gameNow_; }
    RealTime RealNow() const { return realNow_; }
    // Game time of the fixed step being run (or last run).
    GameTime FixedNow() const { return fixedNow_; }

    // Seconds as floats, for gameplay values that are floats.
    float Time() const { return gameNow_.SecondsF(); }
    float RealtimeSinceStartup() const { return realNow_.SecondsF(); }
    // The frame's game delta; inside a fixed step, the fixed step.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : gameDelta_.SecondsF(); }
    float UnscaledDeltaTime() const { return realDelta_.SecondsF(); }
    GameTime FrameGameDelta() const { return gameDelta_; }
    RealTime FrameRealDelta() const { return realDelta_; }

    // Frames started so far (the first AdvanceFrame makes it 1).
    std::uint64_t FrameCount() const { return frameCount_; }
    // Fixed steps begun so far.
    std::uint64_t FixedStepCount() const { return fixedStepCount_; }
    int FixedStepsDueThisFrame() const { return fixedStepsDue_; }
    bool InFixedStep() const { return inFixedStep_; }

    // The Scene brackets each due fixed step with these.
    void BeginFixedStep();
    void EndFixedStep();

private:
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    GameTime fixedStep_;
    GameTime maximumDelta_;

    RealTime realNow_;
    RealTime realDelta_;
    GameTime gameNow_;
    GameTime gameDelta_;
    GameTime fixedNow_;
    GameTime accumulator_;
    // The part of a nanosecond of scaled time not yet added to game time, so that scaling
    // never loses time however many frames pass.
    double scaledRemainder_ = 0.0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    int fixedStepsDue_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace Vostrel

#pragma once

#include <cstdint>
#include <optional>

#include "board/CubeLocation.h"
#include "platform/Random.h"
#include "run/RunRecord.h"

namespace Vostrel {

class Cube;
class HeadlessRun;

// A baseline player for seeded runs: digs down mostly, steps aside round a cube that would
// take long to clear while the darkness is far, takes level-up offers it holds least of,
// and goes on at the go-or-stop question unless it is badly hurt. It presses at a human pace
// (0.15 to 0.4 s of game time between presses) and takes its time over choices (real time,
// since the run is paused then). Its own random stream is seeded from the run's seed and never
// touches the game's.
class BotPlayer {
public:
    static constexpr float kMinPressSeconds = 0.15f;
    static constexpr float kMaxPressSeconds = 0.4f;
    static constexpr float kMinThinkSeconds = 0.3f;
    static constexpr float kMaxThinkSeconds = 0.9f;

    explicit BotPlayer(std::uint64_t runSeed);

    // The input to give before the next frame, if any.
    std::optional<RunInput> Decide(HeadlessRun& run);

    // How many presses a cube in the way would take, by the bot's rough reckoning.
    static int PressesFor(const Cube* cube);
    // The same for the combat cast's traps and webs; 0 for other cubes.
    static int CombatPressesFor(const Cube* cube);

private:
    std::optional<RunInput> DecideChoice(HeadlessRun& run);
    std::optional<RunInput> DecideMove(HeadlessRun& run);
    int ChooseOffer(HeadlessRun& run) const;
    // A dungeon event's answer, after a moment's thought.
    std::optional<RunInput> DecideEvent(HeadlessRun& run);
    // While a web or ice holds the character: the press that frees it.
    static std::optional<DIRECT> HeldPress(HeadlessRun& run);

    Random random_;
    double nextPressAt_ = -1.0;  // game seconds
    double thinkUntil_ = -1.0;   // real seconds; < 0 while no choice is pending
    double eventThinkUntil_ = -1.0;
    std::optional<DIRECT> lastSide_;
    int sideSteps_ = 0;
};

// Plays one run with the bot (or the recorded inputs, when `replay` is given) until it ends or
// `maxGameSeconds` pass. Inputs given are appended to `record` when it is given.
RunResult PlayRun(HeadlessRun& run, BotPlayer* bot, const std::vector<RunInput>* replay,
                  std::vector<RunInput>* record, double maxGameSeconds = 3600.0);

}  // namespace Vostrel

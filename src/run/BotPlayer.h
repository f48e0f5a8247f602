#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "board/CubeLocation.h"
#include "platform/Random.h"
#include "run/RunRecord.h"

namespace Vostrel {

class Cube;
class CubePullingUtil;
class Enemy;
class GameClock;
class GameManager;

class GameDataManager;
class HeadlessRun;
class Player;
struct GameScene;
class Mimic;
class Player;
class Trap;

// What the bot reads of a run: the pieces of its scene, its clock, how many frames it has
// played and whether it is over. A headless run gives one, and so does the window's run.
class BotRunView {
public:
    BotRunView(const GameScene& scene, const GameClock& clock, std::uint64_t frames, bool ended)
        : scene_(scene), clock_(clock), frames_(frames), ended_(ended) {}

    const GameScene& Scene() const { return scene_; }
    GameManager* Manager() const;
    Player* Character() const;
    const GameClock& Clock() const { return clock_; }
    double GameSeconds() const;
    double RealSeconds() const;
    std::uint64_t FrameCount() const { return frames_; }
    bool Ended() const { return ended_; }

private:
    const GameScene& scene_;
    const GameClock& clock_;
    std::uint64_t frames_;
    bool ended_;
};

// How the bot plays. `BASELINE` is the player the balance and the golden runs are measured
// with; the others are there to compare against it.
enum class BotPolicy : int {
    // Described at BotPlayer below.
    BASELINE = 0,
    // Always down: no way round anything, no running from a mimic; it frees itself when held.
    STRAIGHT = 1,
    // Goes round whatever a way round saves presses on, darkness or not; runs from a mimic
    // sooner; taps fast while held; walks away from the wheel; takes the heal unless nearly
    // whole; stops at the go-or-stop question below half its hit points.
    CAREFUL = 2,
};

// "baseline", "straight", "careful".
std::string_view BotPolicyName(BotPolicy policy);
std::optional<BotPolicy> ParseBotPolicy(std::string_view name);

// A baseline player for seeded runs: digs down mostly, steps aside round a cube that would
// take long to clear (an enemy with much left on its bar, a trap whose spikes face it) while
// the darkness is far or the saving is large, runs from a mimic it has woken, takes the
// level-up offer worth most to it (RelicValue, less a point a level held), and goes on at the
// go-or-stop question unless it is badly hurt. It presses at a human pace (0.15 to 0.4 s of game
// time between presses, faster when running) and takes its time over choices (real time, since the
// run is paused then). Its own random stream is seeded from the run's seed and never touches the
// game's.
class BotPlayer {
public:
    static constexpr float kMinPressSeconds = 0.15f;
    static constexpr float kMaxPressSeconds = 0.4f;
    static constexpr float kFleePressSeconds = 0.22f;
    // How far along the row the bot looks for a way round a slow cube.
    static constexpr int kDetourReach = 4;
    static constexpr float kMinThinkSeconds = 0.3f;
    static constexpr float kMaxThinkSeconds = 0.9f;

    explicit BotPlayer(std::uint64_t runSeed, BotPolicy policy = BotPolicy::BASELINE);

    BotPolicy Policy() const { return policy_; }

    // Before a run, the bot's use of the game items it owns: every kind it holds is switched
    // on (a boost now beats one saved for later), every kind it lacks is left as it is.
    static void ChooseGameItems(GameDataManager& data);

    // The input to give before the next frame, if any.
    std::optional<RunInput> Decide(HeadlessRun& run);
    std::optional<RunInput> Decide(const BotRunView& run);

    // How many presses a cube in the way would take, by the bot's rough reckoning, for a
    // character striking with `attack` by a press in `move`.
    static int PressesFor(const Cube* cube, int attack, DIRECT move);
    // The strikes an enemy still needs: what its bar shows over the character's attack.
    static int EnemyPressesFor(const Enemy& enemy, int attack);
    // The same for the combat cast's traps and webs; 0 for other cubes.
    static int CombatPressesFor(const Cube* cube, DIRECT move);
    // Whether striking the trap by a press in `move` would hurt, as a player sees it: spikes
    // on the side the press comes from, or thorns that stand up.
    static bool TrapWouldHurt(const Trap& trap, DIRECT move);
    // What a relic is worth to the bot now, about 0 to 12: a fixed worth by design, more for
    // what keeps it alive while it is below half its hit points, nothing for marble relics
    // without a marble.
    static int RelicValue(std::string_view id, Player* player);

    // A way down round the cube below: walk `side` along the row, then down; `presses` counts
    // every press of the walk and of the cell below its end.
    struct Detour {
        DIRECT side;
        int presses;
    };
    // The cheapest such way within kDetourReach cells (only on `only` when given).
    static std::optional<Detour> BestDetour(const CubePullingUtil& board, const CubeLocation& at,
                                            int attack, std::optional<DIRECT> only);
    // A woken mimic within `range` cells of `at`, or null.
    static const Mimic* ChasingMimic(const CubePullingUtil& board, const CubeLocation& at,
                                     int range);
    // The press that keeps away from a chasing mimic: never into it, towards the cheap cell
    // farthest from it, down when that is as good.
    static DIRECT FleeMimic(const CubePullingUtil& board, const CubeLocation& at,
                            const Mimic& mimic, int attack);

private:
    std::optional<RunInput> DecideChoice(const BotRunView& run);
    std::optional<RunInput> DecideMove(const BotRunView& run);
    int ChooseOffer(const BotRunView& run) const;
    // A dungeon event's answer, after a moment's thought.
    std::optional<RunInput> DecideEvent(const BotRunView& run);
    // While a web or ice holds the character: the press that frees it.
    static std::optional<DIRECT> HeldPress(const BotRunView& run);

    // The next press's time: a human pace, faster when `hurry`.
    double NextPressTime(double now, bool hurry);

    BotPolicy policy_;
    Random random_;
    double nextPressAt_ = -1.0;  // game seconds
    double thinkUntil_ = -1.0;   // real seconds; < 0 while no choice is pending
    double eventThinkUntil_ = -1.0;
    std::optional<DIRECT> lastSide_;
    int sideSteps_ = 0;
};

// Plays one run with the bot (or the recorded inputs, when `replay` is given) until it ends or
// `maxGameSeconds` pass, or its frames run `maxStalledSeconds` ahead of its game clock (its end
// is then "stalled": a recording that leaves a choice unanswered, a clock that crawls). Inputs
// given are appended to `record` when it is given.
RunResult PlayRun(HeadlessRun& run, BotPlayer* bot, const std::vector<RunInput>* replay,
                  std::vector<RunInput>* record, double maxGameSeconds = 3600.0,
                  double maxStalledSeconds = 300.0);

}  // namespace Vostrel

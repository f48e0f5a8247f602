#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vostrel {

// One input of a run, as the front end or the bot gives it, and the frame it came before.
struct RunInput {
    enum class Kind : int {
        DOWN = 0,
        LEFT = 1,
        RIGHT = 2,
        CHOOSE = 3,
        GO = 4,
        STOP = 5,
        EVENT = 6
    };

    std::uint64_t frame = 0;
    Kind kind = Kind::DOWN;
    int choice = 0;  // the reel taken, for CHOOSE; the choice of a dungeon event, for EVENT

    friend bool operator==(const RunInput&, const RunInput&) = default;
};

const char* RunInputKindName(RunInput::Kind kind);
bool ParseRunInputKind(std::string_view name, RunInput::Kind& kind);

// What a finished run reports.
struct RunResult {
    std::uint64_t seed = 0;
    int dungeon = 0;
    int floor = 0;
    int presses = 0;
    double gameSeconds = 0.0;
    std::uint64_t frames = 0;
    std::string end;    // "PlayerLifeZero", "timeout" or "stalled"
    std::string cause;  // what brought the life to zero
    int gold = 0;
    int level = 1;
    int hp = 0;
    int maxHp = 0;  // the character's hit points and strike at the end: how strong it grew
    int attack = 0;
    std::vector<std::pair<std::string, int>> relics;  // id and level, in order of first gain

    // One line of JSON, keys in a fixed order.
    std::string ToJsonLine() const;
};

// A recorded run: its seed, dungeon, inputs and the line it ended with.
struct RunRecording {
    static constexpr int kVersion = 1;

    std::uint64_t seed = 0;
    int dungeon = 0;
    std::vector<RunInput> inputs;
    std::string result;  // the run's JSON line

    std::string ToJson() const;
    // "" on success, else one message naming the file and the problem.
    static std::string Parse(std::string_view text, std::string_view fileName, RunRecording& out);
};

}  // namespace Vostrel

#pragma once

#include <cstdint>
#include <optional>

namespace Vostrel {

class GameDataManager;
class IPreferences;
class PreventMultipleSave;
struct BasicData;

// Time spent outside the game, taken off the meta-game's timers at the next start: every
// cooldown runs down by it, the daily periods roll over as often as it covers, and the
// TIMEREWARD stat pays gold for the hours away. Every difference is formed in 64 bits, so no
// stored stamp can overflow it.
namespace OfflineCatchUp {

inline constexpr std::int64_t kDaySeconds = 86400;
// The time reward counts whole hours away, at most ten, and only past the first hour.
inline constexpr std::int64_t kHourSeconds = 3600;
inline constexpr std::int64_t kMaxRewardSeconds = 36000;

// A daily timer `t` after `away` seconds: t - away while that is above 0; otherwise the
// period has ended (at least once), `wrapped` is set and the timer keeps its phase:
// t - (away mod 86400), plus 86400 when that is 0 or less.
int DailyTimerAfter(int t, std::int64_t away, bool& wrapped);
// The time reward's gold for `away` seconds at stat level `level` (0 below an hour away).
int TimeRewardGold(std::int64_t away, int level);

// Takes `away` seconds (nothing when below 1) off the basic data's cooldowns and daily
// periods and off the cloud guard's period (when given). Changes the records only; saves
// nothing.
void Apply(BasicData& data, PreventMultipleSave* guard, std::int64_t away);

// The seconds away from the stored quit stamp to `now` (both whole local seconds since
// 2018-01-01), or none: no stamp, the same moment, a stamp that does not read as a number, or
// one later than now (the clock was moved back), the last two logged.
std::optional<std::int64_t> AwaySeconds(const IPreferences& preferences, std::int64_t now);

// The whole catch-up of a start: reads the stamp, stores `now` in its place, applies the time
// away, pays the time reward and saves the basic data and the cloud guard. Returns the gold
// of the time reward (0 when none).
int Run(GameDataManager& data, PreventMultipleSave* guard, IPreferences& preferences,
        std::int64_t now);

}  // namespace OfflineCatchUp

}  // namespace Vostrel

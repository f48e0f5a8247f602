#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress/GameData.h"

namespace Vostrel {

// The saved records as JSON text. Each record is one object that starts with "SchemaVersion";
// the other keys are the record's field names, and per-enum tables are objects keyed by member
// name ("GameItemSaveDic": {"MAXHP": 0, ...}).
std::string WriteBasicDataJson(const BasicData& data);
std::string WriteStatisticsDataJson(const StatisticsData& data);

struct RecordReadResult {
    bool ok = false;
    std::string error;                 // why the text could not be read, with its JSON path
    std::vector<std::string> repairs;  // one line for every value that was brought into range
    bool newer = false;                // not read because a newer version of the game wrote it
};

// Reads a record written by this or an older layout. A text that is no JSON, has a value of the
// wrong kind or comes from a newer layout is not read (ok false, `out` untouched). Otherwise
// every value out of its range is brought into range, a missing field keeps its new-record
// value, unknown keys and unknown enum members are dropped, and each such repair is listed.
RecordReadResult ReadBasicDataJson(std::string_view text, BasicData& out);
RecordReadResult ReadStatisticsDataJson(std::string_view text, StatisticsData& out);

// The whole saved game as one text (the cloud slot): both records in their own layouts under
//   {"SlotVersion": 1, "BasicData": {...}, "StatisticsData": {...}}
// read with the same reader and repairs as the device's records. A slot that is no JSON, has an
// unknown key or a value of the wrong kind, or comes from a newer layout (of the slot or of
// either record) is not read: ok false, `out` untouched, `error` names `name` and the path.
// The first-run flag of `out` is kept.
inline constexpr int kGameDataSlotVersion = 1;
std::string WriteGameDataJson(const GameData& data);
RecordReadResult ReadGameDataJson(std::string_view text, std::string_view name, GameData& out);

// Brings every value of a record into its range (currencies 0..999999999, level 1..99999,
// timers 0..their period, equipment kind and design 0..3, level at least 1, best floors
// 0..9999, loadout slots naming an owned item or -1, ...) and drops unknown table keys.
// Values in range are never touched. Returns one line per repair.
std::vector<std::string> RepairBasicData(BasicData& data);
std::vector<std::string> RepairStatisticsData(StatisticsData& data);

}  // namespace Vostrel

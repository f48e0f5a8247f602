#pragma once

namespace Vostrel {

// Layouts of the saved records, oldest first. Append only: a new layout gets the next number
// and a one-line comment, the reader learns to lift the previous one to it, and a fixture of
// the previous one goes under tests/fixtures/progress/ so it keeps loading.
enum class SaveSchemaVersion : int {
    Initial = 1,     // BasicData and StatisticsData as flat objects; per-enum tables keyed by name
    RunHistory = 2,  // StatisticsData keeps the newest runs (dungeon, floor, how each ended)
};

inline constexpr SaveSchemaVersion CurrentSaveSchemaVersion = SaveSchemaVersion::RunHistory;

}  // namespace Vostrel

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel {

// One saved-game slot of one player as the local provider keeps it.
struct LocalSavedSlot {
    std::string Name;
    std::int64_t ModifiedUnix = 0;
    std::array<int, 6> Modified{};  // local year, month, day, hour, minute, second
    std::string Data;               // the bytes the game wrote
    friend bool operator==(const LocalSavedSlot&, const LocalSavedSlot&) = default;
};

// One leaderboard of one player, as the local provider keeps it.
struct LocalLeaderboardEntry {
    std::int64_t Best = 0;  // the best score reported
    int Reports = 0;        // how many scores were reported
    friend bool operator==(const LocalLeaderboardEntry&, const LocalLeaderboardEntry&) = default;
};

// Everything the local provider keeps for one player.
struct LocalPlayerRecord {
    std::map<std::string, LocalLeaderboardEntry, std::less<>> Leaderboards;
    std::vector<std::string> Achievements;  // unlocked, in the order they were unlocked

    bool HasAchievement(std::string_view name) const;
    friend bool operator==(const LocalPlayerRecord&, const LocalPlayerRecord&) = default;
};

// The local provider's records on disk, one JSON file a player:
//   <services dir>/players/<player id>.json
//   {"schema": 1, "player": "...", "leaderboards": {"CaveFloor": {"best": 812, "reports": 3}},
//    "achievements": ["BreakThrough1000FCave"]}
// Written with the safe file write (temp file, flush, rename, three previous copies kept), read
// through the strict JSON layer. A file that does not read is kept aside under a new name and
// the newest previous copy that reads is used instead.
class LocalGameServicesStore {
public:
    static constexpr int kSchema = 1;
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
    static constexpr std::size_t kMaxPlayerIdLength = 64;

    explicit LocalGameServicesStore(std::filesystem::path servicesDir);

    // Letters, digits, '-' and '_', 1 to 64 of them: the identifier is also a file name.
    static bool IsValidPlayerId(std::string_view id);

    const std::filesystem::path& Directory() const { return dir_; }
    std::filesystem::path PlayerFile(std::string_view playerId) const;

    struct LoadResult {
        bool ok = false;
        bool recovered = false;  // the file was damaged and a previous copy was read
        LocalPlayerRecord record;
        std::string error;  // why nothing could be read (ok false), or what was recovered
    };
    // A player without a file has an empty record.
    LoadResult Load(std::string_view playerId) const;
    // "" on success, else what failed (the previous file is then still whole).
    std::string Save(std::string_view playerId, const LocalPlayerRecord& record) const;
    // Saved-game slots, one file each beside the players' records:
    //   <services dir>/slots/<player id>/<slot name>.json
    //   {"schema": 1, "name": "MySavedGame", "modified": [2026, 12, 24, 22, 5, 0],
    //    "unix": 1798149900, "data": "<the bytes>"}
    // written and read like the player files (previous copies kept and tried). A slot never
    // written loads as empty (ok, no data).
    static constexpr std::size_t kMaxSlotBytes = 32u * 1024u * 1024u;
    std::filesystem::path SlotFile(std::string_view playerId, std::string_view slot) const;
    struct SlotLoadResult {
        bool ok = false;
        bool exists = false;
        LocalSavedSlot slot;
        std::string error;
    };
    SlotLoadResult LoadSlot(std::string_view playerId, std::string_view slot) const;
    std::string SaveSlot(std::string_view playerId, const LocalSavedSlot& slot) const;
    // The slots of a player that have a file, in name order.
    std::vector<std::string> Slots(std::string_view playerId) const;
    static std::string SlotToJson(const LocalSavedSlot& slot);
    static std::string ParseSlot(std::string_view text, std::string_view fileName,
                                 LocalSavedSlot& out);

    // The players that have a file, in name order.
    std::vector<std::string> Players() const;

    // The file's text, and its reading; Parse returns "" or the first error.
    static std::string ToJson(std::string_view playerId, const LocalPlayerRecord& record);
    static std::string Parse(std::string_view text, std::string_view fileName,
                             LocalPlayerRecord& out);

    // A listing for people: every player with a file, their leaderboards and achievements.
    std::string Describe() const;

private:
    std::filesystem::path dir_;
};

}  // namespace Vostrel

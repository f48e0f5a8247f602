/*
 * Keeps leaderboard records and saved-game slots as JSON files, one for a player's record and one
 * for each slot. Save and SaveSlot turn a value into text and replace the file, keeping previous
 * copies; Load and LoadSlot try the current file and then those copies, and return the first that
 * parses. Loading and saving check identifiers before building a path, since these become file and
 * folder names. The object holds only the base directory, so each call works on the disk as it is
 * at that moment. Save, SaveSlot, Parse and ParseSlot return an empty string for success and the
 * reason otherwise.
 */
#include "shell/services/LocalGameServicesStore.h"

#include <algorithm>
#include <system_error>

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/StrictJson.h"
#include "platform/TextFormat.h"

namespace Vostrel {

namespace {
constexpr const char* kPlayersFolder = "players";
constexpr const char* kSuffix = ".json";
constexpr const char* kSlotsFolder = "slots";
// Shared by the writers, as the number of copies to keep, and by the loaders, as the last copy to
// try. With separate numbers a load could overlook a copy that a save had kept.
constexpr int kKeptCopies = 3;
}  // namespace

bool LocalPlayerRecord::HasAchievement(std::string_view name) const {
    // A linear search, because Achievements is a vector that keeps the order of unlocking and so
    // cannot be searched as sorted.
    return std::find(Achievements.begin(), Achievements.end(), name) != Achievements.end();
}

LocalGameServicesStore::LocalGameServicesStore(std::filesystem::path servicesDir)
    : dir_(std::move(servicesDir)) {}

// The ranges are spelled out so that the answer does not depend on the locale. Dots and separators
// are refused, so an identifier such as "../x" cannot lead out of the services directory. Slot
// names go through the same check.
bool LocalGameServicesStore::IsValidPlayerId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPlayerIdLength) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

std::filesystem::path LocalGameServicesStore::PlayerFile(std::string_view playerId) const {
    // Does no check of its own, so callers pass an identifier that IsValidPlayerId accepts:
    // "local-player" gives players/local-player.json under the services directory.
    return dir_ / kPlayersFolder / (std::string(playerId) + kSuffix);
}

// Returns an empty string on failure. A successful result ends in a newline and so is not empty,
// which lets Save tell the two apart.
std::string LocalGameServicesStore::ToJson(std::string_view playerId,
                                           const LocalPlayerRecord& record) {
    JsonWriter w;
    w.BeginObject();
    w.Key("schema").Int(kSchema);
    w.Key("player").String(playerId);
    w.Key("leaderboards").BeginObject();
    // The map is sorted by name, so equal records give the same text whatever order the scores
    // came in.
    for (const auto& [name, entry] : record.Leaderboards) {
        w.Key(name).BeginObject();
        w.Key("best").Int(entry.Best);
        w.Key("reports").Int(entry.Reports);
        w.EndObject();
    }
    w.EndObject();
    w.Key("achievements").BeginArray();
    for (const std::string& name : record.Achievements) {
        w.String(name);
    }
    w.EndArray();
    w.EndObject();
    JsonWriteResult result = w.Finish();
    if (!result.ok) {
        Log::Error("Game services record could not be written as JSON: " + result.error);
        return {};
    }
    return result.text + "\n";
}

// Builds the record in a local variable and moves it to out only when every check has passed, so a
// failed read leaves the caller's record untouched.
std::string LocalGameServicesStore::Parse(std::string_view text, std::string_view fileName,
                                          LocalPlayerRecord& out) {
    JsonLimits limits;
    limits.maxBytes = kMaxFileBytes;
    // The format nests three levels deep: the root, the leaderboards object and one entry in it.
    limits.maxDepth = 8;
    JsonDocument doc = JsonDocument::Parse(text, fileName, limits);
    if (!doc.Parsed()) {
        return doc.FirstError();
    }
    LocalPlayerRecord record;
    const JsonValue root = doc.Root();
    // A member not listed here makes the file fail to read. A field added to ToJson must be added
    // here too, or Load will reject the files Save has just written.
    root.AllowOnly({"schema", "player", "leaderboards", "achievements"});
    // Lowest and highest are both kSchema, so just that number passes. Slots use the same
    // constant: raising it makes existing records and existing slots unreadable unless older
    // numbers are accepted as well.
    root.Required<int>("schema", kSchema, kSchema);
    const std::string player = root.Required<std::string>("player");
    // Runs only while the reads above have succeeded, so that player holds a value that came from
    // the file.
    if (doc.Ok() && !IsValidPlayerId(player)) {
        root.Member("player").Fail("not a player identifier");
    }
    for (const auto& [name, entry] : root.Object("leaderboards").Members()) {
        entry.AllowOnly({"best", "reports"});
        LocalLeaderboardEntry value;
        value.Best = entry.Required<std::int64_t>("best");
        // The upper bound is the largest 32-bit int, as Reports is an int; a negative count is
        // refused.
        value.Reports = entry.Required<int>("reports", 0, 2147483647);
        record.Leaderboards.emplace(name, value);
    }
    const JsonValue achievements = root.Array("achievements");
    for (const JsonValue& item : achievements.Items()) {
        std::string name = item.As<std::string>();
        if (record.HasAchievement(name)) {
            item.Fail("achievement listed twice");
        }
        record.Achievements.push_back(std::move(name));
    }
    // Failures in the members above do not stop the reading; they collect in the document and are
    // looked at once here, before out is touched.
    if (!doc.Ok()) {
        return doc.FirstError();
    }
    out = std::move(record);
    return {};
}

LocalGameServicesStore::LoadResult LocalGameServicesStore::Load(std::string_view playerId) const {
    LoadResult result;
    if (!IsValidPlayerId(playerId)) {
        result.error = "\"" + std::string(playerId) + "\" is not a player identifier";
        return result;
    }
    const std::filesystem::path file = PlayerFile(playerId);
    std::vector<std::string> problems;
    // Copy 0 is the current file, 1 to 3 the previous ones. If the current file is damaged, copy 1
    // is missing and copy 2 parses, the loop renames the current file, passes over copy 1 and
    // returns copy 2 with recovered set.
    for (int copy = 0; copy <= kKeptCopies; ++copy) {
        const std::filesystem::path path = copy == 0 ? file : SafeFile::CopyPath(file, copy);
        SafeFile::ReadResult read = SafeFile::ReadAll(path, kMaxFileBytes);
        if (read.status == SafeFile::ReadResult::Status::Missing) {
            // A missing current file means a new player only if copy 1 is missing too. If copy 1
            // exists, the record was there before, and answering with an empty one would hide the
            // player's scores.
            if (copy == 0 && !SafeFile::Exists(SafeFile::CopyPath(file, 1))) {
                // A player who has never reported anything.
                result.ok = true;
                return result;
            }
            continue;
        }
        std::string problem;
        if (read.status == SafeFile::ReadResult::Status::Ok) {
            LocalPlayerRecord record;
            problem = Parse(read.bytes, path.string(), record);
            if (problem.empty()) {
                result.ok = true;
                result.record = std::move(record);
                // Also true when the current file was missing rather than damaged; error is then
                // empty unless another copy failed to read.
                result.recovered = copy > 0;
                break;
            }
        } else {
            problem = path.string() + ": " + read.error;
        }
        problems.push_back(problem);
        // Keep what does not read, so the next write cannot rotate it over a good copy.
        SafeFile::MoveAsideResult moved = SafeFile::MoveAside(path);
        if (moved.ok) {
            problems.back() += " (kept as " + moved.newPath.filename().string() + ")";
        }
    }
    // Joined on success as well: with ok and recovered set, error tells which files were passed
    // over and why.
    for (const std::string& problem : problems) {
        if (!result.error.empty()) {
            result.error += "; ";
        }
        result.error += problem;
    }
    // Reached when every read reported a missing file although copy 1 was seen to exist a moment
    // before. It keeps a failed load from coming back without a reason.
    if (!result.ok && result.error.empty()) {
        result.error = file.string() + ": no readable copy";
    }
    return result;
}

std::string LocalGameServicesStore::Save(std::string_view playerId,
                                         const LocalPlayerRecord& record) const {
    if (!IsValidPlayerId(playerId)) {
        return "\"" + std::string(playerId) + "\" is not a player identifier";
    }
    const std::filesystem::path file = PlayerFile(playerId);
    if (std::string error = SafeFile::EnsureDirectory(file.parent_path(), "the services directory");
        !error.empty()) {
        return error;
    }
    const std::string text = ToJson(playerId, record);
    // Stops before ReplaceFile, so a record that cannot be written as JSON leaves the current file
    // and its copies as they were.
    if (text.empty()) {
        return "the record could not be written as JSON";
    }
    SafeFile::WriteOptions options;
    options.keepCopies = kKeptCopies;
    return SafeFile::ReplaceFile(file, text, options);
}

std::filesystem::path LocalGameServicesStore::SlotFile(std::string_view playerId,
                                                       std::string_view slot) const {
    return dir_ / kSlotsFolder / std::string(playerId) / (std::string(slot) + kSuffix);
}

std::string LocalGameServicesStore::SlotToJson(const LocalSavedSlot& slot) {
    JsonWriter w;
    w.BeginObject();
    w.Key("schema").Int(kSchema);
    w.Key("name").String(slot.Name);
    w.Key("modified").BeginArray();
    // Six numbers in the order year, month, day, hour, minute, second; ParseSlot checks each
    // against the range at the same position.
    for (const int part : slot.Modified) {
        w.Int(part);
    }
    w.EndArray();
    w.Key("unix").Int(slot.ModifiedUnix);
    w.Key("data").String(slot.Data);
    w.EndObject();
    JsonWriteResult result = w.Finish();
    if (!result.ok) {
        Log::Error("Saved-game slot could not be written as JSON: " + result.error);
        return {};
    }
    return result.text + "\n";
}

std::string LocalGameServicesStore::ParseSlot(std::string_view text, std::string_view fileName,
                                              LocalSavedSlot& out) {
    JsonLimits limits;
    // The limit applies to the whole JSON text, with its escapes and other members, so the room
    // for Data is somewhat less than 32 MiB.
    limits.maxBytes = kMaxSlotBytes;
    limits.maxDepth = 4;
    JsonDocument doc = JsonDocument::Parse(text, fileName, limits);
    if (!doc.Parsed()) {
        return doc.FirstError();
    }
    LocalSavedSlot slot;
    const JsonValue root = doc.Root();
    root.AllowOnly({"schema", "name", "modified", "unix", "data"});
    root.Required<int>("schema", kSchema, kSchema);
    slot.Name = root.Required<std::string>("name");
    if (doc.Ok() && !IsValidPlayerId(slot.Name)) {
        root.Member("name").Fail("not a slot name");
    }
    const JsonValue modified = root.Array("modified");
    // The size is checked first because the loop indexes six items without looking at the length.
    if (modified.ExpectSize(6)) {
        // Month and day may be 0, so a slot whose Modified was never set, all zeros, can be read
        // back. Seconds go up to 60, which allows for a leap second.
        static constexpr std::array<std::pair<int, int>, 6> kRanges{
            {{0, 9999}, {0, 12}, {0, 31}, {0, 23}, {0, 59}, {0, 60}}};
        for (std::size_t i = 0; i < 6; ++i) {
            slot.Modified[i] = modified.At(i).As<int>(kRanges[i].first, kRanges[i].second);
        }
    }
    slot.ModifiedUnix = root.Required<std::int64_t>("unix");
    slot.Data = root.Required<std::string>("data");
    if (!doc.Ok()) {
        return doc.FirstError();
    }
    out = std::move(slot);
    return {};
}

LocalGameServicesStore::SlotLoadResult LocalGameServicesStore::LoadSlot(
    std::string_view playerId, std::string_view slot) const {
    SlotLoadResult result;
    if (!IsValidPlayerId(playerId) || !IsValidPlayerId(slot)) {
        result.error = "\"" + std::string(slot) + "\" is not a slot of a player";
        return result;
    }
    const std::filesystem::path file = SlotFile(playerId, slot);
    for (int copy = 0; copy <= kKeptCopies; ++copy) {
        const std::filesystem::path path = copy == 0 ? file : SafeFile::CopyPath(file, copy);
        SafeFile::ReadResult read = SafeFile::ReadAll(path, kMaxSlotBytes);
        if (read.status == SafeFile::ReadResult::Status::Missing) {
            // A slot never written is a success with exists false, so callers must look at exists
            // to tell it from a slot written with empty data.
            if (copy == 0 && !SafeFile::Exists(SafeFile::CopyPath(file, 1))) {
                result.ok = true;
                result.slot.Name = std::string(slot);
                return result;
            }
            continue;
        }
        // ParseSlot fills result.slot only on success, so a damaged copy leaves nothing behind in
        // it for the next attempt.
        std::string problem = read.status == SafeFile::ReadResult::Status::Ok
                                  ? ParseSlot(read.bytes, path.string(), result.slot)
                                  : path.string() + ": " + read.error;
        if (problem.empty()) {
            if (copy > 0) {
                Log::Warning("Game services: slot " + std::string(slot) +
                             " read from a previous copy");
            }
            result.ok = true;
            result.exists = true;
            return result;
        }
        result.error += (result.error.empty() ? "" : "; ") + problem;
    }
    if (result.error.empty()) {
        result.error = file.string() + ": no readable copy";
    }
    return result;
}

std::string LocalGameServicesStore::SaveSlot(std::string_view playerId,
                                             const LocalSavedSlot& slot) const {
    if (!IsValidPlayerId(playerId) || !IsValidPlayerId(slot.Name)) {
        return "\"" + slot.Name + "\" is not a slot of a player";
    }
    const std::filesystem::path file = SlotFile(playerId, slot.Name);
    if (std::string error = SafeFile::EnsureDirectory(file.parent_path(), "the slots directory");
        !error.empty()) {
        return error;
    }
    const std::string text = SlotToJson(slot);
    if (text.empty()) {
        return "the slot could not be written as JSON";
    }
    SafeFile::WriteOptions options;
    options.keepCopies = kKeptCopies;
    return SafeFile::ReplaceFile(file, text, options);
}

std::vector<std::string> LocalGameServicesStore::Slots(std::string_view playerId) const {
    std::vector<std::string> slots;
    if (!IsValidPlayerId(playerId)) {
        return slots;
    }
    std::error_code error;
    const std::filesystem::path folder = dir_ / kSlotsFolder / std::string(playerId);
    // The error_code overloads do not throw. A player without a folder gives an empty list, and an
    // error partway ends the listing with the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        // The stem must itself be a valid name: "a.b.json" has the stem "a.b" and is skipped, as
        // LoadSlot would refuse it.
        if (path.extension() == kSuffix && IsValidPlayerId(path.stem().string())) {
            slots.push_back(path.stem().string());
        }
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

std::vector<std::string> LocalGameServicesStore::Players() const {
    std::vector<std::string> players;
    std::error_code error;
    const std::filesystem::path folder = dir_ / kPlayersFolder;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == kSuffix && IsValidPlayerId(path.stem().string())) {
            players.push_back(path.stem().string());
        }
    }
    // Directory iteration has no set order; sorting keeps the listing the same from one call to
    // the next.
    std::sort(players.begin(), players.end());
    return players;
}

std::string LocalGameServicesStore::Describe() const {
    std::string out = "game services in " + dir_.string() + "\n";
    const std::vector<std::string> players = Players();
    if (players.empty()) {
        out += "  no player has signed in yet\n";
    }
    for (const std::string& player : players) {
        out += "player " + player + "\n";
        // Load renames files that do not read, so making this listing can change the directory. An
        // unreadable player is reported and the rest are still listed.
        const LoadResult loaded = Load(player);
        if (!loaded.ok) {
            out += "  unreadable: " + loaded.error + "\n";
            continue;
        }
        out += "  leaderboards:\n";
        if (loaded.record.Leaderboards.empty()) {
            out += "    none reported\n";
        }
        for (const auto& [name, entry] : loaded.record.Leaderboards) {
            out += Util::Format("    {0}: best {1}, {2} reports\n", name,
                                Util::GroupThousands(entry.Best), entry.Reports);
        }
        out += "  achievements:\n";
        if (loaded.record.Achievements.empty()) {
            out += "    none unlocked\n";
        }
        for (const std::string& name : loaded.record.Achievements) {
            out += "    " + name + "\n";
        }
    }
    return out;
}

}  // namespace Vostrel

#pragma once

#include <string>
#include <string_view>

namespace Vostrel {

// How a load went. The caller decides what to tell the player; nothing here is silent about
// damage: a damaged record is kept aside under a new name and never overwritten.
enum class SaveLoadStatus {
    Loaded,                 // the record read and its checksum matched
    Missing,                // no record under this key (a fresh install)
    RecoveredFromPrevious,  // the record was damaged; it was kept aside and a previous copy read
    Unreadable,  // the record and every previous copy were damaged (all kept aside), or newer
};

struct SaveLoadResult {
    SaveLoadStatus status = SaveLoadStatus::Missing;
    std::string body;    // the record's text when status is Loaded or RecoveredFromPrevious
    std::string detail;  // what was wrong and where the damaged file was kept, for the log
    // Unreadable because a newer version of the game wrote it: nothing was kept aside and no
    // previous copy was tried; `body` holds the file as it is, to keep should it be replaced.
    bool newerFormat = false;
};

struct SaveWriteResult {
    bool ok = false;
    std::string error;  // why the write failed; the previous record is then still whole
};

// The key-based save library: one record a key ("BasicData", "StatisticsData").
class ISaveLibrary {
public:
    virtual ~ISaveLibrary() = default;

    virtual SaveWriteResult Save(std::string_view key, std::string_view body) = 0;
    virtual SaveLoadResult Load(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace Vostrel

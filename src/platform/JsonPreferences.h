#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/DirectoryLock.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/SaveLibrary.h"

namespace Vostrel {

// The preferences store on disk: one JSON file, "<dir>/preferences.json", with the previous
// version kept as "preferences.json.1":
//   { "version": 1, "ints": {"TUTORIAL": 1}, "floats": {}, "strings": {"BGMONOFF": "ON"} }
// Settings change rarely, so every change is written at once (atomically, as the save
// library writes); setting a key to the value it already has writes nothing, and neither does
// loading or closing without changes.
//
// A file that does not read is kept aside as "preferences.json.damaged-<time>" and the
// previous version is tried; LoadStatus() tells which happened. When the file is there but
// cannot be used and cannot be shown to be damaged (unreadable for permissions, written by a
// newer version of the game), it is left alone and nothing is written over it: the store
// then works in memory only for this session.
class JsonPreferences final : public IPreferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";
    static constexpr int kVersion = 1;

    struct OpenResult {
        std::unique_ptr<JsonPreferences> preferences;  // null when the directory is unusable
        std::string error;
    };
    // Creates the directory when missing, locks it (".preferences.lock") and loads the file.
    static OpenResult Open(const std::filesystem::path& dir);

    ~JsonPreferences() override;  // writes a change that an earlier write failed to store

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    // Non-finite values cannot be stored in JSON; they are refused with a log line.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;

    // How the file read when the store was opened (Loaded, Missing for a first start,
    // RecoveredFromPrevious, Unreadable) and what was wrong.
    SaveLoadStatus LoadStatus() const { return loadStatus_; }
    const std::string& LoadDetail() const { return loadDetail_; }
    bool Writable() const { return writable_; }
    std::filesystem::path FilePath() const { return dir_ / std::string(kFileName); }

    // The file's text form, for tests and tools.
    static std::string Serialize(const PreferenceMap& values);
    struct Parsed {
        bool ok = false;
        bool newerVersion = false;
        PreferenceMap values;
        std::string problem;  // the first error, with file name and JSON path
    };
    static Parsed Parse(std::string_view text, std::string_view fileName);

private:
    JsonPreferences(std::filesystem::path dir, std::unique_ptr<DirectoryLock> lock)
        : dir_(std::move(dir)), lock_(std::move(lock)) {}
    void Load();
    void Changed();
    bool Write();

    std::filesystem::path dir_;
    std::unique_ptr<DirectoryLock> lock_;
    MemoryPreferences values_;
    SaveLoadStatus loadStatus_ = SaveLoadStatus::Missing;
    std::string loadDetail_;
    bool writable_ = true;
    bool dirty_ = false;
    bool reportedReadOnly_ = false;
};

}  // namespace Vostrel

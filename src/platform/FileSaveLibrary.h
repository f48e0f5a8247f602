#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/DirectoryLock.h"
#include "platform/SafeFile.h"
#include "platform/SaveLibrary.h"

namespace Vostrel {

// The save library on disk: one file a key in the data directory, "<key>.json", with the
// three previous copies "<key>.json.1" (newest) to ".3" beside it.
//
// Each file starts with one header line that does not depend on what the body holds:
//   cubedive-save 1 crc32 <8 lowercase hex digits> <body length in bytes>\n<body>
// so a truncated or damaged file is detected rather than half-read. Writes are atomic (see
// SafeFile::ReplaceFile). Loading never writes, apart from moving a damaged file aside under a
// new name, and then falls back to the previous copies in turn.
//
// Opening takes an exclusive lock on the directory ("<dir>/.lock"): a second process, or a
// second library on the same directory, is refused.
class FileSaveLibrary final : public ISaveLibrary {
public:
    static constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
    static constexpr int kKeptCopies = 3;

    struct OpenResult {
        std::unique_ptr<FileSaveLibrary> library;  // null when the directory cannot be used
        std::string error;
    };
    // Creates the directory when missing, takes its lock and removes temp files that an
    // interrupted write left behind.
    static OpenResult Open(const std::filesystem::path& dir);

    SaveWriteResult Save(std::string_view key, std::string_view body) override;
    SaveLoadResult Load(std::string_view key) override;
    // True when the record or any previous copy exists (loading would find something).
    bool HasKey(std::string_view key) const override;
    // Removes the record and its previous copies (damaged files kept aside stay). True when
    // nothing of the key is left afterwards.
    bool DeleteKey(std::string_view key) override;

    const std::filesystem::path& Directory() const { return dir_; }
    std::filesystem::path RecordPath(std::string_view key) const;

    // The file format, for tools and tests.
    static std::string Encode(std::string_view body);
    struct Decoded {
        bool ok = false;
        bool newerFormat = false;  // a later version of the game wrote it: not damage
        std::string body;
        std::string problem;
    };
    static Decoded Decode(std::string_view fileBytes);

    // Lets a test stop a save at one of its stages, as if the process had died there.
    void SetStageHookForTesting(std::function<bool(SafeFile::WriteStage)> hook) {
        stageHook_ = std::move(hook);
    }

private:
    FileSaveLibrary(std::filesystem::path dir, std::unique_ptr<DirectoryLock> lock)
        : dir_(std::move(dir)), lock_(std::move(lock)) {}

    std::filesystem::path dir_;
    std::unique_ptr<DirectoryLock> lock_;
    std::function<bool(SafeFile::WriteStage)> stageHook_;
};

}  // namespace Vostrel

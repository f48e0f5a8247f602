#pragma once

// File operations that never leave a half-written record: the save library and the
// preferences store both go through here. POSIX only (fsync, link, rename).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vostrel::SafeFile {

struct ReadResult {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::string bytes;
    std::string error;   // for TooLarge and Failed, naming the path
    std::string reason;  // the same without the path ("cannot read the file (...)")
};

// Reads a whole regular file; refuses anything else (a directory, a device, a FIFO) and files
// larger than `maxBytes`.
ReadResult ReadAll(const std::filesystem::path& path, std::size_t maxBytes);

// The cap on one file of outside data that is not a save: content records, the localization
// table, sprite sheets, recordings.
inline constexpr std::size_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// Reads outside data through ReadAll. "" on success with the bytes in `text`, else one message
// "<displayName>: <what was wrong>".
std::string ReadDataFile(const std::filesystem::path& path, std::string_view displayName,
                         std::string& text, std::size_t maxBytes = kMaxDataFileBytes);

// The moments of ReplaceFile at which a test can stop it as if the process had died there.
enum class WriteStage {
    TempSynced,     // the new contents are in the temp file and flushed
    CopiesRotated,  // the previous copies moved down one place, the record itself untouched
    Replaced,       // the temp file renamed over the record, the directory not yet flushed
};
const char* WriteStageName(WriteStage stage);

struct WriteOptions {
    int keepCopies = 3;  // previous copies kept as <path>.1 (newest) .. <path>.<keepCopies>
    // Called at each stage; returning false stops there and leaves the files as they are.
    std::function<bool(WriteStage)> stageHook;
};

// Replaces `path` with `bytes`: temp file in the same directory, write, fsync, rotate the
// previous copies, rename over the record, fsync the directory. At every moment the record is
// either the old or the new contents, whole. Returns "" on success, else what failed (the old
// record is then still in place).
std::string ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                        const WriteOptions& options = {});

std::filesystem::path CopyPath(const std::filesystem::path& path, int n);  // <path>.<n>
// <path>.tmp; created with O_EXCL | O_NOFOLLOW, so a link planted there is never written through.
std::filesystem::path TempPath(const std::filesystem::path& path);

struct MoveAsideResult {
    bool ok = false;
    std::filesystem::path newPath;
    std::string error;
};

// Keeps a damaged file under "<name>.damaged-<UTC time>" (with "-2", "-3", ... when that is
// taken). Never replaces an existing file.
MoveAsideResult MoveAside(const std::filesystem::path& path);

// fsync of a directory, so that renames in it survive a power cut. "" on success.
std::string SyncDirectory(const std::filesystem::path& dir);

// Called after every SyncDirectory that succeeded, so after every finished ReplaceFile. Where
// the disk is only a copy of the real store (the browser's file system, kept in IndexedDB) the
// front end passes the change on from here. One hook for the program; empty for none.
void SetAfterSync(std::function<void()> hook);

// Creates `dir` and its parents when missing; "" on success, else a sentence naming `what`
// ("the data directory") and the path.
std::string EnsureDirectory(const std::filesystem::path& dir, std::string_view what);

bool Exists(const std::filesystem::path& path);
std::string ErrorText(int error);  // strerror, thread-safe

// What a walk over a file and its copies found, as one line: the notes joined by "; ".
std::string JoinNotes(const std::vector<std::string>& notes);

}  // namespace Vostrel::SafeFile

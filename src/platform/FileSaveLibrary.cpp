/*
 * Stores each record as a file of its own: one header line with format, checksum and length, then
 * the body. Open must come first; it locks the directory, clears unfinished writes and hands the
 * lock to the object it returns. Save encodes a body and replaces the record while older copies
 * are kept; Load tries the record, then those copies, until one decodes, and moves damaged files
 * aside. Public calls that take a key check it before RecordPath makes a file name of it. Failures
 * are returned as text, a status or false.
 */
#include "platform/FileSaveLibrary.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <vector>

#include "platform/Crc32.h"
#include "platform/SafeFile.h"
#include "platform/SaveKey.h"

namespace Vostrel {
namespace {

constexpr std::string_view kMagic = "cubedive-save";
// Decode takes any other positive number for a newer format, which holds while this is 1, the
// lowest one.
constexpr std::string_view kFormat = "1";
constexpr std::string_view kChecksumName = "crc32";
// Bounds the search for the end of the header, and is added to the body limit when Load reads a
// file.
constexpr std::size_t kMaxHeaderBytes = 128;
constexpr std::string_view kRecordSuffix = ".json";

// Empty parts are kept, so a doubled space adds a field and makes Decode refuse the header: "a  b"
// gives "a", "" and "b". The parts are views into the given line and must not outlive it.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The length limit keeps a later conversion in range, and an empty field does not count as a
// number.
bool AllDigits(std::string_view s, std::size_t maxLength) {
    if (s.empty() || s.size() > maxLength) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FileSaveLibrary::Encode(std::string_view body) {
    // Room enough: the fixed part takes 31 characters, a 64-bit length at most 20, then the
    // newline and the terminator.
    char header[96];
    // For the body "123456789" this writes "cubedive-save 1 crc32 cbf43926 9". The checksum is
    // padded to eight lower-case digits because Decode accepts no other form.
    int n = std::snprintf(header, sizeof header, "%.*s %.*s %.*s %08x %zu\n",
                          static_cast<int>(kMagic.size()), kMagic.data(),
                          static_cast<int>(kFormat.size()), kFormat.data(),
                          static_cast<int>(kChecksumName.size()), kChecksumName.data(),
                          static_cast<unsigned>(Crc32(body)), body.size());
    std::string out(header, static_cast<std::size_t>(n));
    out.append(body);
    return out;
}

// Checks run from the outside in: header line, magic, format, remaining fields, length, checksum.
// The format comes before the field count, so a newer version may lay out the rest of its header
// differently and still be recognised.
FileSaveLibrary::Decoded FileSaveLibrary::Decode(std::string_view bytes) {
    Decoded d;
    std::size_t eol = bytes.substr(0, kMaxHeaderBytes).find('\n');
    if (eol == std::string_view::npos) {
        d.problem = bytes.empty() ? "the file is empty" : "the file has no save header";
        return d;
    }
    std::vector<std::string_view> f = SplitSpaces(bytes.substr(0, eol));
    if (f.empty() || f[0] != kMagic) {
        d.problem = "the file has no save header";
        return d;
    }
    // Only a well-formed number above ours was written by a newer version of the game; any
    // other change to the field ("0", "01", "1x") is damage like any other.
    if (f.size() >= 2 && f[1] != kFormat && AllDigits(f[1], 9) && f[1][0] != '0') {
        d.newerFormat = true;
        d.problem = "the file is in save format " + std::string(f[1]) +
                    ", newer than this version of the game reads";
        return d;
    }
    std::uint32_t crc = 0;
    std::size_t length = 0;
    // Deliberately strict: exactly five fields as Encode writes them, with no upper-case hex and
    // no sign.
    bool headerOk = f.size() == 5 && f[1] == kFormat && f[2] == kChecksumName && f[3].size() == 8 &&
                    AllDigits(f[4], 12);
    if (headerOk) {
        for (char c : f[3]) {
            bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            headerOk = headerOk && hex;
        }
    }
    if (headerOk) {
        // from_chars stops at the first character it cannot use and still reports success, so
        // "12x" would read as 12; the character checks above rule that out.
        headerOk =
            std::from_chars(f[3].data(), f[3].data() + 8, crc, 16).ec == std::errc() &&
            std::from_chars(f[4].data(), f[4].data() + f[4].size(), length).ec == std::errc();
    }
    if (!headerOk) {
        d.problem = "the save header is damaged";
        return d;
    }
    std::string_view body = bytes.substr(eol + 1);
    // Compared before the checksum so that a cut-off file is reported with its numbers, such as 9
    // bytes promised and 4 following.
    if (body.size() != length) {
        d.problem = "the header promises " + std::to_string(length) + " bytes but " +
                    std::to_string(body.size()) + " follow";
        return d;
    }
    if (Crc32(body) != crc) {
        d.problem = "the checksum does not match the contents";
        return d;
    }
    d.ok = true;
    d.body = std::string(body);
    return d;
}

FileSaveLibrary::OpenResult FileSaveLibrary::Open(const std::filesystem::path& dirIn) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(dirIn, ec);
    if (ec) {
        return {nullptr, "cannot use the data directory " + dirIn.string() + ": " + ec.message()};
    }
    // The directory has to exist before a lock file can be opened inside it.
    std::string problem = SafeFile::EnsureDirectory(dir, "the data directory");
    if (!problem.empty()) {
        return {nullptr, problem};
    }
    DirectoryLock::Result locked = DirectoryLock::Acquire(dir, ".lock");
    if (!locked.lock) {
        return {nullptr, locked.error};
    }
    // We hold the lock, so a temp file is the remains of a write that never finished (the
    // record it was meant to replace is still whole).
    constexpr std::string_view kTemp = ".json.tmp";
    // An error while listing ends the clean-up without failing Open; the remaining temp files
    // stay.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Only names whose front part is a valid key are removed: for "slot.json.tmp" that part is
        // "slot". Other files ending the same way are left alone.
        if (name.size() > kTemp.size() && name.ends_with(kTemp) &&
            SaveKeyProblem(std::string_view(name).substr(0, name.size() - kTemp.size())).empty()) {
            ::unlink(it->path().c_str());
        }
    }
    return {std::unique_ptr<FileSaveLibrary>(new FileSaveLibrary(dir, std::move(locked.lock))), {}};
}

// Expects a key that has passed SaveKeyProblem. The suffix is appended, not swapped in as an
// extension, so "a.b" becomes "a.b.json".
std::filesystem::path FileSaveLibrary::RecordPath(std::string_view key) const {
    std::string name(key);
    name += kRecordSuffix;
    return dir_ / name;
}

SaveWriteResult FileSaveLibrary::Save(std::string_view key, std::string_view body) {
    std::string problem = SaveKeyProblem(key);
    if (!problem.empty()) {
        return {false, problem};
    }
    // The limit is on the body alone. Load allows kMaxHeaderBytes on top, so a record of exactly
    // the limit can be read back.
    if (body.size() > kMaxBodyBytes) {
        return {false, "the record \"" + std::string(key) + "\" is " + std::to_string(body.size()) +
                           " bytes, more than the limit of " + std::to_string(kMaxBodyBytes)};
    }
    SafeFile::WriteOptions options;
    // Load, HasKey and DeleteKey go through the same number of copies, so they must share this
    // constant.
    options.keepCopies = kKeptCopies;
    options.stageHook = stageHook_;
    std::string error = SafeFile::ReplaceFile(RecordPath(key), Encode(body), options);
    return {error.empty(), error};
}

SaveLoadResult FileSaveLibrary::Load(std::string_view key) {
    SaveLoadResult result;
    std::string problem = SaveKeyProblem(key);
    if (!problem.empty()) {
        result.status = SaveLoadStatus::Unreadable;
        result.detail = problem;
        return result;
    }
    const std::filesystem::path record = RecordPath(key);
    std::vector<std::string> notes;
    bool anyFound = false;
    // Copy 0 is the record itself; higher numbers are older copies, so the newest readable state
    // wins.
    for (int copy = 0; copy <= kKeptCopies; ++copy) {
        std::filesystem::path path = copy == 0 ? record : SafeFile::CopyPath(record, copy);
        std::string name = path.filename().string();
        SafeFile::ReadResult read = SafeFile::ReadAll(path, kMaxBodyBytes + kMaxHeaderBytes);
        if (read.status == SafeFile::ReadResult::Status::Missing) {
            // A missing older copy is normal for a record saved only a few times, so it gets no
            // note.
            if (copy == 0) {
                notes.push_back(name + " is missing");
            }
            continue;
        }
        // Set even when the read fails, so that a file which exists but cannot be read is not
        // reported as Missing.
        anyFound = true;
        if (read.status == SafeFile::ReadResult::Status::Failed) {
            // Not known to be damaged (permissions, a disk error): leave it where it is.
            notes.push_back(read.error);
            continue;
        }
        Decoded decoded;
        // Handled as damage: nothing is decoded and the file is moved aside below.
        if (read.status == SafeFile::ReadResult::Status::TooLarge) {
            decoded.problem = "the file is too large";
        } else {
            decoded = Decode(read.bytes);
        }
        if (decoded.ok) {
            result.status =
                copy == 0 ? SaveLoadStatus::Loaded : SaveLoadStatus::RecoveredFromPrevious;
            result.body = std::move(decoded.body);
            // The record itself loads without any detail. A recovery tells the whole story, for
            // example that the record was damaged and which copy was used.
            if (copy > 0) {
                notes.push_back("used the previous copy " + name);
                result.detail = SafeFile::JoinNotes(notes);
            }
            return result;
        }
        if (decoded.newerFormat) {
            // Falling back to an older copy would quietly undo progress a newer version saved.
            notes.push_back(name + ": " + decoded.problem +
                            "; it is left as it is and no previous copy was tried");
            result.status = SaveLoadStatus::Unreadable;
            result.newerFormat = true;
            // These are the raw bytes of the file, header included, unlike the decoded body of a
            // successful load.
            result.body = std::move(read.bytes);
            result.detail = SafeFile::JoinNotes(notes);
            return result;
        }
        // If the move fails, that is only noted and the search goes on to the next copy.
        SafeFile::MoveAsideResult moved = SafeFile::MoveAside(path);
        notes.push_back(name + ": " + decoded.problem +
                        (moved.ok ? "; kept as " + moved.newPath.string() : "; " + moved.error));
    }
    if (!anyFound) {
        return SaveLoadResult{SaveLoadStatus::Missing, {}, {}};
    }
    result.status = SaveLoadStatus::Unreadable;
    result.detail = SafeFile::JoinNotes(notes);
    return result;
}

// Looks at the same files as Load but not at their contents, so a true answer can still be
// followed by an Unreadable load.
bool FileSaveLibrary::HasKey(std::string_view key) const {
    if (!SaveKeyProblem(key).empty()) {
        return false;
    }
    std::filesystem::path record = RecordPath(key);
    if (SafeFile::Exists(record)) {
        return true;
    }
    for (int copy = 1; copy <= kKeptCopies; ++copy) {
        if (SafeFile::Exists(SafeFile::CopyPath(record, copy))) {
            return true;
        }
    }
    return false;
}

bool FileSaveLibrary::DeleteKey(std::string_view key) {
    if (!SaveKeyProblem(key).empty()) {
        return false;
    }
    std::filesystem::path record = RecordPath(key);
    bool ok = true;
    // Oldest copies first and the record last: should a removal fail midway, the key still
    // loads as it did before instead of quietly falling back to an older copy.
    std::vector<std::filesystem::path> paths = {SafeFile::TempPath(record)};
    for (int copy = kKeptCopies; copy >= 1; --copy) {
        paths.push_back(SafeFile::CopyPath(record, copy));
    }
    paths.push_back(record);
    for (const auto& path : paths) {
        // A file that is not there counts as removed, so deleting a key without any files
        // succeeds.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            ok = false;
            // Going on would remove the record while an older copy remains, and Load would then
            // bring that copy back.
            break;
        }
    }
    // The sync stands first so that it also runs after a failed removal, for the files already
    // gone.
    return SafeFile::SyncDirectory(dir_).empty() && ok;
}

}  // namespace Vostrel

/*
 * Reads, replaces and sets aside whole files through POSIX calls, handing I/O failures back as
 * text or a status. ReplaceFile fills and flushes a temp file, shifts the numbered copies, renames
 * the temp file over the record and ends in SyncDirectory, which runs the program-wide hook kept
 * by SetAfterSync. The temp name depends on the path alone, so one path must have one writer at a
 * time. ReadDataFile narrows ReadAll's result to a message, and MoveAside gives a file a new name
 * without touching its contents.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace Vostrel::SafeFile {
namespace {

std::string Quote(const std::filesystem::path& path) {
    return path.string();
}

// Retries on EINTR; returns -1 with errno set on failure.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// write() may take fewer bytes than offered, so the loop goes on from where it stopped: of 10
// bytes, if 4 are taken, p moves on by 4 and 6 are left. Empty input succeeds without a call. On
// false, errno is still the one from write(), which ReplaceFile reports.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The stamp is 16 characters of fixed width, so names carrying it sort by time. It only resolves
// to seconds; MoveAside adds a number when two fall together.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Errors after which a plain rename may still work although a hard link did not. EEXIST is not
// among them, because both callers deal with a taken name first.
bool LinksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
           error == ENOSYS || error == EMLINK;
}

}  // namespace

// The separator depends on whether any text has been gathered yet, so a leading empty note adds
// none, while one in the middle shows as "a; ; b".
std::string JoinNotes(const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& n : notes) {
        if (!out.empty()) {
            out += "; ";
        }
        out += n;
    }
    return out;
}

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

// lstat does not follow links, so a dangling symbolic link counts as existing. Any failure, not
// just a missing name, reads as false.
bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

const char* WriteStageName(WriteStage stage) {
    switch (stage) {
        case WriteStage::TempSynced:
            return "after the temp file was flushed";
        case WriteStage::CopiesRotated:
            return "after the previous copies were rotated";
        case WriteStage::Replaced:
            return "after the record was replaced";
    }
    return "at an unknown stage";
}

// The number is appended to the full file name and the extension stays: "a.json" with 2 gives
// "a.json.2".
std::filesystem::path CopyPath(const std::filesystem::path& path, int n) {
    std::filesystem::path p = path;
    p += "." + std::to_string(n);
    return p;
}

std::filesystem::path TempPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    p += ".tmp";
    return p;
}

ReadResult ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    auto fail = [&](ReadResult::Status status, std::string reason) {
        result.bytes.clear();
        result.status = status;
        // The full message must be built before the next statement moves reason away.
        result.error = Quote(path) + ": " + reason;
        result.reason = std::move(reason);
        return result;
    };
    // O_NONBLOCK so that a FIFO put in place of a record cannot hang the game at start.
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file gets its own status, so callers can tell it from a failed read; error
        // stays empty and only reason is set.
        if (errno == ENOENT) {
            result.status = ReadResult::Status::Missing;
            result.reason = "cannot read the file (it does not exist)";
            return result;
        }
        return fail(ReadResult::Status::Failed, "cannot read the file (" + ErrorText(errno) + ")");
    }
    struct stat st {};
    // The check is made on the open descriptor rather than the path, so it describes the very file
    // that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadResult::Status::Failed, "cannot read the file (it is not a regular file)");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadResult::Status::TooLarge, "the file is " + std::to_string(st.st_size) +
                                                      " bytes, more than the limit of " +
                                                      std::to_string(maxBytes));
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because close() may overwrite errno.
            int err = errno;
            ::close(fd);
            return fail(ReadResult::Status::Failed,
                        "cannot read the file (" + ErrorText(err) + ")");
        }
        if (n == 0) {
            break;
        }
        // A file of exactly maxBytes passes: with a limit of 100 and 90 bytes held, 10 more are
        // accepted and 11 are refused.
        if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // It grew while it was read.
            ::close(fd);
            return fail(ReadResult::Status::TooLarge, "the file is more than the limit of " +
                                                          std::to_string(maxBytes) + " bytes");
        }
        result.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::Ok;
    return result;
}

std::string ReadDataFile(const std::filesystem::path& path, std::string_view displayName,
                         std::string& text, std::size_t maxBytes) {
    ReadResult read = ReadAll(path, maxBytes);
    // Missing counts as a failure here too, and text is left untouched on every failure.
    if (read.status != ReadResult::Status::Ok) {
        return std::string(displayName) + ": " + read.reason;
    }
    text = std::move(read.bytes);
    return {};
}

namespace {
// A function-local static is built on first use, so the hook can be set even during another file's
// static initialization.
std::function<void()>& AfterSyncHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetAfterSync(std::function<void()> hook) {
    AfterSyncHook() = std::move(hook);
}

std::string SyncDirectory(const std::filesystem::path& dir) {
    int fd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return "cannot open the directory " + Quote(dir) + " to flush it: " + ErrorText(errno);
    }
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some filesystems cannot fsync a directory; the renames are then as safe as they get.
    if (rc != 0 && err != EINVAL && err != ENOTSUP && err != EOPNOTSUPP) {
        return "cannot flush the directory " + Quote(dir) + ": " + ErrorText(err);
    }
    // This also runs when the filesystem merely cannot flush directories, since that was accepted
    // as success above.
    if (AfterSyncHook()) {
        AfterSyncHook()();
    }
    return {};
}

std::string ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                        const WriteOptions& options) {
    const std::filesystem::path temp = TempPath(path);
    // Without a hook nothing ever stops; with one, only a false answer does.
    auto stopped = [&](WriteStage stage) { return options.stageHook && !options.stageHook(stage); };

    // A temp file left by a write that died is ours to replace; anything planted under its
    // name (a link to another file) is removed, never followed. Usually there is none, so
    // the removal is only tried when the name is taken.
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    int fd = OpenRetrying(temp.c_str(), kCreate, 0644);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            return "cannot remove the old " + Quote(temp) + ": " + ErrorText(errno);
        }
        fd = OpenRetrying(temp.c_str(), kCreate, 0644);
    }
    if (fd < 0) {
        return "cannot create " + Quote(temp) + ": " + ErrorText(errno);
    }
    // The flush has to come before the rename, or a power cut could leave the record's name on
    // contents that never reached the disk. It is skipped when writing failed, so errno belongs to
    // the step that went wrong.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return "cannot write " + Quote(temp) + ": " + ErrorText(err);
    }
    // close() can report a delayed write error, so the temp file is not trusted until it succeeds.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return "cannot write " + Quote(temp) + ": " + ErrorText(err);
    }
    // The temp file stays behind, as after a crash; the next call finds the name taken and removes
    // it.
    if (stopped(WriteStage::TempSynced)) {
        return std::string("stopped ") + WriteStageName(WriteStage::TempSynced);
    }

    // Rotate: .2 -> .3, .1 -> .2, then the record is hard-linked as .1 so that the record's own
    // name never disappears; the rename below then swaps in the new contents atomically.
    if (options.keepCopies > 0 && Exists(path)) {
        // Runs from the oldest copy down, so each target has already been moved or may be dropped.
        // With 3 copies, .2 replaces .3, then .1 replaces .2; the other way round, .1 would
        // overwrite .2 before it was saved. A gap in the copies (ENOENT) is skipped.
        for (int n = options.keepCopies; n >= 2; --n) {
            std::filesystem::path from = CopyPath(path, n - 1);
            if (::rename(from.c_str(), CopyPath(path, n).c_str()) != 0 && errno != ENOENT) {
                int err = errno;
                ::unlink(temp.c_str());
                return "cannot rotate " + Quote(from) + ": " + ErrorText(err);
            }
        }
        std::filesystem::path first = CopyPath(path, 1);
        // With more than one copy kept, the old .1 was just moved down; with one it is still
        // there and gives way (as it does should the move have found .1 and .2 one file).
        if (options.keepCopies == 1) {
            ::unlink(first.c_str());
        }
        int linked = ::link(path.c_str(), first.c_str());
        if (linked != 0 && errno == EEXIST) {
            ::unlink(first.c_str());
            linked = ::link(path.c_str(), first.c_str());
        }
        if (linked != 0) {
            int err = errno;
            // Without hard links, rename; a crash before the next rename leaves only the copy,
            // which loading falls back to.
            if (!LinksUnsupported(err) || ::rename(path.c_str(), first.c_str()) != 0) {
                // Holds the rename's error if one was tried, otherwise still the link's.
                err = errno;
                ::unlink(temp.c_str());
                return "cannot keep the previous copy as " + Quote(first) + ": " + ErrorText(err);
            }
        }
    }
    if (stopped(WriteStage::CopiesRotated)) {
        return std::string("stopped ") + WriteStageName(WriteStage::CopiesRotated);
    }

    // The record and .1 may be two names for one file at this point. rename() only repoints the
    // record's name, so .1 keeps the old contents.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return "cannot rename " + Quote(temp) + " over " + Quote(path) + ": " + ErrorText(err);
    }
    // From here on the path holds the new contents, so a non-empty result no longer means that the
    // old record is in place.
    if (stopped(WriteStage::Replaced)) {
        return std::string("stopped ") + WriteStageName(WriteStage::Replaced);
    }
    // A bare file name has an empty parent path, which open() would refuse, so the current
    // directory is named explicitly.
    return SyncDirectory(path.parent_path().empty() ? std::filesystem::path(".")
                                                    : path.parent_path());
}

MoveAsideResult MoveAside(const std::filesystem::path& path) {
    MoveAsideResult result;
    // The stamp is taken once, so all attempts share one base and differ only in the suffix, from
    // none through "-2" up to "-1000".
    const std::string base = path.string() + ".damaged-" + UtcStamp();
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        // link() refuses to replace an existing name, so nothing kept earlier is overwritten.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // Until this unlink the file has both names. If it fails, the new name is taken back,
            // so that the file keeps only its original one.
            if (::unlink(path.c_str()) != 0) {
                int err = errno;
                ::unlink(target.c_str());
                result.error = "cannot move " + Quote(path) + " aside: " + ErrorText(err);
                return result;
            }
            result.ok = true;
            result.newPath = target;
            return result;
        }
        int err = errno;
        if (err == EEXIST) {
            continue;
        }
        if (LinksUnsupported(err)) {
            // Unlike link(), rename() replaces an existing target, so a taken name has to be
            // skipped beforehand.
            if (Exists(target)) {
                continue;
            }
            if (::rename(path.c_str(), target.c_str()) == 0) {
                result.ok = true;
                result.newPath = target;
                return result;
            }
            err = errno;
        }
        result.error = "cannot move " + Quote(path) + " aside: " + ErrorText(err);
        return result;
    }
    result.error = "cannot move " + Quote(path) + " aside: too many damaged copies already";
    return result;
}

std::string EnsureDirectory(const std::filesystem::path& dir, std::string_view what) {
    std::error_code ec;
    // This follows symbolic links, so a link to a directory is accepted.
    if (std::filesystem::is_directory(dir, ec)) {
        return {};
    }
    if (std::filesystem::exists(dir, ec)) {
        return std::string("cannot use ") + std::string(what) + " " + dir.string() +
               ": it exists and is not a directory";
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return std::string("cannot create ") + std::string(what) + " " + dir.string() + ": " +
               ec.message();
    }
    return {};
}

}  // namespace Vostrel::SafeFile

#include "platform/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/SafeFile.h"
#include "platform/TextFormat.h"

namespace Vostrel {

DirectoryLock::Result DirectoryLock::Acquire(const std::filesystem::path& dir,
                                             std::string_view fileName) {
    std::filesystem::path path = dir / std::string(fileName);
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return {nullptr,
                "cannot open the lock file " + path.string() + ": " + SafeFile::ErrorText(errno)};
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        std::string owner;
        if (err == EWOULDBLOCK) {
            // The holder writes its process id into the file; quote it to help the player.
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == ' ')) {
                buf[--n] = '\0';
            }
            // Whatever is in the file is outside text: escaped before it reaches a terminal.
            owner = n > 0 ? " (process " + Util::Printable(std::string_view(buf, n)) + ")" : "";
        }
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return {nullptr, dir.string() + " is already in use by a running copy of the game" +
                                 owner + "; close it first"};
        }
        return {nullptr, "cannot lock " + path.string() + ": " + SafeFile::ErrorText(err)};
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)ignored;  // the id is only a courtesy for the message above
    }
    return {std::unique_ptr<DirectoryLock>(new DirectoryLock(fd, std::move(path))), {}};
}

DirectoryLock::~DirectoryLock() {
    ::close(fd_);
}

}  // namespace Vostrel

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Vostrel {

// An exclusive, non-blocking lock on a directory, held while the object lives: a second game
// (or a second store on the same directory in this process) is refused instead of racing the
// first one's writes. flock() on a lock file inside the directory; the kernel drops the lock
// when the process dies, so a crash never leaves a stale lock behind.
class DirectoryLock {
public:
    struct Result {
        std::unique_ptr<DirectoryLock> lock;  // null when refused
        std::string error;
    };

    static Result Acquire(const std::filesystem::path& dir, std::string_view fileName = ".lock");

    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    DirectoryLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
};

}  // namespace Vostrel

/*
 * Claims a data folder by opening a file in it and taking a non-blocking flock, which lasts as
 * long as the descriptor stays open.
 */
#include "desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {

int openLockFile(const std::string& path)
{
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which could otherwise hold
    // the lock after this process ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file made by an earlier run can be locked through a read-only descriptor too.
    return fd >= 0 || (errno != EACCES && errno != EROFS) ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder)
{
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the open below fails and
    // supplies the reason.
    std::filesystem::create_directories(folder, ec);
    _fd = openLockFile((std::filesystem::path(folder) / kLockFile).string());
    if (_fd < 0) {
        _reason = std::string("open failed: ") + std::strerror(errno);
        return;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        _state = State::taken;
    } else {
        _reason = std::string("flock failed: ") + std::strerror(errno);
    }
    ::close(_fd);
    // Marks the descriptor as closed, so the destructor does not close it again.
    _fd = -1;
}

DataFolderLock::~DataFolderLock()
{
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace desktop

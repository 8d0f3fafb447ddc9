#include "platform/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace cs {

FolderLock::FolderLock(const std::string& folder) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec: a program the game starts (the link opener) must not
    // keep the folder locked after the game has gone.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Info("STORE: no lock on " + folder + " (" + std::strerror(errno) + ")");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
        heldElsewhere_ = true;
    else
        Log::Info("STORE: no lock on " + folder + " (" + std::strerror(err) + ")");
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace cs

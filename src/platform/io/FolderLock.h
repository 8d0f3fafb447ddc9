#pragma once
// One copy of the game per data folder. Two copies on one folder would each
// write back the values they read at start, so one copy's win or purchase
// would silently undo the other's. The lock is an flock on a small file in the
// folder: the system drops it when the process ends in any way, a crash or a
// kill included, so it never outlives its copy.
#include <string>

namespace cs {

class FolderLock {
public:
    // Tries once and never waits.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = "curbside.lock";

    // This process owns the folder.
    bool held() const { return fd_ >= 0; }
    // Another running process owns it. Neither is true when no lock could be
    // made at all (a folder the player cannot write, where no copy saves).
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace cs

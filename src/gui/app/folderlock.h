#pragma once
// The lock that says "a copy of Vastor from this program folder runs". Every
// running copy of the folder holds a shared lock on one file, so the folder
// stays taken until the last of its copies ends; a new copy first tries an
// exclusive lock to learn whether it is alone. A copy that is alone keeps the
// lock exclusive until it can receive hand-overs (share()), so a copy
// started at the same moment waits for that instead of finding nobody to
// hand its file to. Open-file-description locks
// belong to the descriptor, so the kernel frees them when a copy dies, and
// two channels inside one test process still see each other.

#include <QString>

class FolderLock {
public:
    explicit FolderLock(const QString& path) : m_path(path) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes the lock: exclusive when `alone` (no other copy held it), else
    /// this copy's share once the copy holding it exclusively has shared it.
    /// Returns false when the lock file cannot be used.
    bool take(bool& alone);
    /// Turns an exclusive lock into this copy's share; newcomers go on.
    void share();
    void release();

private:
    QString m_path;
    int m_fd = -1;
};

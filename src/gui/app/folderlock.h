#pragma once
// The lock that says "a copy of Vastor from this program folder runs". Every
// running copy of the folder holds a shared lock on one file, so the folder
// stays taken until the last of its copies ends; a new copy first tries an
// exclusive lock to learn whether it is alone. Open-file-description locks
// belong to the descriptor, so the kernel frees them when a copy dies, and
// two channels inside one test process still see each other.

#include <QString>

class FolderLock {
public:
    explicit FolderLock(const QString& path) : m_path(path) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Takes this copy's share of the lock. Returns false when the lock file
    /// cannot be used; `alone` tells whether no other copy held the lock.
    bool take(bool& alone);
    void release();

private:
    QString m_path;
    int m_fd = -1;
};

#include "gui/app/folderlock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Outcome { Taken, Held, Failed };

Outcome setLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // the whole file
    int rc;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return Outcome::Taken;
    return errno == EAGAIN || errno == EACCES ? Outcome::Held : Outcome::Failed;
}

// The copy holding the exclusive lock shares it once it listens; wait that out.
bool takeShare(int fd)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        const Outcome o = setLock(fd, F_RDLCK);
        if (o != Outcome::Held)
            return o == Outcome::Taken;
        ::usleep(5000);
    }
    return false;
}

} // namespace

FolderLock::~FolderLock()
{
    release();
}

bool FolderLock::take(bool& alone)
{
    alone = true;
    release();
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return false;
    // An exclusive lock succeeds only when no copy holds a share; turning it
    // into a share later (share()) is atomic, so no newcomer slips in between.
    const Outcome exclusive = setLock(m_fd, F_WRLCK);
    alone = exclusive != Outcome::Held;
    if (exclusive == Outcome::Taken)
        return true;
    if (exclusive == Outcome::Held && takeShare(m_fd))
        return true;
    release();
    return false;
}

void FolderLock::share()
{
    if (m_fd >= 0 && !takeShare(m_fd))
        release();
}

void FolderLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

/*
 * Writes a file either into a temporary file beside the target, which is renamed over the target
 * on commit, or straight into the target when it is a device or another special file. An
 * OutputFile is used as open(), then any number of write() calls, then commit(). A failure,
 * cancel() or destruction removes the temporary file, so on that path the target changes only at
 * the rename. Each step (open, first write, flush, rename) is first put to saveStepAllowed, and a
 * refusal fails like an I/O error. A symbolic link is resolved at construction, so the rename
 * replaces the file the link points to, not the link.
 */
#include "core/model/outputfile.h"
#include "core/model/errorreason.h"
#include "core/model/savejournal.h"
#include "core/model/savesteps.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString refused = QStringLiteral("the step was refused");

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("cannot write %1: %2").arg(path, why);
}

} // namespace

// A new file gets read and write for the owner and read for the group and others.
void copyPermissions(QFile& temporary, const QString& target)
{
    const QFileInfo old(target);
    temporary.setPermissions(old.exists() ? old.permissions()
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

QString outputTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// Devices, pipes and sockets are present but neither a regular file nor a folder. A missing path
// is not special.
bool isSpecialFile(const QString& path)
{
    const QFileInfo info(path);  // follows links
    return info.exists() && !info.isFile() && !info.isDir();
}

// Writes in place, with no temporary file and no rename, asking saveStepAllowed before the open,
// the write and the flush.
bool writeStraightInto(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!saveStepAllowed(SaveStep::Open, path))
        return failWith(error, cannotWrite(path, refused));
    // Unbuffered: a device reports a failed write at the write itself.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failWith(error, cannotWrite(path, fileErrorText(file)));
    if (!saveStepAllowed(SaveStep::Write, path))
        return failWith(error, cannotWrite(path, refused));
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return failWith(error, cannotWrite(path, fileErrorText(file)));
    if (!saveStepAllowed(SaveStep::Flush, path))
        return failWith(error, cannotWrite(path, refused));
    errno = 0;
    if (!file.flush())
        return failWith(error, cannotWrite(path, fileErrorText(file)));
    errno = 0;
    file.close();
    return file.error() == QFileDevice::NoError || failWith(error, cannotWrite(path, fileErrorText(file)));
}

OutputFile::OutputFile(const QString& path, Sync sync)
    : m_path(path), m_target(outputTarget(path)), m_sync(sync), m_direct(isSpecialFile(m_target))
{
}

OutputFile::~OutputFile()
{
    cancel();
}

// Cancelling first means a failed output never leaves its temporary file behind.
bool OutputFile::fail(const QString& why, QString* error)
{
    cancel();
    return failWith(error, cannotWrite(m_target, why));
}

bool OutputFile::open(QString* error)
{
    cancel();
    if (!saveStepAllowed(SaveStep::Open, m_target))
        return fail(refused, error);
    if (m_direct) {
        m_straight = std::make_unique<QFile>(m_target);
        errno = 0;
        return m_straight->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || fail(fileErrorText(*m_straight), error);
    }
    // The temporary file lies in the target's folder, so the later rename stays on one file
    // system. The process id and the random XXXXXX part keep concurrent saves apart.
    m_temporary = std::make_unique<QTemporaryFile>(m_target + QStringLiteral(".vastor-new-%1-XXXXXX").arg(currentProcessId()));
    errno = 0;
    if (!m_temporary->open())
        return fail(fileErrorText(*m_temporary), error);
    copyPermissions(*m_temporary, m_target);
    return true;
}

bool OutputFile::write(const char* data, qint64 size, QString* error)
{
    QFile* file = m_direct ? m_straight.get() : static_cast<QFile*>(m_temporary.get());
    if (!file)
        return failWith(error, cannotWrite(m_target, QStringLiteral("the file is not open")));
    // The Write step is asked only before the first write after an open; cancel() resets m_wrote
    // for the next open.
    if (!m_wrote && !saveStepAllowed(SaveStep::Write, m_target))
        return fail(refused, error);
    m_wrote = true;
    errno = 0;
    return file->write(data, size) == size || fail(fileErrorText(*file), error);
}

bool OutputFile::commit(QString* error)
{
    QFile* file = m_direct ? m_straight.get() : static_cast<QFile*>(m_temporary.get());
    if (!file)
        return failWith(error, cannotWrite(m_target, QStringLiteral("the file is not open")));
    if (!saveStepAllowed(SaveStep::Flush, m_target))
        return fail(refused, error);
    errno = 0;
    if (!file->flush())
        return fail(fileErrorText(*file), error);
#ifdef Q_OS_UNIX
    // Only ToDisk syncs, and only the temporary file, before the rename makes its contents the
    // target's.
    if (m_sync == Sync::ToDisk && !m_direct)
        ::fsync(file->handle());
#endif
    errno = 0;
    file->close();
    if (file->error() != QFileDevice::NoError)
        return fail(fileErrorText(*file), error);
    if (m_direct) {
        m_straight.reset();
        return true;
    }
    if (!saveStepAllowed(SaveStep::Rename, m_target))
        return fail(refused, error);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(m_temporary->fileName().toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), ec);
    if (ec)
        return fail(systemErrorText(ec), error);
    // Without this, the reset below would delete the file that now sits at the target's path.
    m_temporary->setAutoRemove(false);
    m_temporary.reset();
    return true;
}

void OutputFile::cancel()
{
    m_temporary.reset();  // removes the temporary file
    m_straight.reset();
    m_wrote = false;
}

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Lazy means the data is not synced to disk before the rename.
    OutputFile file(path, OutputFile::Sync::Lazy);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

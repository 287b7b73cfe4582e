/*
 * Writes one export file so it is replaced whole. The bytes go to a temporary file in the target's
 * folder, which takes the target's permissions (or owner read-write, read for others when new) and
 * is then renamed over the target.
 */
#include "core/pictures/exportfile.h"
#include "core/model/errorreason.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

bool writeExportFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // The template keeps the temporary in the target's folder, so the rename stays on one file
    // system; on any early return the temporary is removed when it goes out of scope.
    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    errno = 0;  // names why a write stopped short
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush())
        return failWith(error, QStringLiteral("cannot write %1: %2").arg(path, fileErrorText(temporary)));
    // A temporary file is private to its owner; the export is an ordinary file.
    const QFileInfo existing(path);
    temporary.setPermissions(existing.exists() ? existing.permissions()
                                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporary.close();
    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), failure);
    if (failure)
        return failWith(error, QStringLiteral("cannot replace %1: %2")
                                   .arg(path, systemErrorText(failure)));
    // After the rename the temporary's name no longer exists, so removal is turned off.
    temporary.setAutoRemove(false);
    return true;
}

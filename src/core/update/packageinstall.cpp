/*
 * Implements the all-files update steps. readAllFilesPackage inflates within a byte limit and then
 * parses. checkPackageTargets and packageProgramMatches only read the package and the disk,
 * refusing names that escape the program folder or collide with the script or a ".tmp" name, and a
 * program entry whose MD5 differs. writePackageTemporaries is the step that writes: it puts every
 * entry down as "<name>.tmp" in one FileBatch and then copies over permissions from each existing
 * target.
 */
#include "core/update/packageinstall.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/update/boundedinflate.h"
#include "core/update/versiontext.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace {

bool within(const QString& root, const QString& canonical)
{
    // Comparing against root plus '/' keeps a sibling such as "/opt/app2" from counting as inside
    // "/opt/app".
    return canonical == root || canonical.startsWith(root + QLatin1Char('/'));
}

// Walks the path below the root part by part: every part that exists (or is
// a link, dangling ones included) must resolve inside the root.
bool landsInside(const QString& root, const QString& relative)
{
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        // The first missing part ends the walk, since nothing below it exists to be a link. A
        // dangling link is not missing here, because isSymLink is true for it.
        if (!info.exists() && !info.isSymLink())
            return true;
        const QString canonical = info.canonicalFilePath();
        // A dangling link has an empty canonical path and is refused, as is any part that resolves
        // outside root.
        if (canonical.isEmpty() || !within(root, canonical))
            return false;
    }
    return true;
}

void copyPermissions(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    if (source.exists())
        QFile::setPermissions(to, source.permissions());
}

} // namespace

bool readAllFilesPackage(const QByteArray& compressed, qint64 maxInflated, UpdatePackage& package, QString* error)
{
    QByteArray inflated;
    return inflateBounded(compressed, maxInflated, inflated, error) && readUpdatePackage(inflated, package, error);
}

bool checkPackageTargets(const UpdatePackage& package, const PackagePlace& place, QString* error)
{
    // Canonical, so that it compares directly with the canonical paths landsInside finds; a
    // missing folder gives an empty path.
    const QString root = QFileInfo(place.programDir).canonicalFilePath();
    if (root.isEmpty())
        return failWith(error, QStringLiteral("program folder %1 does not exist").arg(place.programDir));
    // All names are gathered first, so an entry is refused when any entry, earlier or later, is
    // named like its ".tmp" file. For example, "a" and "a.tmp" together fail on "a".
    std::set<QString> names;
    for (const UpdatePackageEntry& e : package.files)
        names.insert(e.name);
    for (const UpdatePackageEntry& e : package.files) {
        if (e.name == place.scriptName || names.count(temporaryFileOf(e.name)))
            return failWith(error, QStringLiteral("package file %1 would overwrite the update's own files").arg(e.name));
        // The ".tmp" path is checked as well, because that is the path writePackageTemporaries
        // writes.
        if (!landsInside(root, e.name) || !landsInside(root, temporaryFileOf(e.name)))
            return failWith(error, QStringLiteral("package file %1 leads outside %2").arg(e.name, root));
    }
    return true;
}

bool packageProgramMatches(const UpdatePackage& package, const PackagePlace& place, const QString& expectedMd5,
                           QString* error)
{
    for (const UpdatePackageEntry& e : package.files) {
        if (e.name != place.programName)
            continue;
        const QString md5 = bytesMd5Hex(package.contents(e));
        // Only an entry named exactly programName is compared, so a package without the program
        // passes. An empty expected MD5 fails instead of matching.
        if (expectedMd5.isEmpty() || md5 != expectedMd5)
            return failWith(error, QStringLiteral("the program in the package has MD5 %1, the version text names %2")
                                       .arg(md5, expectedMd5.isEmpty() ? QStringLiteral("nothing") : expectedMd5));
    }
    return true;
}

bool writePackageTemporaries(const UpdatePackage& package, const PackagePlace& place, const JobControl& control,
                             QString* error)
{
    FileBatch batch;
    for (const UpdatePackageEntry& e : package.files) {
        // programDir ends in '/', so plain concatenation gives the path.
        const QString target = place.programDir + e.name;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return failWith(error, QStringLiteral("cannot make the folder of %1").arg(target));
        batch.add(temporaryFileOf(target), package.contents(e));
    }
    // Checked after every folder is made and before commit, so a stop can leave new empty folders
    // behind.
    if (control.stopRequested())
        return failWith(error, QStringLiteral("stopped"));
    if (!batch.commit(error))
        return false;
    // Runs after commit, once the ".tmp" files exist. An entry with no existing target keeps its
    // default permissions, because copyPermissions skips a missing source.
    for (const UpdatePackageEntry& e : package.files)
        copyPermissions(place.programDir + e.name, temporaryFileOf(place.programDir + e.name));
    return true;
}

bool writeTemporaryFile(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!writeWholeFile(temporaryFileOf(path), bytes, error))
        return false;
    copyPermissions(path, temporaryFileOf(path));
    return true;
}

#pragma once
// Steps of the all-files update between the download and the replacement
// script: inflate and read the package, check where its files would land,
// check the program inside it, write every file as "<name>.tmp".

#include "core/model/jobcontrol.h"
#include "core/update/updatepackage.h"

#include <QString>

/// Where the package's files go and what they must not touch.
struct PackagePlace {
    QString programDir;   // ends in '/'
    QString programName;  // the program file within programDir
    QString scriptName;   // the replacement script within programDir
};

/// The downloaded file of `path`: the name the script renames it from.
inline QString temporaryFileOf(const QString& path) { return path + QStringLiteral(".tmp"); }

/// Inflates (never past `maxInflated` bytes) and reads the package.
bool readAllFilesPackage(const QByteArray& compressed, qint64 maxInflated, UpdatePackage& package,
                         QString* error = nullptr);
/// Refuses a package whose files or their ".tmp" files would land outside
/// the program folder (through a link as well), on the replacement script,
/// or on another entry's ".tmp" file.
bool checkPackageTargets(const UpdatePackage& package, const PackagePlace& place, QString* error = nullptr);
/// False when the package holds the program file and its MD5 is not `expectedMd5`
/// (an unknown expected MD5 matches nothing).
bool packageProgramMatches(const UpdatePackage& package, const PackagePlace& place, const QString& expectedMd5,
                           QString* error = nullptr);
/// Writes every file as "<name>.tmp" (folders made as needed) in one batch;
/// stops before renaming anything when a stop was asked for. A ".tmp" file
/// takes the permissions of the file it replaces.
bool writePackageTemporaries(const UpdatePackage& package, const PackagePlace& place, const JobControl& control,
                             QString* error = nullptr);
/// Saves one downloaded file as `path`.tmp with the permissions of `path`.
bool writeTemporaryFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

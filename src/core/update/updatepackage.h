#pragma once
// The all-files update package once inflated: a count, the byte lengths of
// the names, the names in UTF-16LE, the file sizes and the contents, all
// integers little-endian int32. The reader is a pure function over bytes:
// it reads nothing outside them and allocates only what their length
// justifies.

#include <QByteArray>
#include <QString>
#include <vector>

struct UpdatePackageEntry {
    QString name;        // relative to the program folder, folders separated by '/'
    qsizetype offset = 0;  // of the contents within UpdatePackage::data
    qsizetype size = 0;
};

struct UpdatePackage {
    QByteArray data;  // the inflated package the entries point into
    std::vector<UpdatePackageEntry> files;

    /// The contents of one entry, sharing the package's bytes (valid while `data` lives).
    QByteArray contents(const UpdatePackageEntry& entry) const
    {
        return QByteArray::fromRawData(data.constData() + entry.offset, entry.size);
    }
};

/// Parses an inflated package. Refuses counts, lengths and sizes that reach
/// past the end, bytes left over after the last file, duplicate names and
/// every name that normalisePackageName refuses.
bool readUpdatePackage(const QByteArray& bytes, UpdatePackage& out, QString* error = nullptr);

/// A package name as a relative path below the program folder. Names come
/// from Windows: '\' and '/' both separate folders, empty and "." parts are
/// dropped. Absolute names, drive letters, ".." parts and control
/// characters are refused.
bool normalisePackageName(const QString& raw, QString& name, QString* error = nullptr);

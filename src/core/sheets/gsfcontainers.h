#pragma once
// The two containers spreadsheet files come in, through libgsf: the OLE2
// compound file of .xls and the zip package of .xlsx. Everything works on
// bytes in memory; every stream read is bounded before it is allocated.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

/// An OLE2 compound file holding the one stream `streamName`.
bool writeOle2File(const QString& streamName, const QByteArray& stream, QByteArray& file, QString* error = nullptr);
/// The first of `streamNames` found in the compound file `file`.
bool readOle2Stream(const QByteArray& file, const QStringList& streamNames, QByteArray& stream,
                    QString* error = nullptr);

/// A zip package read from memory; the bytes must outlive it.
class ZipPackage {
public:
    ZipPackage();
    ~ZipPackage();
    bool open(const QByteArray& bytes, QString* error = nullptr);
    /// Whether the package has a member at `path` ("xl/workbook.xml").
    bool contains(const QString& path) const;
    /// A member's bytes; false when it is missing, unreadable or claims more than `maxSize` bytes.
    bool read(const QString& path, qint64 maxSize, QByteArray& out, QString* error = nullptr) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

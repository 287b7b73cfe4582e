/*
 * Parses the inflated package in one forward pass: the count, the name lengths, the names, the
 * sizes, then the placement of contents. Every read goes through PackageCursor, which never reads
 * past the bytes. The first stage to fail sets the reason and stops the chain. out is assigned
 * only after every stage succeeds, so on failure it is left unchanged. Entries hold offsets into
 * the package's own copy of the bytes rather than copies of their contents.
 */
#include "core/update/updatepackage.h"
#include "core/model/errorreason.h"

#include <QRegularExpression>
#include <QtEndian>
#include <set>

namespace {

// Reads little-endian int32 values in order and never past the end.
class PackageCursor {
public:
    explicit PackageCursor(const QByteArray& bytes) : m_bytes(bytes) {}
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool readInt(qint32& value)
    {
        if (remaining() < 4)
            return false;
        value = qFromLittleEndian<qint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool readName(qint32 length, QString& text)
    {
        // length is in bytes. readNames has already refused odd lengths, so length / 2 drops no
        // byte.
        if (length > remaining())
            return false;
        // Unit by unit: the name need not be aligned for char16_t.
        text.resize(length / 2);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(m_bytes.constData() + m_pos + 2 * i));
        m_pos += length;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

// Every file takes at least its length and size fields and two name bytes.
constexpr qsizetype kSmallestFile = 10;

bool readCount(PackageCursor& cur, qint32& count, QString* error)
{
    if (!cur.readInt(count))
        return failWith(error, QStringLiteral("package: %1 bytes, too short for the file count").arg(cur.remaining()));
    // Bounds the count by the bytes actually present, before readIntegers allocates anything. For
    // example, 100 remaining bytes allow at most 10 files, so a huge count in a short package is
    // refused.
    if (count < 0 || count > cur.remaining() / kSmallestFile)
        return failWith(error, QStringLiteral("package: file count %1 does not fit in %2 bytes")
                                   .arg(count).arg(cur.remaining()));
    return true;
}

bool readIntegers(PackageCursor& cur, qint32 count, const char* what, std::vector<qint32>& values, QString* error)
{
    values.resize(size_t(count));
    for (qint32& v : values)
        if (!cur.readInt(v) || v < 0)
            return failWith(error, QStringLiteral("package: %1 at byte %2 is missing or negative")
                                       .arg(QLatin1String(what)).arg(cur.position()));
    return true;
}

bool readNames(PackageCursor& cur, const std::vector<qint32>& lengths, QStringList& names, QString* error)
{
    std::set<QString> seen;
    for (qint32 length : lengths) {
        QString raw, name;
        // Zero or odd lengths cannot hold whole UTF-16 units.
        if (length == 0 || length % 2 != 0)
            return failWith(error, QStringLiteral("package: name length %1 is not a positive even number").arg(length));
        if (!cur.readName(length, raw))
            return failWith(error, QStringLiteral("package: name of %1 bytes reaches past the end").arg(length));
        if (!normalisePackageName(raw, name, error))
            return false;
        // Duplicates are compared after normalisation, so "a\b" and "a/b" collide.
        if (!seen.insert(name).second)
            return failWith(error, QStringLiteral("package: the name %1 appears twice").arg(name));
        names << name;
    }
    return true;
}

bool placeContents(PackageCursor& cur, const QStringList& names, const std::vector<qint32>& sizes,
                   UpdatePackage& package, QString* error)
{
    qsizetype offset = cur.position();
    const qsizetype end = offset + cur.remaining();
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Compares each size with the bytes still left, rather than adding it to the offset first.
        if (sizes[i] > end - offset)
            return failWith(error, QStringLiteral("package: %1 of %2 bytes reaches past the end")
                                       .arg(names[qsizetype(i)]).arg(sizes[i]));
        package.files.push_back({names[qsizetype(i)], offset, sizes[i]});
        offset += sizes[i];
    }
    // Trailing bytes are refused: the sizes must add up exactly to the rest of the package.
    if (offset != end)
        return failWith(error, QStringLiteral("package: %1 bytes left after the last file").arg(end - offset));
    return true;
}

} // namespace

bool normalisePackageName(const QString& raw, QString& name, QString* error)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const auto refuse = [&](const char* why) {
        return failWith(error, QStringLiteral("package name \"%1\" refused: %2").arg(raw, QLatin1String(why)));
    };
    if (raw.isEmpty())
        return refuse("empty");
    if (raw.front() == QLatin1Char('\\') || raw.front() == QLatin1Char('/'))
        return refuse("absolute");
    for (QChar c : raw)
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return refuse("drive letter or control character");
    QStringList parts;
    // For example, "a\.\b//c" yields the parts a, b, c and becomes "a/b/c".
    for (const QString& part : raw.split(separators)) {
        // ".." is refused anywhere, even where it would stay inside, as in "a/../b".
        if (part == QLatin1String(".."))
            return refuse("leaves the program folder");
        if (!part.isEmpty() && part != QLatin1String("."))
            parts << part;
    }
    // A name made only of separators and "." parts, such as "./", names nothing.
    if (parts.isEmpty())
        return refuse("names no file");
    name = parts.join(QLatin1Char('/'));
    return true;
}

bool readUpdatePackage(const QByteArray& bytes, UpdatePackage& out, QString* error)
{
    PackageCursor cur(bytes);
    qint32 count = 0;
    std::vector<qint32> lengths, sizes;
    QStringList names;
    if (!readCount(cur, count, error) || !readIntegers(cur, count, "name length", lengths, error)
        || !readNames(cur, lengths, names, error) || !readIntegers(cur, count, "file size", sizes, error))
        return false;
    UpdatePackage package;
    package.data = bytes;
    if (!placeContents(cur, names, sizes, package, error))
        return false;
    // Reached only when every stage succeeded, so a failed parse leaves out untouched.
    out = std::move(package);
    return true;
}

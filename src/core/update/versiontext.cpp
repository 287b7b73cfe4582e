/*
 * Parses and formats the small update texts: readVersionText accepts a version text only when its
 * first 32 bytes are upper-case hex digits, bytesMd5Hex produces that same form so both compare as
 * strings, and transferProgressText rounds byte counts to kilobytes.
 */
#include "core/update/versiontext.h"
#include "core/model/errorreason.h"
#include "core/model/textcodec.h"

#include <QCryptographicHash>
#include <cmath>

namespace {

constexpr int kMd5Digits = 32;

bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

qint64 roundedKilobytes(qint64 bytes)
{
    // Rounds to nearest: 1536 bytes gives 1.5 and so 2kB, 1535 gives 1kB.
    return qint64(std::llround(double(bytes) / 1024.0));
}

} // namespace

bool readVersionText(const QByteArray& text, QString& md5, QString* error)
{
    if (text.size() < kMd5Digits)
        return failWith(error, QStringLiteral("version text holds %1 bytes, fewer than the %2 digits of an MD5")
                                   .arg(text.size()).arg(kMd5Digits));
    for (int i = 0; i < kMd5Digits; ++i)
        if (!isUpperHexDigit(text[i]))
            return failWith(error, QStringLiteral("version text: byte %1 is not an upper-case hexadecimal digit").arg(i));
    // Bytes after the digits, such as a line ending, are ignored.
    md5 = QString::fromLatin1(text.left(kMd5Digits));
    return true;
}

QString bytesMd5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString decodeBulletin(const QByteArray& bytes)
{
    return codePageToText(bytes, 936);
}

QString transferProgressText(qint64 received, qint64 total)
{
    // A total of -1 while unknown rounds to 0, shown as "0kB".
    return QStringLiteral("%1kB / %2kB").arg(roundedKilobytes(received)).arg(roundedKilobytes(total));
}

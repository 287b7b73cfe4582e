/*
 * MD5 digests of files and of the running program, and the PNG signature test.
 */
#include "core/model/sharedhelpers.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

QString fileMd5Hex(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A read error while hashing also yields an empty string, as a file that cannot be opened
    // does.
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

QString exeMd5Hex()
{
    return fileMd5Hex(QCoreApplication::applicationFilePath());
}

bool isPngData(const char* data, qsizetype size)
{
    static const unsigned char sig[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    // Shorter blocks cannot hold the signature.
    if (size < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (uchar(data[i]) != sig[i])
            return false;
    return true;
}

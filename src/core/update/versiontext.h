#pragma once
// The small texts of the update server: the version text that names the
// current program by its MD5, and the bulletin.

#include <QByteArray>
#include <QString>

/// The program's MD5 from the start of the version text: 32 upper-case
/// hexadecimal digits, as exeMd5Hex writes them. False when the text does
/// not start with them.
bool readVersionText(const QByteArray& text, QString& md5, QString* error = nullptr);
/// MD5 of bytes in memory, 32 upper-case hexadecimal digits.
QString bytesMd5Hex(const QByteArray& bytes);
/// The bulletin: GBK text up to the first zero byte.
QString decodeBulletin(const QByteArray& bytes);
/// The progress label: received and total kilobytes, rounded ("12kB / 340kB").
QString transferProgressText(qint64 received, qint64 total);

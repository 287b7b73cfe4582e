#pragma once
// The messages running copies send each other: a file path to open, or a
// copied picture (first byte 1, 32-bit little-endian length, the bytes).
// On the socket each message travels behind its own 32-bit length.

#include <QByteArray>
#include <QString>

struct HandOver {
    enum class Kind { None, Path, Picture };
    Kind kind = Kind::None;
    QString path;
    QByteArray picture;
};

/// Largest message accepted from a peer; a picture group picture is far smaller.
constexpr qint64 maxHandOverSize = 64 * 1024 * 1024;

QByteArray encodePathHandOver(const QString& path);
QByteArray encodePictureHandOver(const QByteArray& picture);
/// Reads one message; anything malformed gives Kind::None.
HandOver decodeHandOver(const QByteArray& payload);

/// Puts the 32-bit length in front of a message.
QByteArray frameHandOver(const QByteArray& payload);
/// Takes one whole framed message off the front of `buffer`. Returns false
/// while more bytes are needed; sets `bad` when the length is out of range.
bool takeFramedHandOver(QByteArray& buffer, QByteArray& payload, bool& bad);

/*
 * Encodes, frames and decodes the messages exchanged between running copies. encode and decode
 * deal with the payload, while frameHandOver and takeFramedHandOver deal with the length prefix on
 * the socket.
 */
#include "gui/app/handovermessage.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

} // namespace

QByteArray encodePathHandOver(const QString& path)
{
    // Linux paths are bytes in the local 8-bit encoding (UTF-8); the zero ends
    // the text as in the original message.
    return path.toUtf8() + '\0';
}

QByteArray encodePictureHandOver(const QByteArray& picture)
{
    // Example: a 3-byte picture gives 01 03 00 00 00 followed by the 3 bytes, 8 bytes in all.
    return QByteArray(1, '\1') + le32(quint32(picture.size())) + picture;
}

HandOver decodeHandOver(const QByteArray& payload)
{
    HandOver h;
    if (payload.isEmpty())
        return h;
    if (payload.at(0) == '\1') {
        if (payload.size() < 5)
            return h;
        const quint32 length = qFromLittleEndian<quint32>(payload.constData() + 1);
        // A length longer than the bytes after the 5-byte header gives None; any bytes beyond the
        // length are ignored.
        if (length > quint32(payload.size() - 5))
            return h;
        h.kind = HandOver::Kind::Picture;
        h.picture = payload.mid(5, qsizetype(length));
        if (h.picture.isNull())
            h.picture = QByteArray("", 0);  // an empty picture was still copied
        return h;
    }
    // The path runs up to the first zero, or over the whole payload when there is none.
    const qsizetype end = payload.indexOf('\0');
    const QByteArray bytes = payload.left(end < 0 ? payload.size() : end);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString path = utf8(bytes);
    // Empty text or invalid UTF-8 leaves the kind at None.
    if (bytes.isEmpty() || utf8.hasError())
        return h;
    h.kind = HandOver::Kind::Path;
    h.path = path;
    return h;
}

QByteArray frameHandOver(const QByteArray& payload)
{
    return le32(quint32(payload.size())) + payload;
}

bool takeFramedHandOver(QByteArray& buffer, QByteArray& payload, bool& bad)
{
    bad = false;
    if (buffer.size() < 4)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
    // An oversized length is refused as soon as the prefix is read, before its bytes arrive.
    if (length > maxHandOverSize) {
        bad = true;
        return false;
    }
    if (quint32(buffer.size() - 4) < length)
        return false;
    payload = buffer.mid(4, qsizetype(length));
    // Only this frame is removed, so bytes of a following message stay in the buffer.
    buffer.remove(0, 4 + qsizetype(length));
    return true;
}

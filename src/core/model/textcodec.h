#pragma once
// Conversions between the game's stored bytes and text. Code 0 is GBK
// (windows-936), 1 is BIG5 (windows-950), anything else UTF-16LE.

#include <QByteArray>
#include <QString>
#include <cstdint>

/// One raw dialogue string as stored (inversion is the file layer's business).
struct TTalkStr {
    QByteArray str;

    friend bool operator==(const TTalkStr&, const TTalkStr&) = default;
};

/// Text of the bytes before the first zero byte, converted from a code page (936 or 950).
QString codePageToText(const QByteArray& bytes, int codePage);
/// Text in a code page (936 or 950), with its terminating zero byte appended.
QByteArray textToCodePage(const QString& text, int codePage);

/// Decodes a block of `count` bytes by an encoding code (0, 1 or other = UTF-16LE).
QString decodeDataText(const char* block, int count, int code);
/// Fills `size` bytes of `block` with the text by an encoding code.
void encodeDataText(const QString& text, char* block, int size, int code);

QString decodeTalkText(const TTalkStr& s, int code);
void encodeTalkText(TTalkStr& s, const QString& text, int code);

/// Code page number of an encoding code: 936, 950 or 0 for UTF-16LE.
int codePageOf(int code);

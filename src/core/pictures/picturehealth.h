#pragma once
// Whether a picture's header can be believed before anything is sized from
// it. A header its bytes cannot back (a height past the rows the data holds,
// a size no picture has, a PNG claiming more pixels than its bytes could
// inflate to) would make a viewer or an editor allocate gigabytes for a few
// bytes; such a picture is damaged and is shown and refused as such.
// The checks read the header and at most one pass over the row lengths or
// the JPEG markers; they allocate nothing.

#include <QByteArray>
#include <QString>

enum class PictureDamage {
    None,
    NegativeSize,  // a width or height below zero
    MissingRows,   // the header claims more rows than the data holds
    TooLarge,      // more pixels than kMaxPicturePixels, or past the format's own limit
    NoHeader,      // a PNG or JPEG whose size header is missing or cut off
    ZeroSize,      // a PNG or JPEG of width or height 0
    DataTooShort,  // a PNG whose bytes could not inflate to the size it claims
};

struct PictureHealth {
    PictureDamage damage = PictureDamage::None;
    QString reason;  // English, for the log; empty when healthy
    bool damaged() const { return damage != PictureDamage::None; }
};

/// An RLE8 picture. Under 8 bytes it draws nothing and is empty, not damaged.
PictureHealth rle8PictureHealth(const char* data, qsizetype size);
/// Bytes starting with the PNG signature.
PictureHealth pngPictureHealth(const char* data, qsizetype size);
/// Bytes starting with the JPEG start-of-image marker.
PictureHealth jpegPictureHealth(const char* data, qsizetype size);

/// A picture of a group or a head portrait group: PNG by its signature, else RLE8.
PictureHealth groupPictureHealth(const QByteArray& picture);
/// A pack frame or any PNG file's bytes; bytes that are not a PNG are not judged here.
PictureHealth pngDataHealth(const QByteArray& png);
/// A pic file record: PNG by its signature, JPEG by its start marker; other
/// bytes (and empty records) are not judged here.
PictureHealth picDataHealth(const QByteArray& data);

/// The damage in a few Chinese words, for the messages that name it.
QString pictureDamageText(PictureDamage damage);
/// "第 N 号贴图已损坏（the damage）", the start of every message about one.
QString damagedPictureText(int number, const PictureHealth& health);

#pragma once
// PNG pictures decoded the way the pack format draws them: only grey + alpha
// and truecolour + alpha PNGs carry alpha. Every other colour type is opaque;
// a pixel its tRNS chunk makes (partly) transparent keeps the colour it has
// when drawn over black. Image import, batch import and pack frames agree.

#include <QByteArray>
#include <QImage>
#include <QString>

/// Decodes PNG bytes of any colour type, bit depth and interlacing into a
/// Format_ARGB32 image (alpha not premultiplied) by the rule above. False, an
/// English reason and a null image when the bytes are not a whole, valid PNG
/// (bad signature, header, chunk checksum or image data) or claim a size
/// their data cannot back (picturehealth.h).
bool DecodePng(const QByteArray& png, QImage& out, QString* error = nullptr);
/// The same on a file; the reason names the file.
bool ReadPngFile(const QString& path, QImage& out, QString* error = nullptr);
/// Checks the chunk structure only: signature, a valid IHDR first, every
/// chunk's checksum, a palette before the data when the colour type needs
/// one, image data, IEND, and a size the data can back. False and an
/// English reason at the first fault.
bool CheckPngStructure(const QByteArray& png, QString* error = nullptr);

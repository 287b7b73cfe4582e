#pragma once
// PNG pictures decoded with one of two transparency rules. The pack format's
// rule (pack frames and the batch PNG import): only grey + alpha and
// truecolour + alpha PNGs carry alpha; every other colour type is opaque, and
// a pixel its tRNS chunk makes (partly) transparent keeps the colour it has
// when drawn over black. The picture rule (the image import): a tRNS chunk
// is transparency like an alpha channel, as any image viewer shows it.

#include <QByteArray>
#include <QImage>
#include <QString>

enum class PngAlphaRule {
    AlphaChannelOnly,  // the pack format's rule
    AnyTransparency,   // tRNS counts as alpha too
};

/// Decodes PNG bytes of any colour type, bit depth and interlacing into a
/// Format_ARGB32 image (alpha not premultiplied) by the chosen rule. False, an
/// English reason and a null image when the bytes are not a whole, valid PNG
/// (bad signature, header, chunk checksum or image data) or claim a size
/// their data cannot back (picturehealth.h).
bool decodePng(const QByteArray& png, QImage& out, QString* error = nullptr,
               PngAlphaRule rule = PngAlphaRule::AlphaChannelOnly);
/// The same on a file; the reason names the file.
bool readPngFile(const QString& path, QImage& out, QString* error = nullptr,
                 PngAlphaRule rule = PngAlphaRule::AlphaChannelOnly);
/// Checks the chunk structure only: signature, a valid IHDR first, every
/// chunk's checksum, a palette before the data when the colour type needs
/// one, image data, IEND, and a size the data can back. False and an
/// English reason at the first fault.
bool checkPngStructure(const QByteArray& png, QString* error = nullptr);

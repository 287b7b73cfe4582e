#pragma once
// Decoding of pack frames into the rows the scene blender works on.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

/// True when the PNG's colour type carries an alpha channel (grey + alpha or
/// truecolour + alpha). Palette and tRNS transparency do not count.
bool pngHasAlphaChannel(const QByteArray& png);
/// Loads PNG bytes (and nothing else) into an image; a null image when
/// invalid or damaged (picturehealth.h).
QImage loadPngFrame(const QByteArray& png);
/// Fills `out` with the frame drawn over black (blue, green, red, fourth byte
/// per pixel) and its alpha rows, decoded by decodePng's alpha rule: a PNG
/// without an alpha channel is opaque (alpha 255, fourth byte 255). False, an
/// English reason and 0 x 0 when the bytes are no whole, valid PNG.
bool decodeImzFrame(const QByteArray& png, TPNGbuf& out, QString* error = nullptr);

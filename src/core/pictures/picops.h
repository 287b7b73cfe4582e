#pragma once
// Picture work of the pic file editor: decoding pictures of a ".pic" file,
// turning images into PNG pictures, the transparent-colour tool, images
// brought in from PNG, JPEG, BMP and GIF files, and offsets over a range.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

/// The picture decoded (PNG or JPEG, as its bytes say); null when
/// undecodable or damaged (picturehealth.h).
QImage decodePicData(const TPicdata& p);
/// The picture drawn over white at its own size; null when undecodable.
QImage picOverWhite(const TPicdata& p);
/// PNG bytes of an image; with a colour, pixels of that colour get alpha 0 and
/// all others 255 (the image's own alpha is not kept).
QByteArray imageToPngBytes(const QImage& img, std::optional<QRgb> transparent = std::nullopt);
/// A new picture of the given bytes: offsets 0, no black background.
TPicdata newPicData(const QByteArray& data);

/// Makes `colour` transparent: every pixel of that colour whose alpha is not 0
/// gets alpha 0, every other pixel keeps its alpha (255 for a JPEG or a PNG
/// without alpha channel); the picture becomes a PNG. False when undecodable.
bool makePicColourTransparent(TPicdata& p, QRgb colour);

/// Frames of a GIF file, each drawn over the GIF's background colour (the key
/// colour 48,112,112 when it has no global colour table).
struct GifFrames {
    QRgb background = 0;
    std::vector<QImage> frames;
};
/// The background colour of a GIF's logical screen descriptor (48,112,112
/// when it has no global colour table).
QRgb gifBackground(const QByteArray& gif);
/// Number of frames without decoding them; 0 when not a readable GIF.
int gifFrameCount(const QString& path);
/// Every frame of a GIF file; false when it cannot be read or holds no frame.
bool readGifFrames(const QString& path, GifFrames& out, QString* error = nullptr);

/// Pictures made from an image file by its extension: .png/.jpg/.jpeg bytes
/// unchanged, .bmp as an opaque PNG, .gif one transparent-background PNG per
/// frame. False when the file cannot be read or decoded.
bool picturesFromImageFile(const QString& path, std::vector<TPicdata>& out, QString* error = nullptr);

/// Gives pictures from..to (swapped when reversed, clamped to the list) the offsets.
void setPicOffsets(std::vector<TPicdata>& pics, int from, int to, int xs, int ys);
/// The export file name of picture i in a folder: "<i>.png" or "<i>.jpg".
QString picExportName(const TPicdata& p, int i);

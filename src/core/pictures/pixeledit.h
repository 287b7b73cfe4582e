#pragma once
// The pixel editor's operations on its editing bitmap (RGB32 pixels, no
// alpha): resizing with transparent fill, colour replacement and the custom
// colour text. Mirrors and quarter turns are QImage's own.

#include "core/pictures/palettetable.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <optional>

/// A bitmap of `width` x `height` keeping the top-left content; new columns
/// and rows are TransparentKeyColor. Non-positive sizes give a null image.
QImage resizedBitmap(const QImage& bitmap, int width, int height);
/// Every pixel of exactly `from`'s colour becomes `to`; returns how many changed.
int replaceColor(QImage& bitmap, QRgb from, QRgb to);

/// "RRGGBB" as the custom colour box shows a colour (upper-case hexadecimal).
QString colorHexText(QRgb color);
/// Reads the box's answer in the same order; nullopt when not hexadecimal.
std::optional<QRgb> colorFromHexText(const QString& text);

/// The editing bitmap of an RLE8 picture: its own size, TransparentKeyColor
/// where nothing is drawn. Null for pictures under 8 bytes, of no size or
/// damaged (picturehealth.h), so no canvas is sized from a damaged header.
QImage bitmapFromRLE8(const QByteArray& picture, const PaletteTable& palette);
/// The editing bitmap of a PNG picture drawn over TransparentKeyColor; null
/// when it cannot be decoded or is damaged.
QImage bitmapFromPng(const QByteArray& png);

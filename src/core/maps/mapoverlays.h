#pragma once
// What is drawn over a composed map: diamond outlines (cursor, selection,
// grid) and the yellow event labels.

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

/// Colours of the outlines: palette index on 8-bit views, RGB on 32-bit ones.
struct OutlineColour {
    uint8_t index;
    QRgb rgb;
};
inline constexpr OutlineColour CursorColour{23, 0xFFFF0000};  // red
inline constexpr OutlineColour GridColour{83, 0xFF800080};    // purple

/// The 2-pixel diamond of the cell anchored at `anchor`; pixels outside are skipped.
void drawSquare(QImage& image, QPoint anchor, OutlineColour colour);

/// Writes `text` with its top-left at `topLeft`, background clear:
/// `index` on 8-bit images, `rgb` on 32-bit ones.
void drawMapText(QImage& image, QPoint topLeft, const QString& text, int pointSize, uint8_t index, QRgb rgb);

/// Writes "[number]" with its top-left at (x, y), background clear, in the
/// label font (size 8). `index` is used on 8-bit images, yellow on 32-bit ones.
void drawEventLabel(QImage& image, int x, int y, int number, uint8_t index);

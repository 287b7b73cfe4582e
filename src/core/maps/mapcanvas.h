#pragma once
// The off-screen bitmap of a map view: 8-bit with the game palette in the
// RLE mode (pictures stored as palette indexes), 32-bit RGB in the pack
// modes, where the map is composed in a TScenePNGbuf and copied in once.

#include "core/pictures/palettetable.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/rle8.h"

#include <QImage>

class MapCanvas {
public:
    /// Sizes the bitmap (and, for 32-bit, the composition buffer) and sets its palette.
    void setup(int width, int height, bool indexed, const PaletteTable& palette);
    bool indexed() const { return m_image.format() == QImage::Format_Indexed8; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }
    TScenePNGbuf& buffer() { return m_buffer; }
    RLE8Surface8 surface() { return surface8(m_image); }

    /// Fills the bitmap black and, in 32-bit, clears the buffer to zero.
    void beginCompose();
    /// Copies the buffer into the bitmap row by row (32-bit only).
    void endCompose();

    /// Palette index nearest a colour (0 in 32-bit canvases).
    uint8_t indexOf(QRgb colour) const;

private:
    QImage m_image;
    TScenePNGbuf m_buffer;
    PaletteTable m_palette;
};

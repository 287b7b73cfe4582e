/*
 * Keeps the off-screen bitmap of a map view and, in 32-bit mode, the buffer the map is composed
 * in. setup comes first. Each frame then calls beginCompose, draws into the bitmap or the buffer,
 * and calls endCompose, which copies the buffer into the bitmap.
 */
#include "core/maps/mapcanvas.h"
#include "core/pictures/imzblend.h"
#include "core/pictures/palettematch.h"

#include <cstring>

void MapCanvas::setup(int width, int height, bool indexed, const PaletteTable& palette)
{
    m_palette = palette;
    const QImage::Format format = indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32;
    // The image is rebuilt only when its size or format changes, so repeated setups of the same
    // view keep the same allocation.
    if (m_image.width() != width || m_image.height() != height || m_image.format() != format)
        m_image = QImage(width, height, format);
    if (indexed) {
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = palette.argb(i);
        m_image.setColorTable(table);
        // In the 8-bit mode the map is drawn straight into the image, so the buffer is emptied.
        m_buffer = TScenePNGbuf{};
    } else if (m_buffer.width != width || m_buffer.Height != height) {
        initScenePNGBuf(m_buffer, width, height);
    }
}

uint8_t MapCanvas::indexOf(QRgb colour) const
{
    return indexed() ? uint8_t(matchPaletteColor(colour, m_palette, 256)) : 0;
}

void MapCanvas::beginCompose()
{
    if (indexed()) {
        m_image.fill(indexOf(qRgb(0, 0, 0)));
        return;
    }
    // The bitmap itself is overwritten whole by endCompose.
    clearScenePNGBuf(m_buffer);
}

void MapCanvas::endCompose()
{
    if (indexed())
        return;
    const int rows = std::min(m_buffer.Height, m_image.height());
    const int columns = std::min(m_buffer.width, m_image.width());
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = 0; y < rows; ++y) {
        // The fourth byte of a composed pixel is not an alpha; the bitmap is opaque.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(m_buffer.data[size_t(y)].constData());
        uint32_t* dst = reinterpret_cast<uint32_t*>(bits + y * stride);
        for (int x = 0; x < columns; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
}

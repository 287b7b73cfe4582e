// The battle data editor's field picture: cells anchored at (1152, 18) in a
// 2304 x 1152 view, black without a field, stretched onto the thumbnail square.
#include "core/maps/mapshapes.h"
#include "core/maps/warthumbnail.h"

#include <gtest/gtest.h>

namespace {

// A one-pixel RLE picture of palette index `colour`, its anchor on that pixel.
Tgrppic dot(int colour)
{
    Tgrppic p;
    p.data = QByteArray("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00\x01", 11);
    p.data.append(char(colour));
    return p;
}

PaletteTable greys()
{
    PaletteTable palette;
    for (int i = 0; i < 256; ++i)
        palette.rgb[size_t(i * 3)] = palette.rgb[size_t(i * 3 + 1)] = palette.rgb[size_t(i * 3 + 2)] = uint8_t(i);
    return palette;
}

QPoint anchor(int c, int r)
{
    return QPoint(1152 + 18 * (c - r), 18 + 9 * (c + r));
}

} // namespace

TEST(WarThumbnail, FieldDrawnAtItsAnchors)
{
    MapPictures pictures;
    pictures.setRle({dot(10), dot(20), dot(30)});
    Tmap field = makeMap(mapshape::WarLayers, 64, 64);
    for (auto& row : field.maplayer[0].pic)
        std::fill(row.begin(), row.end(), int16_t(-2));  // -2 draws nothing
    field.maplayer[0].pic[0][0] = 2 * 1;
    field.maplayer[0].pic[20][10] = -1;   // -1 is picture 0
    field.maplayer[1].pic[63][62] = 2 * 2;  // (63, 63) anchors on the row below the view
    field.maplayer[1].pic[5][5] = 2 * 0;  // building 0 draws nothing
    const QImage view = drawWarThumbnailView(&field, pictures, greys());
    ASSERT_EQ(view.size(), QSize(2304, 1152));
    EXPECT_EQ(view.pixelIndex(anchor(0, 0)), 20);
    EXPECT_EQ(view.pixelIndex(anchor(10, 20)), 10);
    EXPECT_EQ(view.pixelIndex(anchor(62, 63)), 30);
    EXPECT_EQ(view.pixelIndex(anchor(5, 5)), 0);
    EXPECT_EQ(view.pixelIndex(anchor(5, 6)), 0);
}

TEST(WarThumbnail, BlackWithoutAFieldAndStretchedToTheSquare)
{
    MapPictures pictures;
    pictures.setRle({dot(10)});
    const PaletteTable palette = greys();
    const QImage indexed = drawWarThumbnailView(nullptr, pictures, palette);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    // A field too small for a battle field is drawn as none, in 32 bits too.
    MapPictures pack;
    pack.setPack(TImzFile());
    const Tmap broken = makeMap(1, 3, 3);
    const QImage rgb = drawWarThumbnailView(&broken, pack, palette);
    ASSERT_EQ(rgb.format(), QImage::Format_RGB32);
    for (const QImage& view : {indexed, rgb}) {
        const QImage plain = view.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < plain.height(); y += 97)
            for (int x = 0; x < plain.width(); x += 89)
                ASSERT_EQ(plain.pixel(x, y), 0xFF000000u) << x << ' ' << y;
    }
    for (int s : {1, 3, 20}) {
        const QImage thumb = stretchWarThumbnail(rgb, s);
        EXPECT_EQ(thumb.size(), QSize(128 * s, 128 * s));
        EXPECT_EQ(thumb.format(), QImage::Format_RGB32);
        EXPECT_EQ(thumb.pixel(64 * s, 64 * s), 0xFF000000u);
    }
}

// Stretched without smoothing: cell edges stay sharp, so every pixel of the
// thumbnail has a colour of the view, never a blend of two neighbours. The
// view is a checkerboard of red and green 18 x 9 tiles, the cell's size.
TEST(WarThumbnail, StretchedWithoutBlendingColours)
{
    QImage view(2304, 1152, QImage::Format_RGB32);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            view.setPixel(x, y, (x / 18 + y / 9) % 2 ? qRgb(255, 0, 0) : qRgb(0, 160, 0));
    for (int s : {1, 3, 7}) {
        const QImage thumb = stretchWarThumbnail(view, s);
        ASSERT_EQ(thumb.size(), QSize(128 * s, 128 * s));
        for (int y = 0; y < thumb.height(); ++y)
            for (int x = 0; x < thumb.width(); ++x) {
                const QRgb c = thumb.pixel(x, y);
                ASSERT_TRUE(c == qRgb(255, 0, 0) || c == qRgb(0, 160, 0)) << "scale " << s << " at " << x << ',' << y;
            }
    }
}

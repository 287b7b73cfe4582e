// Picture groups: the index and data files, then every picture drawn into
// every kind of target at clipping positions.
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "fuzzinput.h"

#include <QPainter>

namespace {

// Byte i gets i/3, so bytes 0–2 hold 0, bytes 3–5 hold 1, and so on: each run of three bytes
// shares one value.
PaletteTable greyPalette()
{
    PaletteTable p;
    for (size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = uint8_t(i / 3);
    return p;
}

void drawEverywhere(const QByteArray& picture, const PaletteTable& palette)
{
    // Static, so it is built from the palette of the first call; every call passes the one palette
    // made at the top of LLVMFuzzerTestOneInput.
    static const auto lut = paletteLut32(palette);
    // Four placements: at the origin, inside, and past the left and top edges, so each target is
    // clipped on different sides.
    for (const auto& [anchored, x, y] : {std::tuple{false, 0, 0}, {true, 3, 5}, {true, -7, 40}, {false, 30, -9}}) {
        QImage i8(17, 23, QImage::Format_Indexed8), i24(17, 23, QImage::Format_BGR888), i32(17, 23, QImage::Format_ARGB32);
        drawRLE8(picture.constData(), picture.size(), surface8(i8), anchored, x, y);
        drawRLE8(picture.constData(), picture.size(), surface24(i24), palette, anchored, x, y);
        drawRLE8(picture.constData(), picture.size(), surface32(i32), lut.data(), anchored, x, y);
        // A fourth format, drawn through the QImage overload.
        QImage other(9, 11, QImage::Format_RGB16);
        drawRLE8(picture, other, palette, anchored, x, y);
        {
            QPainter painter(&i32);
            drawRLE8(picture, painter, palette, anchored, x, y);
        }
        for (QImage::Format format : {QImage::Format_Indexed8, QImage::Format_RGB888, QImage::Format_RGB32}) {
            Tbmpdata bmp;
            bmp.pixelperbit = format;
            bmp.width = 13;
            bmp.height = 6;
            // Rows of 13×4 bytes, enough for 13 pixels at up to four bytes each in all three
            // formats.
            bmp.data.assign(6, QByteArray(13 * 4, '\0'));
            drawRLE8(picture, bmp, palette, anchored, x, y);
        }
    }
    renderRLE8(picture, palette);
    pictureSize(picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PaletteTable palette = greyPalette();
    const auto parts = splitInput(data, size, 2);
    PictureGroup group;
    // Unreadable group bytes end the run with nothing drawn.
    if (!readPictureGroupBytes(parts[0], parts[1], group))
        return 0;
    for (const Tgrppic& picture : group)
        drawEverywhere(picture.data, palette);
    // Round trip: the group is turned back into index and data bytes and read into itself; a
    // refusal traps.
    if (readPictureGroupBytes(pictureGroupIndexBytes(group), pictureGroupDataBytes(group), group) == false)
        __builtin_trap();  // what was read must read again after writing
    return 0;
}

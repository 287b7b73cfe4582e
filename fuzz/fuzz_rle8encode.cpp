// The RLE8 encoder over any bitmap (size and pixels from the input) in each
// transparency mode; what it writes must decode to a picture of its size.
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "fuzzinput.h"

#include <cstring>

namespace {

PaletteTable colourPalette()
{
    PaletteTable p;
    for (size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = uint8_t(i * 37 + i / 3);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PaletteTable palette = colourPalette();
    if (size < 4)
        return 0;
    const int width = 1 + data[0] % 300;
    const int height = 1 + data[1] % 64;
    const int mode = data[2] % 3;
    const int paletteCount = 1 + data[3];
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0);
    const size_t bytes = std::min<size_t>(size - 4, size_t(image.sizeInBytes()));
    std::memcpy(image.bits(), data + 4, bytes);
    const QRgb key = image.pixel(0, 0);
    const QRect rect(data[0] % 5, data[1] % 3, width, height);
    const QByteArray picture = encodeRLE8(image, rect, RLE8Transparency(mode), key, -3, 7, palette, paletteCount);
    RLE8Header header;
    if (!readRLE8Header(picture, header) || header.height != rect.height())
        __builtin_trap();
    renderRLE8(picture, palette);
    return 0;
}

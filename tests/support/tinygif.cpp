/*
 * Writes GIF89a files by hand: tinyGif emits the header, a four-entry global colour table and one
 * full-screen frame per TinyGifFrame, with each frame's pixels packed by lzwCodes. readRLE8Indexes
 * stands apart and decodes RLE8 picture bytes into a grid of palette indexes.
 */
#include "support/tinygif.h"

#include <QtEndian>

namespace {

void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// LZW with 2-bit colours: a clear code before every second pixel keeps the
// table from growing past 3-bit codes, so no code width change ever happens.
QByteArray lzwCodes(const std::vector<int>& pixels)
{
    // A minimum code size of 2 makes 4 the clear code and 5 the end code; after a clear the next
    // entry is 6, and a pixel pair adds only that one, so codes stay below 8.
    const int clear = 4, end = 5, width = 3;
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(clear);
        codes.push_back(pixels[i]);
    }
    codes.push_back(end);
    QByteArray packed;
    unsigned buffer = 0;
    int bits = 0;
    for (int code : codes) {
        // Codes are packed least significant bit first: clear 4 followed by pixel 1 fills the low
        // six bits with 4 + (1 << 3) = 12.
        buffer |= unsigned(code) << bits;
        bits += width;
        for (; bits >= 8; bits -= 8, buffer >>= 8)
            packed.append(char(buffer & 0xFF));
    }
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    QByteArray blocks(1, char(2));  // minimum code size
    // The data goes out in sub-blocks of at most 255 bytes, each after its length byte, and a
    // zero-length block ends it.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size())).append(block);
    }
    return blocks.append(char(0));
}

} // namespace

QByteArray tinyGif(int width, int height, const std::vector<QRgb>& colours, int background,
                   const std::vector<TinyGifFrame>& frames)
{
    QByteArray gif("GIF89a");
    put16(gif, width);
    put16(gif, height);
    gif.append(char(0x91)).append(char(background)).append(char(0));  // global table of 4 colours
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < int(colours.size()) ? colours[size_t(i)] : 0;
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    for (const TinyGifFrame& f : frames) {
        const bool keyed = f.transparentIndex >= 0;
        // The graphic control extension sets the transparency flag only when the frame names an
        // index.
        gif.append("\x21\xF9\x04", 3).append(char(keyed ? 1 : 0));
        put16(gif, 10);
        gif.append(char(keyed ? f.transparentIndex : 0)).append(char(0));
        gif.append(char(0x2C));
        put16(gif, 0);
        put16(gif, 0);
        put16(gif, width);
        put16(gif, height);
        gif.append(char(0));
        gif.append(lzwCodes(f.pixels));
    }
    return gif.append(char(0x3B));
}

bool readRLE8Indexes(const QByteArray& picture, RLE8Indexes& out)
{
    if (picture.size() < 8)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(picture.constData());
    out.width = qFromLittleEndian<qint16>(p);
    out.height = qFromLittleEndian<qint16>(p + 2);
    out.xOffset = qFromLittleEndian<qint16>(p + 4);
    out.yOffset = qFromLittleEndian<qint16>(p + 6);
    out.pixels.assign(size_t(std::max(0, out.width * out.height)), -1);
    qsizetype at = 8;
    for (int y = 0; y < out.height; ++y) {
        if (at >= picture.size())
            return false;
        // Each row starts with its byte count; inside it, a skip byte moves x and a count byte
        // precedes that many indexes, so the row bytes 5, 2, 3, 7, 8, 9 paint x = 2 to 4.
        const qsizetype rowEnd = at + 1 + p[at];
        if (rowEnd > picture.size())
            return false;
        int x = 0;
        for (++at; at < rowEnd;) {
            x += p[at++];
            const int count = at < rowEnd ? p[at++] : 0;
            for (int i = 0; i < count; ++i, ++x) {
                if (at >= rowEnd || x >= out.width)
                    return false;
                out.pixels[size_t(y * out.width + x)] = p[at++];
            }
        }
    }
    // Bytes left over after the last row also make it fail.
    return at == picture.size();
}

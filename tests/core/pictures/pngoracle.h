/*
 * Decodes a PNG into 8-bit RGBA pixels with a reader separate from the program's decoder, for the
 * decoding tests to compare against. oracleDecodePng walks the chunks once, keeping the IHDR
 * fields and the joined PLTE, tRNS and IDAT bodies. It inflates the data, undoes the row filters
 * with unfilter, then reads each pixel's samples with sample and widens non-palette ones with
 * scaled. Interlaced files, and data that does not inflate to height rows of 1 + stride bytes,
 * leave ok false.
 */
#pragma once
// A PNG reader written from the format's description for the tests alone, to
// check the program's decoding against: non-interlaced files of every colour
// type and bit depth, tRNS included. No checksums, no ancillary chunks but
// tRNS. 16-bit samples keep their high byte, low depths are scaled to 0..255.

#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct OraclePng {
    bool ok = false;
    int width = 0, height = 0, depth = 0, colourType = 0;
    bool interlaced = false;
    std::vector<std::array<uint8_t, 4>> rgba;  // row by row: red, green, blue, alpha
};

namespace oracle_detail {

// Samples per pixel: one for grey and palette index, two for grey with alpha, three for RGB, and
// four for any other type, 6 among them.
inline int channels(int colourType)
{
    switch (colourType) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    default: return 4;
    }
}

// Paeth predictor: of left a, up b and upper-left c, returns the one nearest a + b - c, ties going
// to a, then b. For a = 10, b = 20, c = 15, p = 15 and the distances are 5, 5 and 0, so c.
inline int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Undoes the filters in place: `rows` holds height rows of 1 + stride bytes.
inline void unfilter(QByteArray& rows, int height, int stride, int pixelBytes)
{
    auto* d = reinterpret_cast<uint8_t*>(rows.data());
    for (int y = 0; y < height; ++y) {
        uint8_t* row = d + qsizetype(y) * (stride + 1);
        const uint8_t* up = y > 0 ? row - (stride + 1) : nullptr;
        const int filter = row[0];
        for (int i = 1; i <= stride; ++i) {
            // Byte 0 of a row is its filter type, so i starts at 1. The left neighbour is the byte
            // pixelBytes back, and the bytes of the first pixel read a and c as 0, as the top row
            // reads b and c.
            const int a = i > pixelBytes ? row[i - pixelBytes] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i > pixelBytes ? up[i - pixelBytes] : 0;
            // Average rounds down, type 0 or any unknown type adds nothing, and the uint8_t sum
            // wraps modulo 256.
            const int add = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
            row[i] = uint8_t(row[i] + add);
        }
    }
}

inline int sample(const uint8_t* row, int k, int depth)
{
    if (depth == 16)
        return (row[2 * k] << 8) | row[2 * k + 1];
    if (depth == 8)
        return row[k];
    const int bit = k * depth;
    // Low depths pack from the high bit. For depth 2 and k = 5 the sample starts at bit 10, so
    // byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3.
    return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
}

inline uint8_t scaled(int value, int depth)
{
    // Depth 4 value 10 widens to 10 * 255 / 15 = 170.
    return depth == 16 ? uint8_t(value >> 8) : depth == 8 ? uint8_t(value) : uint8_t(value * 255 / ((1 << depth) - 1));
}

} // namespace oracle_detail

inline OraclePng oracleDecodePng(const QByteArray& png)
{
    using namespace oracle_detail;
    OraclePng out;
    QByteArray palette, trns, data;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4), body = png.mid(at + 8, length);
        if (type == "IHDR") {
            out.width = int(qFromBigEndian<quint32>(body.constData()));
            out.height = int(qFromBigEndian<quint32>(body.constData() + 4));
            out.depth = uint8_t(body[8]);
            out.colourType = uint8_t(body[9]);
            out.interlaced = body[12] != 0;
        }
        palette += type == "PLTE" ? body : QByteArray();
        trns += type == "tRNS" ? body : QByteArray();
        data += type == "IDAT" ? body : QByteArray();
        at += 12 + length;
    }
    const int bits = channels(out.colourType) * out.depth;
    const int stride = (out.width * bits + 7) / 8;
    const qsizetype size = qsizetype(out.height) * (stride + 1);
    // qUncompress takes a 4-byte big-endian expected size ahead of the zlib data, so the IDAT
    // stream is given the size it must inflate to.
    QByteArray prefixed(4, '\0');
    qToBigEndian<quint32>(quint32(size), prefixed.data());
    QByteArray rows = qUncompress(prefixed + data);
    if (out.interlaced || rows.size() != size)
        return out;
    // Filters work on whole bytes, so depths below 8 use a step of 1.
    unfilter(rows, out.height, stride, std::max(1, bits / 8));
    const auto* u8 = reinterpret_cast<const uint8_t*>(palette.constData());
    const auto* t8 = reinterpret_cast<const uint8_t*>(trns.constData());
    // Grey and RGB tRNS hold one 16-bit big-endian value per channel, compared with the raw
    // samples before widening.
    const auto trnsValue = [&](int i) { return (t8[2 * i] << 8) | t8[2 * i + 1]; };
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(rows.constData()) + qsizetype(y) * (stride + 1) + 1;
        for (int x = 0; x < out.width; ++x) {
            const int d = out.depth, n = channels(out.colourType);
            std::array<int, 4> s{};
            for (int c = 0; c < n; ++c)
                s[size_t(c)] = sample(row, x * n + c, d);
            std::array<uint8_t, 4> p{};
            if (out.colourType == 3) {
                // A palette index past the end of tRNS is opaque.
                p = {u8[3 * s[0]], u8[3 * s[0] + 1], u8[3 * s[0] + 2], uint8_t(s[0] < trns.size() ? t8[s[0]] : 255)};
            } else if (out.colourType == 0 || out.colourType == 4) {
                const uint8_t g = scaled(s[0], d);
                const bool keyed = out.colourType == 0 && trns.size() >= 2 && s[0] == trnsValue(0);
                p = {g, g, g, out.colourType == 4 ? scaled(s[1], d) : uint8_t(keyed ? 0 : 255)};
            } else {
                const bool keyed = out.colourType == 2 && trns.size() >= 6 && s[0] == trnsValue(0) && s[1] == trnsValue(1)
                    && s[2] == trnsValue(2);
                p = {scaled(s[0], d), scaled(s[1], d), scaled(s[2], d),
                     out.colourType == 6 ? scaled(s[3], d) : uint8_t(keyed ? 0 : 255)};
            }
            out.rgba.push_back(p);
        }
    }
    out.ok = true;
    return out;
}

#pragma once
// Pictures in memory: group entries, bitmaps, the imz packs' frames and the
// decoded colour and alpha rows they are drawn from.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

/// One picture of a group: its encoded bytes (empty for an empty picture).
struct Tgrppic {
    QByteArray data;
};

struct Tbmpdata {
    QImage::Format pixelperbit = QImage::Format_Indexed8;
    int32_t height = 0;
    int32_t width = 0;
    std::vector<QByteArray> data;  // rows
};

struct TPicdata {
    int32_t pictype = 0;
    int32_t xs = 0;
    int32_t ys = 0;
    int32_t blackground = 0;
    QByteArray data;  // the file stores its length through the end offsets
};

struct TPNGdata {
    QByteArray data;
};

/// A decoded picture: colour rows premultiplied over black plus alpha rows.
struct TPNGbuf {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<QByteArray> data;
    std::vector<QByteArray> alpha;
};

/// One entry of a pack: its anchor offsets and its frames; the pack stores
/// the frame count and lengths, the writer takes them from `framedata`.
struct TimzPng {
    int16_t x = 0;
    int16_t y = 0;
    int32_t storedEmptyCount = 0;  // what the pack stored for an entry without frames (0 or below), written back as read
    std::vector<TPNGdata> framedata;
    std::vector<TPNGbuf> PNG;  // the frames decoded, when the owner decoded them
};
using PimzPNG = TimzPng*;

struct Timz {
    std::vector<TimzPng> imzPNG;
};
using Pimz = Timz*;

/// 32-bit composition buffer of a whole map view (four bytes a pixel).
struct TScenePNGbuf {
    int32_t width = 0;
    int32_t Height = 0;
    std::vector<QByteArray> data;
};
using PScenePNGbuf = TScenePNGbuf*;

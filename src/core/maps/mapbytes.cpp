/*
 * Converts map cells between in-memory layers and their little-endian int16 byte layout. readRows
 * is the one reader: readMapCells runs it over every layer, carrying the offset from one layer
 * into the next, while readLayerCells sizes a single layer and reads it from byte 0. The append
 * functions write cells back in that same order.
 */
#include "core/maps/mapbytes.h"

#include <QFile>
#include <QtEndian>

namespace {

// Fills the rows in place and returns the offset just past them. The offset grows by two bytes per
// cell even where the bytes have run out, so cells past the end of a short buffer keep their
// earlier values.
qsizetype readRows(std::vector<std::vector<int16_t>>& rows, const QByteArray& bytes, qsizetype at)
{
    const char* data = bytes.constData();
    for (std::vector<int16_t>& row : rows) {
        const qsizetype width = qsizetype(row.size());
        if (width == 0)
            continue;  // an empty row has no storage to copy into (a map of width 0)
        if (at >= 0 && at + 2 * width <= bytes.size()) {
            // A whole row at once: a plain copy on a little-endian machine.
            qFromLittleEndian<int16_t>(data + at, width, row.data());
            at += 2 * width;
            continue;
        }
        for (int16_t& cell : row) {
            if (at + 2 <= bytes.size())
                cell = qFromLittleEndian<int16_t>(data + at);
            at += 2;
        }
    }
    return at;
}

} // namespace

qsizetype readMapCells(Tmap& map, const QByteArray& bytes, qsizetype offset)
{
    for (Tmaplayer& layer : map.maplayer)
        offset = readRows(layer.pic, bytes, offset);
    return offset;
}

void readLayerCells(Tmaplayer& layer, int columns, int rows, const QByteArray& bytes)
{
    // Every cell starts at zero, so cells that a short file does not reach stay zero.
    layer.pic.assign(size_t(rows), std::vector<int16_t>(size_t(columns), 0));
    readRows(layer.pic, bytes, 0);
}

void appendLayerCells(const Tmaplayer& layer, QByteArray& out)
{
    for (const std::vector<int16_t>& row : layer.pic) {
        if (row.empty())
            continue;  // nothing to copy, and no storage to copy from
        const qsizetype at = out.size();
        out.resize(at + qsizetype(row.size()) * 2);
        qToLittleEndian<int16_t>(row.data(), qsizetype(row.size()), out.data() + at);
    }
}

void appendMapCells(const Tmap& map, QByteArray& out)
{
    for (const Tmaplayer& layer : map.maplayer)
        appendLayerCells(layer, out);
}

void appendInt32(QByteArray& out, int32_t value)
{
    char b[4];
    qToLittleEndian<int32_t>(value, b);
    out.append(b, 4);
}

int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}


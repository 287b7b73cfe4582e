/*
 * Draws frame 0 of pack pictures onto 8-bit palette surfaces, either full-size or sampled. The
 * fully opaque pixels of a picture are mapped to palette indexes on its first draw and kept in
 * m_opaque, with m_mapped marking the pictures already tried, so each picture is mapped at most
 * once. Partly transparent pixels are blended over the palette colour already in the target on
 * every draw, and the blended colour is mapped back through a hashed cache of nearest colours.
 * Both draw overloads call drawable, clip the frame, and then call drawPixel for each pixel they
 * keep.
 */
#include "core/maps/packpalettedraw.h"
#include "core/pictures/imzblend.h"
#include "core/pictures/palettematch.h"

#include <algorithm>

namespace {

constexpr uint32_t kCacheSlots = 1u << 16;
// Keys use only 24 bits of colour, so this bit keeps every stored key different from the 0 the key
// vector starts with.
constexpr uint32_t kFilled = 0x1000000u;  // so black can be cached too

bool wholeRows(const TPNGbuf& f)
{
    // A frame counts only when every row holds width*4 colour bytes and width alpha bytes. For
    // example, a frame 10 wide needs 40 and 10 bytes per row.
    if (f.width <= 0 || f.height <= 0 || qsizetype(f.data.size()) < f.height || qsizetype(f.alpha.size()) < f.height)
        return false;
    for (int r = 0; r < f.height; ++r)
        if (f.data[size_t(r)].size() < qsizetype(f.width) * 4 || f.alpha[size_t(r)].size() < f.width)
            return false;
    return true;
}

} // namespace

PackPaletteDrawer::PackPaletteDrawer(const Timz& pack, const PaletteTable& palette)
    : m_pack(pack), m_palette(palette), m_cacheKeys(kCacheSlots, 0u), m_cacheValues(kCacheSlots, 0)
{
    const size_t entries = pack.imzPNG.size();
    m_opaque.resize(entries);
    m_mapped.assign(entries, false);
}

uint8_t PackPaletteDrawer::nearest(QRgb colour)
{
    const uint32_t key = (colour & 0xFFFFFFu) | kFilled;
    // Multiplies the key by a fixed odd constant and keeps 16 bits as the slot. A colour that
    // lands in a taken slot replaces the old entry, so the cache never grows past kCacheSlots.
    const uint32_t slot = ((key * 2654435761u) >> 16) & (kCacheSlots - 1);
    if (m_cacheKeys[slot] != key) {
        m_cacheKeys[slot] = key;
        m_cacheValues[slot] = uint8_t(matchPaletteColor(colour, m_palette, 256));
    }
    return m_cacheValues[slot];
}

const TPNGbuf* PackPaletteDrawer::frameOf(int picture) const
{
    // Pictures are bounded by the entry count taken at construction, not by the pack's current
    // size.
    if (picture < 0 || size_t(picture) >= m_opaque.size())
        return nullptr;
    const TimzPng& e = m_pack.imzPNG[size_t(picture)];
    if (e.PNG.empty())
        return nullptr;
    return &e.PNG[0];
}

const std::vector<uint8_t>& PackPaletteDrawer::opaqueIndexes(int picture, const TPNGbuf& f)
{
    std::vector<uint8_t>& out = m_opaque[size_t(picture)];
    if (m_mapped[size_t(picture)])
        return out;
    // The picture is marked before the row check, so a frame with short rows is tried only once
    // and keeps an empty vector.
    m_mapped[size_t(picture)] = true;
    if (!wholeRows(f))
        return out;  // empty: the picture is not drawn
    out.resize(size_t(f.width) * size_t(f.height));
    for (int r = 0; r < f.height; ++r) {
        const uchar* src = reinterpret_cast<const uchar*>(f.data[size_t(r)].constData());
        for (int c = 0; c < f.width; ++c, src += 4)
            out[size_t(r) * size_t(f.width) + size_t(c)] = nearest(qRgb(src[2], src[1], src[0]));
    }
    return out;
}

PackPaletteDrawer::FrameRow PackPaletteDrawer::frameRow(const TPNGbuf& f, const uint8_t* indexes, int r)
{
    return {reinterpret_cast<const uchar*>(f.alpha[size_t(r)].constData()),
            reinterpret_cast<const uchar*>(f.data[size_t(r)].constData()), indexes + size_t(r) * size_t(f.width)};
}

inline void PackPaletteDrawer::drawPixel(const FrameRow& row, int c, uint8_t& dst)
{
    const unsigned a = row.alpha[c];
    // At alpha 255 the precomputed index is used and at alpha 0 the target is left alone. Any
    // other alpha blends the frame colour over the palette colour under it and maps the result
    // back.
    if (a == 255) {
        dst = row.indexes[c];
    } else if (a != 0) {
        const QRgb under = m_palette.argb(dst);
        const uchar* s = row.bgrx + 4 * c;
        dst = nearest(qRgb(int(overBackground(s[2], a, uint(qRed(under)))), int(overBackground(s[1], a, uint(qGreen(under)))),
                           int(overBackground(s[0], a, uint(qBlue(under))))));
    }
}

const TPNGbuf* PackPaletteDrawer::drawable(int picture, const uint8_t*& indexes)
{
    const TPNGbuf* f = frameOf(picture);
    if (!f)
        return nullptr;
    const std::vector<uint8_t>& all = opaqueIndexes(picture, *f);
    indexes = all.data();
    // An empty index vector means the frame failed wholeRows, so the picture draws nothing.
    return all.empty() ? nullptr : f;
}

void PackPaletteDrawer::draw(const RLE8Surface8& target, int picture, int x, int y)
{
    const uint8_t* indexes = nullptr;
    const TPNGbuf* f = target.bits ? drawable(picture, indexes) : nullptr;
    if (!f)
        return;
    const TimzPng& e = m_pack.imzPNG[size_t(picture)];
    // Subtracts the entry's offset from the anchor. For example, anchor (100, 50) with offset (16,
    // 40) puts the frame's corner at (84, 10).
    const int left = x - e.x, top = y - e.y;
    // These are the frame columns that fall inside the target. For example, left -5, frame width
    // 20 and target width 10 give c0 5 and c1 15.
    const int c0 = std::max(0, -left), c1 = std::min(f->width, target.width - left);
    const int r0 = std::max(0, -top), r1 = std::min(f->height, target.height - top);
    for (int r = r0; r < r1 && c0 < c1; ++r) {
        const FrameRow from = frameRow(*f, indexes, r);
        uint8_t* row = target.bits + qsizetype(top + r) * target.stride;
        for (int c = c0; c < c1; ++c)
            drawPixel(from, c, row[left + c]);
    }
}

void PackPaletteDrawer::draw(const RLE8SampledSurface8& target, int picture, int x, int y)
{
    const uint8_t* indexes = nullptr;
    const TPNGbuf* f = target.target.bits ? drawable(picture, indexes) : nullptr;
    if (!f)
        return;
    const TimzPng& e = m_pack.imzPNG[size_t(picture)];
    const int left = x - e.x, top = y - e.y;
    // The target columns whose sampled column lies inside the frame and the full picture.
    const int x0 = target.firstColumn[std::clamp(left, 0, target.fullWidth)];
    const int x1 = target.firstColumn[std::clamp(left + f->width, 0, target.fullWidth)];
    const int r0 = std::max(0, -top), r1 = std::min(f->height, target.fullHeight - top);
    for (int r = r0; r < r1 && x0 < x1; ++r) {
        // A negative targetRow means the shrink drops that full-picture row.
        const int ty = target.targetRow[top + r];
        if (ty < 0)
            continue;
        const FrameRow from = frameRow(*f, indexes, r);
        uint8_t* row = target.target.bits + qsizetype(ty) * target.target.stride;
        for (int tx = x0; tx < x1; ++tx)
            drawPixel(from, target.sourceColumn[tx] - left, row[tx]);
    }
}

#pragma once
// Pack pictures drawn onto an 8-bit palette picture: every pixel is laid
// over the palette colour beneath it, as the PNG itself would be drawn, and
// mapped back to the nearest palette colour. Opaque pixels of a picture are
// mapped once, the first time the picture is drawn; blended colours go
// through a cache, so a whole map costs few palette searches.

#include "core/pictures/palettetable.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/rle8.h"

#include <vector>

class PackPaletteDrawer {
public:
    /// The pack must stay unchanged (and decoded) while the drawer is used.
    PackPaletteDrawer(const Timz& pack, const PaletteTable& palette);

    /// Decoded frame 0 of `picture` anchored at (x, y), clipped to the
    /// target; entries outside the pack, without frames or undecoded draw nothing.
    void draw(const RLE8Surface8& target, int picture, int x, int y);
    /// The same on a shrunk target: only the pixels the shrink keeps, each
    /// laid over what the full picture would hold beneath it.
    void draw(const RLE8SampledSurface8& target, int picture, int x, int y);

    /// Palette index nearest to a colour, through the cache.
    uint8_t nearest(QRgb colour);

private:
    const TPNGbuf* frameOf(int picture) const;
    const std::vector<uint8_t>& opaqueIndexes(int picture, const TPNGbuf& frame);
    /// Frame 0 of `picture` and its opaque indexes; null when it draws nothing.
    const TPNGbuf* drawable(int picture, const uint8_t*& indexes);
    /// One row of a frame: its alphas, its blue, green, red, unused bytes and its opaque indexes.
    struct FrameRow {
        const uchar* alpha;
        const uchar* bgrx;
        const uint8_t* indexes;
    };
    static FrameRow frameRow(const TPNGbuf& frame, const uint8_t* indexes, int r);
    /// Lays pixel `c` of a frame row over `dst`.
    void drawPixel(const FrameRow& row, int c, uint8_t& dst);

    const Timz& m_pack;
    PaletteTable m_palette;
    std::vector<std::vector<uint8_t>> m_opaque;  // per picture, width x height; empty until drawn
    std::vector<bool> m_mapped;
    std::vector<uint32_t> m_cacheKeys;
    std::vector<uint8_t> m_cacheValues;
};

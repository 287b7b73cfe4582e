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

    /// Palette index nearest to a colour, through the cache.
    uint8_t nearest(QRgb colour);

private:
    const TPNGbuf* frameOf(int picture) const;
    const std::vector<uint8_t>& opaqueIndexes(int picture, const TPNGbuf& frame);
    void drawRow(const TPNGbuf& frame, const uint8_t* indexes, int r, int c0, int c1, uint8_t* row, int left);

    const Timz& m_pack;
    PaletteTable m_palette;
    std::vector<std::vector<uint8_t>> m_opaque;  // per picture, width x height; empty until drawn
    std::vector<bool> m_mapped;
    std::vector<uint32_t> m_cacheKeys;
    std::vector<uint8_t> m_cacheValues;
};

// Rectangles of cells kept by the map editors' undo steps: what is taken,
// what is written back, and the edges of the map.
#include "core/maps/mappatch.h"
#include "core/maps/mapshapes.h"

#include <gtest/gtest.h>

namespace {

// Every cell holds a number telling its layer, row and column apart.
Tmap numbered(int layers, int columns, int rows)
{
    Tmap map = makeMap(layers, columns, rows);
    for (int l = 0; l < layers; ++l)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                map.maplayer[size_t(l)].pic[size_t(r)][size_t(c)] = int16_t(1000 * l + 100 * r + c);
    return map;
}

struct PatchCase {
    const char* name;
    QRect asked;
    QRect kept;
};

class PatchEdges : public testing::TestWithParam<PatchCase> {};

// The patch keeps the asked rectangle clipped to the map; written over a
// cleared map it brings back exactly those cells of every layer.
TEST_P(PatchEdges, TakenAndPutBack)
{
    const Tmap original = numbered(3, 6, 5);
    const MapPatch patch = takePatch(original, GetParam().asked);
    EXPECT_EQ(patch.rect, GetParam().kept);
    EXPECT_EQ(patch.values.size(), size_t(3 * GetParam().kept.width() * GetParam().kept.height()));
    Tmap cleared = makeMap(3, 6, 5);
    putPatch(cleared, patch);
    for (int l = 0; l < 3; ++l)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c) {
                const int16_t expected = GetParam().kept.contains(c, r) ? original.maplayer[size_t(l)].pic[size_t(r)][size_t(c)] : 0;
                ASSERT_EQ(cleared.maplayer[size_t(l)].pic[size_t(r)][size_t(c)], expected) << l << " " << r << " " << c;
            }
}

INSTANTIATE_TEST_SUITE_P(MapPatch, PatchEdges,
                         testing::Values(PatchCase{"inside", QRect(1, 2, 3, 2), QRect(1, 2, 3, 2)},
                                         PatchCase{"one_cell", QRect(5, 4, 1, 1), QRect(5, 4, 1, 1)},
                                         PatchCase{"over_the_top_left", QRect(-2, -1, 4, 3), QRect(0, 0, 2, 2)},
                                         PatchCase{"over_the_bottom_right", QRect(4, 3, 5, 5), QRect(4, 3, 2, 2)},
                                         PatchCase{"outside", QRect(7, 0, 2, 2), QRect()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A map that lost columns since the patch was taken (another field of other
// size) takes the cells that still exist and nothing beyond.
TEST(MapPatch, SmallerMapTakesWhatFits)
{
    const MapPatch patch = takePatch(numbered(2, 6, 5), QRect(3, 1, 3, 2));
    Tmap small = makeMap(2, 4, 5);
    putPatch(small, patch);
    EXPECT_EQ(small.maplayer[1].pic[2][3], 1000 + 200 + 3);
    EXPECT_EQ(small.maplayer[0].pic[1][3], 100 + 3);
    EXPECT_EQ(small.maplayer[0].pic[1].size(), 4u);
}

// Of two patches of the same cells only the layers that differ stay, and
// either patch still writes its state of those layers.
TEST(MapPatch, KeepsTheChangedLayersOnly)
{
    Tmap map = numbered(3, 6, 5);
    MapPatch before = takePatch(map, QRect(1, 1, 2, 2));
    map.maplayer[2].pic[2][2] = -7;
    MapPatch after = takePatch(map, QRect(1, 1, 2, 2));
    ASSERT_TRUE(keepChangedLayers(before, after));
    EXPECT_EQ(before.layers, std::vector<int>{2});
    EXPECT_EQ(after.values, (std::vector<int16_t>{2101, 2102, 2201, -7}));
    putPatch(map, before);
    EXPECT_EQ(map.maplayer[2].pic[2][2], 2202);
    MapPatch same = takePatch(map, QRect(0, 0, 6, 5));
    MapPatch again = same;
    EXPECT_FALSE(keepChangedLayers(same, again));
    EXPECT_TRUE(same.values.empty());
}

} // namespace

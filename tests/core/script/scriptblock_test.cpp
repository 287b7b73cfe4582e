// The block layer under the bridge: number conversion, span checks at every
// edge, little-endian values, copies between overlapping spans.
#include "core/script/scriptblock.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

// Each case floors the input and keeps the low 32 bits as a signed value. -2.1 floors to -3.
// 2147483648 is 2^31 and wraps to INT32_MIN. 4294967300.5 floors to 2^32 + 4, leaving 4. NaN,
// infinity and 1e300 are expected to give 0.
TEST(ScriptInteger, RoundsDownAndKeepsTheLowThirtyTwoBits)
{
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {0.0, 0},          {2.9, 2},          {-0.5, -1},           {-2.1, -3},
        {300.0, 300},      {2147483647.0, 2147483647},             {2147483648.0, INT32_MIN},
        {4294967295.0, -1}, {4294967296.0, 0}, {4294967300.5, 4},    {-4294967297.0, -1},
        {1e300, 0},        {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scriptInteger(c.in), c.out) << c.in;
}

TEST(BlockSpan, InsideOnlyWhenEveryByteIsInside)
{
    const struct {
        int64_t size, offset, count;
        bool inside;
    } cases[] = {
        {6, 0, 6, true},  {6, 2, 4, true},   {6, 6, 0, true},  {6, 3, 4, false}, {6, 7, 0, false},
        {6, -1, 1, false}, {6, 0, -1, false}, {0, 0, 0, true},  {6, 1, INT64_MAX, false},
        {6, INT64_MAX, 1, false},
    };
    // A span is inside when offset and count are not negative and offset + count is at most size.
    // The INT64_MAX rows expect false even though that sum would not fit in int64.
    for (const auto& c : cases)
        EXPECT_EQ(blockSpanInside(c.size, c.offset, c.count), c.inside) << c.size << " " << c.offset << " " << c.count;
}

TEST(BlockValues, ReadSignedAndUnsignedLittleEndian)
{
    // Offset 3 with width 4 reads FF 80 34 12, least significant byte first, giving 0x123480FF.
    // Offset 5 with width 2 reads 34 12 as 0x1234.
    const std::vector<uint8_t> block = {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x34, 0x12};
    const struct {
        int64_t offset;
        int width;
        bool isSigned;
        int64_t value;
    } cases[] = {
        {0, 4, false, 4294967295LL}, {0, 4, true, -1}, {0, 2, false, 65535}, {0, 2, true, -1},
        {4, 1, false, 128},          {4, 1, true, -128}, {5, 2, true, 0x1234}, {3, 4, false, 0x123480FF},
    };
    for (const auto& c : cases) {
        int64_t value = 0;
        ASSERT_TRUE(readBlockValue(block, c.offset, c.width, c.isSigned, value)) << c.offset;
        EXPECT_EQ(value, c.value) << c.offset << " " << c.width;
    }
    // Offset 4 with width 4 needs bytes 4 to 7 of a 7-byte block. A refused read leaves the output
    // at 7.
    int64_t untouched = 7;
    EXPECT_FALSE(readBlockValue(block, 4, 4, false, untouched));
    EXPECT_FALSE(readBlockValue(block, -1, 1, false, untouched));
    EXPECT_EQ(untouched, 7);
}

TEST(BlockValues, WritesKeepTheLowBytesAndNothingOutside)
{
    // A guard byte on each side shows any write past the span.
    std::vector<uint8_t> bytes(8, 0xAA);
    std::span<uint8_t> block(bytes.data() + 1, 6);
    // 300 keeps its low byte, 44. 70000 (0x11170) writes 0x70 then 0x11. -2 in two bytes writes FE
    // FF, and -1 in one byte writes FF.
    ASSERT_TRUE(writeBlockValue(block, 0, 1, 300));
    ASSERT_TRUE(writeBlockValue(block, 1, 2, 70000));
    ASSERT_TRUE(writeBlockValue(block, 3, 2, -2));
    ASSERT_TRUE(writeBlockValue(block, 5, 1, -1));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xAA, 44, 0x70, 0x11, 0xFE, 0xFF, 0xFF, 0xAA}));
    // The block is 6 bytes long, so a 4-byte write at 3 and any write at 6 are refused.
    EXPECT_FALSE(writeBlockValue(block, 3, 4, 0));
    EXPECT_FALSE(writeBlockValue(block, 6, 1, 0));
    EXPECT_EQ(bytes.front(), 0xAA);
    EXPECT_EQ(bytes.back(), 0xAA);
}

TEST(BlockCopies, OverlapAndOutOfBlockSpans)
{
    std::vector<uint8_t> a = {1, 2, 3, 4};
    // The arguments are destination, offset, source, offset, count. Moving bytes 0 to 2 one place
    // up gives 1 1 2 3, and the next copy moves them back down, so overlap is handled in both
    // directions.
    ASSERT_TRUE(copyBlockBytes(a, 1, a, 0, 3));
    EXPECT_EQ(a, (std::vector<uint8_t>{1, 1, 2, 3}));
    ASSERT_TRUE(copyBlockBytes(a, 0, a, 1, 3));
    EXPECT_EQ(a, (std::vector<uint8_t>{1, 2, 3, 3}));
    const std::vector<uint8_t> b = {9, 9};
    EXPECT_FALSE(copyBlockBytes(a, 3, b, 0, 2));
    EXPECT_FALSE(copyBlockBytes(a, 0, b, 1, 2));
    EXPECT_EQ(a, (std::vector<uint8_t>{1, 2, 3, 3}));

    int64_t differing = -1;
    // Against 1 2 3 3, positions 1 and 3 differ, so the count is 2.
    ASSERT_TRUE(countDifferentBytes(a, 0, std::vector<uint8_t>{1, 0, 3, 0}, 0, 4, differing));
    EXPECT_EQ(differing, 2);
    EXPECT_FALSE(countDifferentBytes(a, 1, b, 0, 4, differing));
}

// Units are little-endian byte pairs, counted up to the first pair whose two bytes are both zero.
TEST(WideText, EndsAtTheFirstZeroUnitOrTheBlock)
{
    EXPECT_EQ(wideTextUnits(std::vector<uint8_t>{'a', 0, 0, 1, 0, 0}), 2);  // 0x0100 is not zero
    EXPECT_EQ(wideTextUnits(std::vector<uint8_t>{0, 0, 'a', 0}), 0);
    EXPECT_EQ(wideTextUnits(std::vector<uint8_t>{'a', 0, 'b'}), 1);          // an odd last byte is no unit
    EXPECT_EQ(wideTextUnits(std::vector<uint8_t>{}), 0);
}

/*
 * Implements the byte-block primitives that the bridge functions call. Each access first passes
 * blockSpanInside and only then touches bytes.
 */
#include "core/script/scriptblock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int32_t scriptInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    // fmod keeps every finite double exact, so huge values wrap like small ones.
    double wrapped = std::fmod(std::floor(value), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return int32_t(uint32_t(wrapped));
}

bool blockSpanInside(int64_t size, int64_t offset, int64_t count)
{
    // Comparing count with size - offset avoids overflowing offset + count. offset == size with a
    // count of 0 counts as inside.
    return size >= 0 && offset >= 0 && count >= 0 && offset <= size && count <= size - offset;
}

bool readBlockValue(std::span<const uint8_t> block, int64_t offset, int width, bool isSigned, int64_t& value)
{
    if (width < 1 || width > 4 || !blockSpanInside(int64_t(block.size()), offset, width))
        return false;
    uint64_t bits = 0;
    for (int i = width - 1; i >= 0; --i)
        bits = (bits << 8) | block[size_t(offset + i)];
    const uint64_t signBit = uint64_t(1) << (8 * width - 1);
    if (isSigned && (bits & signBit))
        value = int64_t(bits) - int64_t(signBit << 1);
    else
        value = int64_t(bits);
    return true;
}

bool writeBlockValue(std::span<uint8_t> block, int64_t offset, int width, int64_t value)
{
    if (width < 1 || width > 4 || !blockSpanInside(int64_t(block.size()), offset, width))
        return false;
    const auto bits = uint64_t(value);
    // Bytes are stored low byte first, so -2 at width 2 stores FE FF, and signedness does not
    // matter here.
    for (int i = 0; i < width; ++i)
        block[size_t(offset + i)] = uint8_t(bits >> (8 * i));
    return true;
}

bool copyBlockBytes(std::span<uint8_t> to, int64_t toOffset, std::span<const uint8_t> from, int64_t fromOffset,
                    int64_t count)
{
    if (!blockSpanInside(int64_t(to.size()), toOffset, count)
        || !blockSpanInside(int64_t(from.size()), fromOffset, count))
        return false;
    // A zero count skips memmove, whose pointers must be valid even for zero bytes.
    if (count > 0)
        std::memmove(to.data() + toOffset, from.data() + fromOffset, size_t(count));
    return true;
}

bool countDifferentBytes(std::span<const uint8_t> a, int64_t aOffset, std::span<const uint8_t> b, int64_t bOffset,
                         int64_t count, int64_t& differing)
{
    if (!blockSpanInside(int64_t(a.size()), aOffset, count) || !blockSpanInside(int64_t(b.size()), bOffset, count))
        return false;
    differing = 0;
    for (int64_t i = 0; i < count; ++i)
        differing += a[size_t(aOffset + i)] != b[size_t(bOffset + i)];
    return true;
}

int64_t wideTextUnits(std::span<const uint8_t> block)
{
    // An odd last byte is not a unit: a 5-byte block without a zero unit has 2 units.
    const int64_t units = int64_t(block.size()) / 2;
    for (int64_t i = 0; i < units; ++i)
        if (block[size_t(2 * i)] == 0 && block[size_t(2 * i + 1)] == 0)
            return i;
    return units;
}

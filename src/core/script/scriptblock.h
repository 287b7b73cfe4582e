#pragma once
// The byte blocks a play-script converter works on, as plain functions over
// bytes: every access is checked against the block, so no script can reach
// memory outside it. The Lua bridge is a thin layer over these.

#include <cstdint>
#include <span>

/// A Lua number as the bridge's integer: rounded down, then its low 32 bits
/// taken as a signed value (NaN and infinities give 0).
int32_t scriptInteger(double value);

/// True when `count` bytes from `offset` lie inside a block of `size` bytes.
bool blockSpanInside(int64_t size, int64_t offset, int64_t count);

/// Reads a little-endian value of `width` bytes (1, 2 or 4) at `offset`,
/// sign-extended when `isSigned`. False when it lies outside the block.
bool readBlockValue(std::span<const uint8_t> block, int64_t offset, int width, bool isSigned, int64_t& value);
/// Stores the low `width` bytes of `value` at `offset`; false when outside the block.
bool writeBlockValue(std::span<uint8_t> block, int64_t offset, int width, int64_t value);

/// Copies `count` bytes between (possibly the same) blocks; overlapping spans
/// are copied as if through a buffer. False, and nothing copied, when either
/// span lies outside its block.
bool copyBlockBytes(std::span<uint8_t> to, int64_t toOffset, std::span<const uint8_t> from, int64_t fromOffset,
                    int64_t count);
/// How many of the `count` byte pairs differ; false when either span lies outside.
bool countDifferentBytes(std::span<const uint8_t> a, int64_t aOffset, std::span<const uint8_t> b, int64_t bOffset,
                         int64_t count, int64_t& differing);

/// UTF-16 code units before the first zero unit, or all whole units of the
/// block when it holds no zero unit.
int64_t wideTextUnits(std::span<const uint8_t> block);

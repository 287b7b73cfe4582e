// The block functions: new blocks, copies, comparisons and little-endian
// values. Offsets and lengths are checked before any byte is touched.
#include "core/script/bridgefunctions.h"
#include "core/script/scriptblock.h"

#include <lua.hpp>

namespace bridge {
namespace {

// A (block, offset, count) triple at argument `first`, checked against the block.
struct Span {
    std::span<uint8_t> block;
    int64_t offset = 0;
    int64_t count = 0;
};

// Reads the block at `first` and its offset at `first + 1`, and takes the count from the caller.
// It fails unless the whole span lies inside the block, leaving the message for the entry wrapper.
// A negative offset or count fails here too, so callers use both unchecked.
int checkSpan(lua_State* L, ScriptBridge& b, int first, int64_t count, Span& span)
{
    if (!blockArg(L, first, span.block))
        return notABlock(L, b, first);
    span.offset = integerArg(L, first + 1);
    span.count = count;
    if (!blockSpanInside(int64_t(span.block.size()), span.offset, count))
        return outsideBlock(L, b, span.offset, count, int64_t(span.block.size()));
    return 0;
}

} // namespace

int createByte(lua_State* L, ScriptBridge& b)
{
    const int64_t n = integerArg(L, 1);
    if (n < 0)
        return b.fail(L, "RangeError", QStringLiteral("长度%1无效").arg(n));
    // Two bytes past the asked length stay zero, so the block always ends in a zero UTF-16 unit:
    // createbyte(4) gives a 6-byte block.
    newBlock(L, n + 2);
    return 1;
}

int createData(lua_State* L, ScriptBridge& b)
{
    Span from;
    // Arguments are source block, source offset and count. checkSpan refuses a negative count
    // before any block is made, and the copy gets the same two trailing zero bytes as createbyte.
    const int64_t n = integerArg(L, 3);
    if (checkSpan(L, b, 1, n, from) < 0)
        return -1;
    std::span<uint8_t> to = newBlock(L, n + 2);
    copyBlockBytes(to, 0, from.block, from.offset, n);
    return 1;
}

int copyData(lua_State* L, ScriptBridge& b)
{
    Span to, from;
    const int64_t n = integerArg(L, 5);
    // Arguments are target block and offset, source block and offset, then count. Both spans are
    // checked before anything is copied, and they may lie in the same block.
    if (checkSpan(L, b, 1, n, to) < 0 || checkSpan(L, b, 3, n, from) < 0)
        return -1;
    copyBlockBytes(to.block, to.offset, from.block, from.offset, n);
    return 0;
}

int cmpData(lua_State* L, ScriptBridge& b)
{
    Span first, second;
    const int64_t n = integerArg(L, 5);
    if (checkSpan(L, b, 1, n, first) < 0 || checkSpan(L, b, 3, n, second) < 0)
        return -1;
    int64_t differing = 0;
    countDifferentBytes(first.block, first.offset, second.block, second.offset, n, differing);
    // 0 means the spans are equal. Any other value is the number of differing bytes, not an
    // ordering.
    pushNumber(L, double(differing));
    return 1;
}

int getXor(lua_State* L, ScriptBridge&)
{
    // Each byte of the string up to its first zero is complemented. The result is a block of
    // exactly that length, with no terminator.
    const QByteArray bytes = cStringArg(L, 1);
    std::span<uint8_t> block = newBlock(L, bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        block[size_t(i)] = uint8_t(~uint8_t(bytes[i]));
    return 1;
}

template <int Width, bool Signed> int getValue(lua_State* L, ScriptBridge& b)
{
    Span at;
    if (checkSpan(L, b, 1, Width, at) < 0)
        return -1;
    int64_t value = 0;
    readBlockValue(at.block, at.offset, Width, Signed, value);
    pushNumber(L, double(value));
    return 1;
}

template <int Width> int setValue(lua_State* L, ScriptBridge& b)
{
    Span at;
    if (checkSpan(L, b, 1, Width, at) < 0)
        return -1;
    // The value first wraps to 32 bits, then its low `Width` bytes are stored, so the signed and
    // unsigned setters share one instance.
    writeBlockValue(at.block, at.offset, Width, integerArg(L, 3));
    return 0;
}

// These explicit instances exist because the templates are defined here but registered from
// another translation unit.
template int getValue<4, false>(lua_State*, ScriptBridge&);
template int getValue<4, true>(lua_State*, ScriptBridge&);
template int getValue<2, false>(lua_State*, ScriptBridge&);
template int getValue<2, true>(lua_State*, ScriptBridge&);
template int getValue<1, false>(lua_State*, ScriptBridge&);
template int getValue<1, true>(lua_State*, ScriptBridge&);
template int setValue<4>(lua_State*, ScriptBridge&);
template int setValue<2>(lua_State*, ScriptBridge&);
template int setValue<1>(lua_State*, ScriptBridge&);

} // namespace bridge

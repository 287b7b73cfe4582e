// Text functions: GBK and BIG5 to wide text and back, lengths, numbers as
// text and the message functions.
#include "core/script/ansitext.h"
#include "core/script/bridgefunctions.h"
#include "core/script/scriptblock.h"
#include "core/model/textcodec.h"
#include "core/model/integertext.h"

#include <lua.hpp>

namespace bridge {
namespace {

// A wide text in a new block of 2 x (byte length) + 2 bytes, so every
// character of a one- or two-byte code page fits with its zero unit.
int pushWideFromCodePage(lua_State* L, int codePage)
{
    const QByteArray bytes = stringArg(L, 1);
    const QString text = codePageToText(bytes, codePage);
    std::span<uint8_t> block = newBlock(L, 2 * int64_t(bytes.size()) + 2);
    // Bounding by the byte count keeps every write inside the block, even if decoding yields more
    // units than input bytes. It also leaves at least the last two bytes zero: one GBK character
    // of two bytes gives a 6-byte block with one unit written.
    const qsizetype units = std::min<qsizetype>(text.size(), bytes.size());
    for (qsizetype i = 0; i < units; ++i) {
        // Each unit is stored low byte first, the order wideText reads back.
        block[size_t(2 * i)] = uint8_t(text[i].unicode() & 0xFF);
        block[size_t(2 * i + 1)] = uint8_t(text[i].unicode() >> 8);
    }
    return 1;
}

int pushCodePageFromWide(lua_State* L, ScriptBridge& b, int codePage)
{
    std::span<uint8_t> block;
    if (!blockArg(L, 1, block))
        return notABlock(L, b, 1);
    QByteArray bytes = textToCodePage(wideText(block), codePage);
    bytes.truncate(bytes.indexOf('\0'));
    pushBytes(L, bytes);
    return 1;
}

int pushWideLength(lua_State* L, ScriptBridge& b, int unitBytes)
{
    std::span<uint8_t> block;
    if (!blockArg(L, 1, block))
        return notABlock(L, b, 1);
    // strlength counts UTF-16 units and strsize counts the same in bytes: a block holding "ab" and
    // then a zero unit gives 2 and 4.
    pushNumber(L, double(wideTextUnits(block) * unitBytes));
    return 1;
}

} // namespace

int gbkToUnicode(lua_State* L, ScriptBridge&) { return pushWideFromCodePage(L, 936); }
int big5ToUnicode(lua_State* L, ScriptBridge&) { return pushWideFromCodePage(L, 950); }
int unicodeToGbk(lua_State* L, ScriptBridge& b) { return pushCodePageFromWide(L, b, 936); }
int unicodeToBig5(lua_State* L, ScriptBridge& b) { return pushCodePageFromWide(L, b, 950); }
int strLength(lua_State* L, ScriptBridge& b) { return pushWideLength(L, b, 1); }
int strSize(lua_State* L, ScriptBridge& b) { return pushWideLength(L, b, 2); }

int ansiStrSize(lua_State* L, ScriptBridge&)
{
    // Counts the bytes of the string argument before its first zero; it takes a string, not a
    // block.
    pushNumber(L, double(cStringArg(L, 1).size()));
    return 1;
}

int showMessage(lua_State* L, ScriptBridge& b)
{
    b.show(textFromAnsi(cStringArg(L, 1)));
    return 0;
}

int showInteger(lua_State* L, ScriptBridge& b)
{
    // The argument wraps to 32 bits before it is shown as a decimal number.
    b.show(QString::number(integerArg(L, 1)));
    return 0;
}

int intToStr(lua_State* L, ScriptBridge&)
{
    // The result is ASCII digits as a Lua string, not a wide block.
    pushBytes(L, QByteArray::number(integerArg(L, 1)));
    return 1;
}

int strToInt(lua_State* L, ScriptBridge& b)
{
    std::span<uint8_t> block;
    if (!blockArg(L, 1, block))
        return notABlock(L, b, 1);
    const QString text = wideText(block);
    int32_t value = 0;
    // When parseValueInteger rejects the text, the run ends with a ConvertError that quotes the
    // text.
    if (!parseValueInteger(text, value))
        return b.fail(L, "ConvertError", QStringLiteral("“%1”不是有效的整数").arg(text));
    pushNumber(L, value);
    return 1;
}

} // namespace bridge

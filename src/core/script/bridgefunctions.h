#pragma once
// Inside the script bridge: the argument helpers and the registered
// functions, each `int f(lua_State*, ScriptBridge&)` returning its result
// count, or the value of ScriptBridge::fail. Functions never raise Lua errors
// themselves: Lua unwinds with longjmp, past the destructors of Qt values.
// Only a Lua memory error (the run's memory budget spent) can still unwind
// through them; what they held then leaks, and the run ends.

#include "core/script/scriptbridge.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

struct lua_State;

using BridgeFunction = int (*)(lua_State*, ScriptBridge&);

namespace bridge {

/// Argument `index` as a block made by the bridge (any full userdata); false when it is none.
bool blockArg(lua_State* L, int index, std::span<uint8_t>& block);
/// Argument `index` as an integer: lua_tonumber (0 for a non-number), rounded down, low 32 bits.
int32_t integerArg(lua_State* L, int index);
/// Argument `index` as bytes: a string or number; anything else gives no bytes.
QByteArray stringArg(lua_State* L, int index);
/// The same, cut at its first zero byte (a C string on the other side of the bridge).
QByteArray cStringArg(lua_State* L, int index);
/// The wide text of a block: its UTF-16 units before the first zero unit.
QString wideText(std::span<const uint8_t> block);
/// A new zeroed block of `size` bytes, left on the stack.
std::span<uint8_t> newBlock(lua_State* L, int64_t size);
void pushBytes(lua_State* L, const QByteArray& bytes);
void pushNumber(lua_State* L, double n);

/// The failures every block function shares.
int notABlock(lua_State* L, ScriptBridge& b, int index);
int outsideBlock(lua_State* L, ScriptBridge& b, int64_t offset, int64_t count, int64_t size);

// Text conversions and messages.
int gbkToUnicode(lua_State* L, ScriptBridge& b);
int big5ToUnicode(lua_State* L, ScriptBridge& b);
int unicodeToGbk(lua_State* L, ScriptBridge& b);
int unicodeToBig5(lua_State* L, ScriptBridge& b);
int strLength(lua_State* L, ScriptBridge& b);
int strSize(lua_State* L, ScriptBridge& b);
int ansiStrSize(lua_State* L, ScriptBridge& b);
int showMessage(lua_State* L, ScriptBridge& b);
int showInteger(lua_State* L, ScriptBridge& b);
int intToStr(lua_State* L, ScriptBridge& b);
int strToInt(lua_State* L, ScriptBridge& b);

// Blocks.
int createByte(lua_State* L, ScriptBridge& b);
int createData(lua_State* L, ScriptBridge& b);
int copyData(lua_State* L, ScriptBridge& b);
int cmpData(lua_State* L, ScriptBridge& b);
int getXor(lua_State* L, ScriptBridge& b);
template <int Width, bool Signed> int getValue(lua_State* L, ScriptBridge& b);
template <int Width> int setValue(lua_State* L, ScriptBridge& b);

// Names, files and settings of the game.
int getRName(lua_State* L, ScriptBridge& b);
int getRNamePos(lua_State* L, ScriptBridge& b);
int getWName(lua_State* L, ScriptBridge& b);
int getWNamePos(lua_State* L, ScriptBridge& b);
int getFileLen(lua_State* L, ScriptBridge& b);
int loadFile(lua_State* L, ScriptBridge& b);
int saveFile(lua_State* L, ScriptBridge& b);
int getTalkName(lua_State* L, ScriptBridge& b);
int getKdefName(lua_State* L, ScriptBridge& b);
int getGameCode(lua_State* L, ScriptBridge& b);
int getTxtName(lua_State* L, ScriptBridge& b);

} // namespace bridge

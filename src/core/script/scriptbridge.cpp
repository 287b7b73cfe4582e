/*
 * Connects the bridge functions to Lua. Each one becomes a global closure carrying the bridge
 * pointer and its own name, and entry turns a negative result into a Lua error using the message
 * fail left on the stack. fail also keeps the full error on the bridge, while show holds messages
 * back while changes exist until showHeld. The argument and block helpers shared by the bridge
 * functions are defined here too.
 */
#include "core/script/scriptbridge.h"
#include "core/script/ansitext.h"
#include "core/script/bridgefunctions.h"
#include "core/script/scriptblock.h"

#include <lua.hpp>
#include <cstring>
#include <utility>

namespace {

// Every function is registered with two upvalues: the bridge and its own name.
template <BridgeFunction F> int entry(lua_State* L)
{
    // Upvalue 1 is a light userdata pointer, so the bridge must outlive every closure registered
    // from it.
    auto* b = static_cast<ScriptBridge*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int results = F(L, *b);
    // No Qt value is alive here any more, so Lua may unwind past this frame.
    return results < 0 ? lua_error(L) : results;
}

struct Registered {
    const char* name;
    lua_CFunction function;
};

const std::vector<Registered>& registered()
{
    using namespace bridge;
    // These are the Lua global names, listed in the order bridgeFunctionNames reports. Some
    // functions serve two names, such as setU32 and set32.
    static const std::vector<Registered> table = {
        {"GBKtoUnicode", entry<gbkToUnicode>},     {"BIG5toUnicode", entry<big5ToUnicode>},
        {"UnicodetoGBK", entry<unicodeToGbk>},     {"UnicodetoBIG5", entry<unicodeToBig5>},
        {"getRname", entry<getRName>},             {"getRnamepos", entry<getRNamePos>},
        {"getWname", entry<getWName>},             {"getWnamepos", entry<getWNamePos>},
        {"createbyte", entry<createByte>},         {"createdata", entry<createData>},
        {"copydata", entry<copyData>},             {"getU32", entry<getValue<4, false>>},
        {"get32", entry<getValue<4, true>>},       {"getU16", entry<getValue<2, false>>},
        {"get16", entry<getValue<2, true>>},       {"getU8", entry<getValue<1, false>>},
        {"get8", entry<getValue<1, true>>},        {"setU32", entry<setValue<4>>},
        {"set32", entry<setValue<4>>},             {"setU16", entry<setValue<2>>},
        {"set16", entry<setValue<2>>},             {"set8", entry<setValue<1>>},
        {"strlength", entry<strLength>},           {"strsize", entry<strSize>},
        {"Ansistrsize", entry<ansiStrSize>},       {"cmpdata", entry<cmpData>},
        {"getfilelen", entry<getFileLen>},         {"loadfile", entry<loadFile>},
        {"savefile", entry<saveFile>},             {"gettalkname", entry<getTalkName>},
        {"getkdefname", entry<getKdefName>},       {"showmessage", entry<showMessage>},
        {"showinteger", entry<showInteger>},       {"getgamecode", entry<getGameCode>},
        {"gettxtname", entry<getTxtName>},         {"inttostr", entry<intToStr>},
        {"strtoint", entry<strToInt>},             {"getxor", entry<getXor>},
    };
    return table;
}

} // namespace

const std::vector<const char*>& bridgeFunctionNames()
{
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Registered& r : registered())
            out.push_back(r.name);
        return out;
    }();
    return names;
}

void ScriptBridge::registerFunctions(lua_State* L)
{
    for (const Registered& r : registered()) {
        lua_pushlightuserdata(L, this);
        lua_pushstring(L, r.name);
        // The closure gets two upvalues: the bridge, read by entry, and the name, read by fail.
        lua_pushcclosure(L, r.function, 2);
        // These are set as plain globals, so each one replaces whatever that global held before, a
        // library function included.
        lua_setfield(L, LUA_GLOBALSINDEX, r.name);
    }
}

int ScriptBridge::fail(lua_State* L, const char* kind, const QString& text)
{
    luaL_where(L, 1);  // the script line that called the function
    // luaL_where gives the position as ANSI bytes, so it is decoded like any other script text.
    const QString where = textFromAnsi(QByteArray(lua_tostring(L, -1)));
    lua_pop(L, 1);
    // This only works inside a function called through a registered closure, where upvalue 2 holds
    // its name.
    const QString name = QString::fromLatin1(lua_tostring(L, lua_upvalueindex(2)));
    BridgeError error{QString::fromLatin1(kind), where + name + QStringLiteral("：") + text, QByteArray()};
    // Everything on the Lua side is ANSI, so a script that catches the error can show it.
    error.luaMessage = ansiFromText(error.kind + QStringLiteral(": ") + error.text);
    // The message stays on the stack for entry's lua_error, and the caller passes fail's -1
    // straight through.
    lua_pushlstring(L, error.luaMessage.constData(), size_t(error.luaMessage.size()));
    m_lastError = std::move(error);
    return -1;
}

void ScriptBridge::show(const QString& text)
{
    // While changes is not empty, messages wait in m_held until showHeld. Otherwise they go to the
    // host at once.
    if (changes.empty())
        host.show(text);
    else
        m_held << text;
}

void ScriptBridge::showHeld()
{
    // m_held is emptied before the first held message is shown.
    for (const QString& text : std::exchange(m_held, {}))
        host.show(text);
}

namespace bridge {

bool blockArg(lua_State* L, int index, std::span<uint8_t>& block)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return false;
    // For a full userdata, lua_objlen gives its size in bytes, and that size becomes the span's
    // length.
    block = {static_cast<uint8_t*>(lua_touserdata(L, index)), lua_objlen(L, index)};
    return true;
}

int32_t integerArg(lua_State* L, int index)
{
    return scriptInteger(lua_tonumber(L, index));
}

QByteArray stringArg(lua_State* L, int index)
{
    size_t length = 0;
    // lua_isstring is also true for numbers; lua_tolstring then converts the number in place to
    // its text.
    const char* s = lua_isstring(L, index) ? lua_tolstring(L, index, &length) : nullptr;
    return s ? QByteArray(s, qsizetype(length)) : QByteArray();
}

QByteArray cStringArg(lua_State* L, int index)
{
    QByteArray bytes = stringArg(L, index);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString wideText(std::span<const uint8_t> block)
{
    const int64_t units = wideTextUnits(block);
    QString text(qsizetype(units), Qt::Uninitialized);
    for (int64_t i = 0; i < units; ++i)
        text[qsizetype(i)] = QChar(char16_t(block[size_t(2 * i)] | (block[size_t(2 * i + 1)] << 8)));
    return text;
}

std::span<uint8_t> newBlock(lua_State* L, int64_t size)
{
    // Lua can raise a memory error here once the budget is spent. The block is zeroed because Lua
    // does not initialise userdata memory.
    auto* data = static_cast<uint8_t*>(lua_newuserdata(L, size_t(size)));
    std::memset(data, 0, size_t(size));
    return {data, size_t(size)};
}

void pushBytes(lua_State* L, const QByteArray& bytes)
{
    lua_pushlstring(L, bytes.constData(), size_t(bytes.size()));
}

void pushNumber(lua_State* L, double n)
{
    lua_pushnumber(L, n);
}

int notABlock(lua_State* L, ScriptBridge& b, int index)
{
    return b.fail(L, "ArgumentError",
                  QStringLiteral("第%1个参数应为数据块，实际是%2").arg(index).arg(QString::fromLatin1(luaL_typename(L, index))));
}

int outsideBlock(lua_State* L, ScriptBridge& b, int64_t offset, int64_t count, int64_t size)
{
    return b.fail(L, "RangeError",
                  QStringLiteral("偏移%1起的%2个字节不在%3个字节的数据块内").arg(offset).arg(count).arg(size));
}

} // namespace bridge

/*
 * Builds the Lua state a converter runs in. Every allocation passes a budget counter, only four
 * libraries are opened, the loaders are wrapped and a count hook polls a job control. LuaState
 * owns the state and its budget. Library setup and hook installation run under lua_cpcall, so a
 * Lua error during setup becomes a false return.
 */
#include "core/script/luasandbox.h"
#include "core/model/jobcontrol.h"

#include <lua.hpp>
#include <cstdlib>

namespace {

void* budgetedAlloc(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<LuaState::Budget*>(ud);
    const size_t old = ptr ? oldSize : 0;
    if (newSize == 0) {
        budget->used -= old;
        std::free(ptr);
        return nullptr;
    }
    // Only growth is checked, and as a difference, so nothing overflows. With limit 1000 and 900
    // used, growing a 50-byte block to 200 bytes needs 150 more than the 100 left, so it is
    // refused.
    if (newSize > old && newSize - old > budget->limit - budget->used)
        return nullptr;  // Lua turns this into a memory error
    void* grown = std::realloc(ptr, newSize);
    if (grown)
        budget->used = budget->used - old + newSize;
    return grown;
}

int openLibraries(lua_State* L)
{
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_math, luaopen_string};
    for (lua_CFunction open : openers) {
        // Each opener is called through Lua, not directly, so its errors reach the protected call
        // around sandbox.
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    return 0;
}

int refusePrecompiled(lua_State* L)
{
    lua_pushnil(L);
    lua_pushliteral(L, "precompiled chunks are not accepted");
    return 2;
}

int checkedLoadString(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    // As with Lua's own loadstring, the chunk name defaults to the chunk's text.
    const char* name = luaL_optstring(L, 2, text);
    if (length > 0 && text[0] == LUA_SIGNATURE[0])
        return refusePrecompiled(L);
    if (luaL_loadbuffer(L, text, length, name) == 0)
        return 1;
    lua_pushnil(L);
    // On failure it returns nil and then the message, the form Lua's loaders use.
    lua_insert(L, -2);  // nil, message
    return 2;
}

// load(f [, name]): the pieces the reader returns, joined, then as loadstring.
int checkedLoad(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, 2);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    for (;;) {
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1) || (lua_isstring(L, -1) && lua_objlen(L, -1) == 0)) {
            lua_pop(L, 1);
            break;
        }
        if (!lua_isstring(L, -1))
            return luaL_error(L, "reader function must return a string");
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    // The joined text goes through checkedLoadString, so the precompiled test also covers chunks
    // assembled by a reader.
    lua_pushcfunction(L, checkedLoadString);
    lua_insert(L, -2);
    lua_pushstring(L, name);
    lua_call(L, 2, 2);
    return lua_isnil(L, -2) ? 2 : 1;
}

int sandbox(lua_State* L)
{
    openLibraries(L);
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, "dofile");
    lua_pushcfunction(L, checkedLoadString);
    lua_setfield(L, LUA_GLOBALSINDEX, "loadstring");
    lua_pushcfunction(L, checkedLoad);
    lua_setfield(L, LUA_GLOBALSINDEX, "load");
    return 0;
}

char stopWatchKey;

void stopHook(lua_State* L, lua_Debug*)
{
    lua_pushlightuserdata(L, &stopWatchKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* watch = static_cast<StopWatch*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    // The watch is looked up in the registry under the address of stopWatchKey.
    if (watch && watch->control->stopRequested()) {
        watch->stopped = true;
        luaL_error(L, "stopped by the user");
    }
}

// Runs protected: the registry may grow.
int storeStopWatch(lua_State* L)
{
    lua_pushlightuserdata(L, &stopWatchKey);
    lua_pushvalue(L, 1);  // the watch, passed by lua_cpcall
    lua_rawset(L, LUA_REGISTRYINDEX);
    // The hook runs once every 4000 VM instructions.
    lua_sethook(L, stopHook, LUA_MASKCOUNT, 4000);
    return 0;
}

} // namespace

LuaState::LuaState(size_t budgetBytes)
{
    m_budget.limit = budgetBytes;
    // m_budget is the allocator's user data for the whole life of the state, which is why LuaState
    // can be neither copied nor moved. lua_newstate gives null when even the initial state exceeds
    // the budget; the destructor then skips lua_close.
    m_state = lua_newstate(budgetedAlloc, &m_budget);
}

LuaState::~LuaState()
{
    if (m_state)
        lua_close(m_state);
}

bool openScriptLibraries(lua_State* L)
{
    return lua_cpcall(L, sandbox, nullptr) == 0;
}

bool isPrecompiledChunk(const QByteArray& chunk)
{
    return !chunk.isEmpty() && chunk[0] == LUA_SIGNATURE[0];
}

bool installStopHook(lua_State* L, StopWatch& watch)
{
    return lua_cpcall(L, storeStopWatch, &watch) == 0;
}

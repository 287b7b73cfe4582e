#pragma once
// The Lua state a converter runs in: a memory budget, only the base, table,
// math and string libraries, no way to run files or precompiled chunks from
// outside, and a count hook through which the user can stop a runaway script.

#include <QByteArray>
#include <cstddef>

struct lua_State;
class JobControl;

/// Owns a Lua 5.1 state whose allocations stay within a budget; a script
/// that wants more gets Lua's "not enough memory" error.
class LuaState {
public:
    explicit LuaState(size_t budgetBytes);
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    lua_State* get() const { return m_state; }
    size_t budget() const { return m_budget.limit; }

    struct Budget {
        size_t used = 0;
        size_t limit = 0;
    };

private:
    Budget m_budget;
    lua_State* m_state = nullptr;
};

/// Opens base, table, math and string, in that order, then removes `dofile`
/// (it reads any file) and makes `loadstring` and `load` refuse precompiled
/// chunks (Lua 5.1 does not check them). False when Lua failed.
bool openScriptLibraries(lua_State* L);

/// True for a precompiled Lua chunk (it starts with the escape byte).
bool isPrecompiledChunk(const QByteArray& chunk);

/// What the stop hook polls, and whether it ended the run.
struct StopWatch {
    const JobControl* control = nullptr;
    bool stopped = false;
};

/// Polls `watch.control->stopRequested()` every few thousand instructions and
/// raises an error once it is true, setting `watch.stopped`. The watch must
/// outlive the state. False when Lua failed.
bool installStopHook(lua_State* L, StopWatch& watch);

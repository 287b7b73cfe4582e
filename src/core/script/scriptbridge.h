#pragma once
// The functions a play-script converter calls: byte blocks, the base names,
// text conversions, the game's event and dialogue files and messages. One
// bridge serves one run; it remembers the last error one of its functions
// raised, so the run can tell a bridge error from the script's own.

#include "core/script/scriptenvironment.h"
#include "core/script/scriptfilechanges.h"

#include <QString>
#include <optional>
#include <vector>

struct lua_State;

/// Where the script's messages go. Called on the thread that runs the script.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// showMessage / showInteger: shows one text and returns when it was seen.
    virtual void show(const QString& text) = 0;
};

/// An error raised by a bridge function: its kind ("RangeError", ...), its
/// text (with the script line that called it) and the exact Lua error value.
struct BridgeError {
    QString kind;
    QString text;
    QByteArray luaMessage;
};

/// The names of the registered functions, in registration order.
const std::vector<const char*>& bridgeFunctionNames();

class ScriptBridge {
public:
    ScriptBridge(const ScriptEnvironment& env, ScriptHost& host) : env(env), host(host) {}

    /// Registers every function as a global, in table order. Must run inside
    /// a protected call (it can raise a Lua memory error).
    void registerFunctions(lua_State* L);

    /// Records the error, pushes its Lua message and returns -1; the calling
    /// function returns that value to its entry, which raises the error.
    int fail(lua_State* L, const char* kind, const QString& text);
    const std::optional<BridgeError>& lastError() const { return m_lastError; }

    /// showMessage / showInteger. Once the run has changed a file, its messages
    /// wait for the save (they speak of what was imported): showHeld() shows
    /// them after a save that succeeded, and they are dropped otherwise.
    void show(const QString& text);
    void showHeld();

    const ScriptEnvironment& env;
    ScriptHost& host;
    ScriptFileChanges changes;  // saveFile's writes, saved when the run has ended

private:
    std::optional<BridgeError> m_lastError;
    QStringList m_held;
};

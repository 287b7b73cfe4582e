/*
 * Runs one converter in order. It reads lua.txt, creates a memory-limited Lua state, registers the
 * bridge and a stop hook, loads and runs the chunk, then calls TXTLeadIn. Only after TXTLeadIn
 * returns does it commit the bridge's held file changes and show the held messages. Each failing
 * step returns through endWith or Run::failed, which set `outcome` and give false with an English
 * reason, so a run that ends early commits nothing.
 */
#include "core/script/scriptrun.h"
#include "core/script/ansitext.h"
#include "core/script/luasandbox.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFileInfo>
#include <lua.hpp>

namespace {

// Enough for any converter working on whole game files, small enough that a
// runaway script meets "not enough memory" long before the machine does.
constexpr size_t kMemoryBudget = size_t(512) << 20;

int registerBridge(lua_State* L)
{
    // lua_cpcall passes the bridge as a light userdata at stack index 1. Registering inside that
    // call turns a memory error during registration into a status instead of an unprotected error.
    static_cast<ScriptBridge*>(lua_touserdata(L, 1))->registerFunctions(L);
    return 0;
}

// Fetching the global runs protected too: the script may have given the
// globals table a metatable that raises errors.
int callLeadIn(lua_State* L)
{
    lua_getfield(L, LUA_GLOBALSINDEX, "TXTLeadIn");
    lua_call(L, 0, 1);
    return 1;
}

struct Run {
    const ScriptBridge& bridge;
    const StopWatch& watch;
    ScriptRunOutcome& outcome;

    // Sorts a failed call into its kind of end; returns false for the caller.
    bool failed(lua_State* L, int status, QString* error)
    {
        const QByteArray message = lua_isstring(L, -1) ? QByteArray(lua_tostring(L, -1)) : QByteArray("(error object is not a string)");
        const std::optional<BridgeError>& bridgeError = bridge.lastError();
        // A stop is checked first, so a stopped run is reported as a stop whatever error ended it,
        // even when a bridge error was recorded earlier.
        if (watch.stopped) {
            outcome.end = ScriptRunEnd::Stopped;
            return failWith(error, QStringLiteral("the user stopped the converter script"));
        }
        // The last bridge error counts only when its Lua message is exactly the one that ended the
        // run. A script that caught a bridge error with pcall and then failed on its own is
        // reported as a RunError.
        if (bridgeError && bridgeError->luaMessage == message) {
            outcome.end = ScriptRunEnd::BridgeError;
            outcome.kind = bridgeError->kind;
            outcome.text = bridgeError->text;
            return failWith(error, QStringLiteral("a bridge function refused a call: %1: %2").arg(outcome.kind, outcome.text));
        }
        outcome.end = ScriptRunEnd::RunError;
        // Out of memory gets a fixed text naming the budget, 512 MB from kMemoryBudget >> 20. Any
        // other message is decoded from the ANSI text Lua produced.
        outcome.text = status == LUA_ERRMEM ? QStringLiteral("内存不足（脚本最多可用%1MB）").arg(kMemoryBudget >> 20)
                                            : textFromAnsi(message);
        return failWith(error, QStringLiteral("the converter script failed: %1").arg(outcome.text));
    }
};

bool endWith(ScriptRunOutcome& outcome, ScriptRunEnd end, const QString& text, QString* error, const QString& reason)
{
    outcome.end = end;
    outcome.text = text;
    return failWith(error, reason);
}

// Everything the run wrote is saved as one, after the run has ended; what
// the converter said after its first write is shown only once it is saved.
bool saveChanges(ScriptBridge& bridge, ScriptRunOutcome& outcome, QString* error)
{
    QString reason;
    // Only when commit() succeeds are the messages held since the run's first write shown; on
    // failure they are never shown.
    if (bridge.changes.commit(&reason)) {
        bridge.showHeld();
        return true;
    }
    outcome.end = ScriptRunEnd::BridgeError;
    outcome.kind = QStringLiteral("FileError");
    outcome.text = QStringLiteral("不能写入文件%1（%2）").arg(bridge.changes.paths().join(QStringLiteral("、")), reason);
    return failWith(error, QStringLiteral("cannot save what the converter script wrote: %1").arg(reason));
}

} // namespace

QByteArray luaChunkBytes(const QByteArray& file)
{
    if (!file.startsWith("\xFF\xFE"))
        return file;
    // Each pair of bytes after the mark is one little-endian UTF-16 unit. An odd trailing byte is
    // dropped, so a 7-byte file gives (7 - 2) / 2 = 2 characters.
    QString text((file.size() - 2) / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(uchar(file[2 + 2 * i]) | (uchar(file[3 + 2 * i]) << 8)));
    return ansiFromText(text);
}

bool runScriptImport(const QString& luaPath, const ScriptEnvironment& env, ScriptHost& host, const JobControl& control,
                     ScriptRunOutcome& outcome, QString* error)
{
    // The outcome is reset first so that nothing from an earlier run through the same object
    // survives.
    outcome = ScriptRunOutcome();
    QByteArray file;
    if (luaPath.isEmpty() || !QFileInfo(luaPath).isFile())
        return endWith(outcome, ScriptRunEnd::NoScriptFile, QString(), error, QStringLiteral("no lua.txt was found"));
    if (!readWholeFile(luaPath, file))
        return endWith(outcome, ScriptRunEnd::NoScriptFile, luaPath, error, QStringLiteral("cannot read %1").arg(luaPath));
    const LuaState state(kMemoryBudget);
    lua_State* L = state.get();
    if (!L || !openScriptLibraries(L))
        return endWith(outcome, ScriptRunEnd::StateFailed, QString(), error, QStringLiteral("cannot create a Lua state"));
    ScriptBridge bridge(env, host);
    StopWatch watch{&control, false};
    if (lua_cpcall(L, registerBridge, &bridge) != 0 || !installStopHook(L, watch))
        return endWith(outcome, ScriptRunEnd::RegisterFailed, QString(), error,
                       QStringLiteral("cannot register the bridge functions"));

    const QByteArray chunk = luaChunkBytes(file);
    if (isPrecompiledChunk(chunk))
        return endWith(outcome, ScriptRunEnd::SyntaxError, QStringLiteral("lua.txt是编译过的脚本，只能使用文本脚本"), error,
                       QStringLiteral("%1 is a precompiled chunk").arg(luaPath));
    if (luaL_loadbuffer(L, chunk.constData(), size_t(chunk.size()), "code") != 0) {
        const QString message = textFromAnsi(QByteArray(lua_tostring(L, -1)));
        return endWith(outcome, ScriptRunEnd::SyntaxError, message, error,
                       QStringLiteral("%1 does not compile: %2").arg(luaPath, message));
    }
    Run run{bridge, watch, outcome};
    // Running the chunk defines the script's globals, TXTLeadIn among them. A missing TXTLeadIn
    // shows up in the second call as a RunError, since calling nil raises an error.
    int status = lua_pcall(L, 0, 0, 0);
    if (status != 0)
        return run.failed(L, status, error);
    lua_pushcfunction(L, callLeadIn);
    status = lua_pcall(L, 0, 1, 0);
    if (status != 0)
        return run.failed(L, status, error);
    // Only a boolean false counts as the converter reporting failure; nil or any other value does
    // not. The changes are saved in either case.
    outcome.reportedFailure = lua_isboolean(L, -1) && !lua_toboolean(L, -1);
    return saveChanges(bridge, outcome, error);
}

QString scriptOutcomeMessage(const ScriptRunOutcome& outcome)
{
    switch (outcome.end) {
    case ScriptRunEnd::Finished:
        return QString();
    case ScriptRunEnd::NoScriptFile:
        // Empty text means no lua.txt was found; a path means the file exists but could not be
        // read.
        return outcome.text.isEmpty() ? QStringLiteral("找不到lua.txt，不能导入剧本！")
                                      : QStringLiteral("读取lua.txt失败：") + outcome.text;
    case ScriptRunEnd::StateFailed:
        return QStringLiteral("加载lua出错！");
    case ScriptRunEnd::RegisterFailed:
        return QStringLiteral("注册函数失败！");
    case ScriptRunEnd::SyntaxError:
        return QStringLiteral("lua.txt有语法错误：") + outcome.text;
    case ScriptRunEnd::RunError:
        return QStringLiteral("lua.txt运行出错：") + outcome.text;
    case ScriptRunEnd::BridgeError:
        return QStringLiteral("Vastor提示错误信息：") + outcome.kind + QStringLiteral(": ") + outcome.text;
    case ScriptRunEnd::Stopped:
        return QStringLiteral("已停止运行lua.txt，事件和对话文件可能只写入了一部分。");
    }
    return QString();
}

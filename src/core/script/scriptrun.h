#pragma once
// One play-script import: a fresh Lua 5.1 state with the base, table, math
// and string libraries, the bridge's functions, the converter "lua.txt" run
// as the chunk "code" and its global TXTLeadIn called. Every way the run can
// end is reported; nothing of the script's own failures is swallowed.

#include "core/model/jobcontrol.h"
#include "core/script/scriptbridge.h"
#include "core/script/scriptenvironment.h"

#include <QByteArray>
#include <QString>

enum class ScriptRunEnd {
    Finished,        // TXTLeadIn returned
    NoScriptFile,    // no lua.txt, or it cannot be read
    StateFailed,     // the interpreter or its libraries could not be set up
    RegisterFailed,  // the bridge's functions could not be registered
    SyntaxError,     // lua.txt does not compile
    RunError,        // the script raised an error (its own, or out of memory)
    BridgeError,     // a bridge function refused a call
    Stopped,         // the user stopped the run
};

struct ScriptRunOutcome {
    ScriptRunEnd end = ScriptRunEnd::Finished;
    QString kind;               // BridgeError: the error's kind
    QString text;               // the error text (with the script line) or the missing file
    bool reportedFailure = false;  // TXTLeadIn returned false: the converter said it wrote nothing
};

/// The bytes Lua runs: a file starting with the UTF-16LE byte-order mark is
/// converted to ANSI (GBK); any other file is taken as it is.
QByteArray luaChunkBytes(const QByteArray& file);

/// Runs `luaPath` for the environment's play script; the script is ended
/// soon after a stop is asked for through `control`. The files the script
/// writes are saved together once TXTLeadIn has returned (a run that ends
/// any other way changes no file). True when TXTLeadIn returned and its
/// files were saved; false with an English reason otherwise (`outcome` says
/// how; a failed save is a BridgeError of the kind "FileError").
bool runScriptImport(const QString& luaPath, const ScriptEnvironment& env, ScriptHost& host, const JobControl& control,
                     ScriptRunOutcome& outcome, QString* error = nullptr);

/// What the user is told about an outcome; empty for a finished run (the
/// converter speaks for itself through showMessage).
QString scriptOutcomeMessage(const ScriptRunOutcome& outcome);

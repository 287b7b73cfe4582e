#pragma once
// A small world for the bridge tests: base records and battles built value
// by value, a game folder in a temporary directory, and a host that records
// every message. Lua sources are written as the converter file the run reads.

#include "core/script/scriptrun.h"

#include <QStringList>
#include <QTemporaryDir>

/// Records what the script shows; asks its control to stop once it has shown `stopAfter` texts.
class RecordingHost : public ScriptHost {
public:
    QStringList shown;
    int stopAfter = -1;
    JobControl control;
    void show(const QString& text) override
    {
        shown << text;
        if (stopAfter >= 0 && shown.size() >= stopAfter)
            control.requestStop();
    }
};

enum class ChunkForm { Ansi, Utf16 };

struct ScriptWorld {
    QTemporaryDir dir;           // the game folder, also holding lua.txt
    ScriptEnvironment env;
    RecordingHost host;
    ScriptRunOutcome outcome;

    /// Characters (category 1) 萧远航, 柳青衣, 楚天行; category 2 without a name
    /// line; battles 村口恶犬, 临安街头. datacode 0, event and dialogue files in data/.
    ScriptWorld();
    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    /// Writes `source` as lua.txt (GBK, or UTF-16LE with a byte-order mark) and runs it.
    bool run(const QString& source, ChunkForm form = ChunkForm::Ansi);
    /// Runs `body` as the body of TXTLeadIn, after small helpers: show(x) and hex(block, n).
    bool runBody(const QString& body);
    QString message() const { return scriptOutcomeMessage(outcome); }
};

#pragma once
// Reading every configured game file with the editor's own readers and
// writing it back with its writers, to prove that untouched bytes survive.

#include "core/model/gamecontext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

/// One unit that is read and written together (a single file or an idx/grp pair).
struct RoundtripItem {
    QStringList files;  // paths relative to the game folder, as configured
    /// Reads the files from the game folder and writes them, under the same
    /// relative paths, below `outDir`. False and a reason when unreadable.
    std::function<bool(const GameContext& ctx, const QString& outDir, QString* reason)> rewrite;
};

using RoundtripList = std::vector<RoundtripItem>;

/// The file below `outDir` that a configured name is rewritten to (its folders
/// made); empty, with a reason, when the name would lead out of `outDir`.
QString roundtripOutputPath(const QString& outDir, const QString& name, QString* reason);

/// Each subsystem adds the files it knows.
void collectRecordRoundtrips(const GameContext& ctx, RoundtripList& out);
void collectPictureRoundtrips(const GameContext& ctx, RoundtripList& out);
void collectEventRoundtrips(const GameContext& ctx, RoundtripList& out);
void collectMapRoundtrips(const GameContext& ctx, RoundtripList& out);

struct RoundtripResult {
    QString file;     // relative path
    QString verdict;  // "same", "differs", "unreadable"
    qint64 offset = -1;
    QString reason;
    QString line() const;
};

/// Runs every item into a temporary folder and compares byte for byte.
std::vector<RoundtripResult> runRoundtrip(const GameContext& ctx);

#pragma once
// Reading every configured game file with the editor's own readers and
// writing it back with its writers, to prove that untouched bytes survive.

#include "core/config/gamecontext.h"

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

/// The files below `outDir` that configured names are rewritten to, in order
/// (their folders made). False and a reason when a name would lead out of `outDir`:
/// the one guard every round trip writes through.
bool roundtripOutputPaths(const QString& outDir, const QStringList& names, QStringList& out, QString* reason);

/// The one round-trip step: read `names` (as paths in the game folder) into a
/// `Data` with `read`, then write it with `write` to the guarded output paths.
///   read(ctx, inputPaths, data, reason) -> bool
///   write(ctx, outputPaths, data, reason) -> bool
template <class Data, class Read, class Write>
RoundtripItem roundtripItem(const QStringList& names, Read read, Write write)
{
    RoundtripItem item;
    item.files = names;
    item.rewrite = [names, read, write](const GameContext& ctx, const QString& outDir, QString* reason) {
        QStringList in, out;
        for (const QString& name : names)
            in << ctx.config.gameFile(name);
        Data data;
        return read(ctx, in, data, reason) && roundtripOutputPaths(outDir, names, out, reason)
            && write(ctx, out, data, reason);
    };
    return item;
}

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

/// Runs every item into a temporary folder and compares byte for byte. When no
/// temporary folder can be made every file is "unreadable" with that reason.
std::vector<RoundtripResult> runRoundtrip(const GameContext& ctx);
/// The same into the existing folder `outDir`.
std::vector<RoundtripResult> runRoundtripInto(const GameContext& ctx, const QString& outDir);

/*
 * Runs every collected round trip and gives each file a verdict. runRoundtripInto rewrites each
 * item below an output folder and compares each rewritten file byte by byte with the game's own.
 * runRoundtrip does this in a temporary folder that QTemporaryDir removes when it goes out of
 * scope.
 */
#include "core/config/roundtrip.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/loadcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Offset of the first differing byte, or -1 when both files are the same;
// a file that cannot be read differs at 0.
qint64 firstDifference(const QString& a, const QString& b)
{
    QByteArray da, db;
    // Either file failing to read gives offset 0, reported as "differs at 0" rather than
    // unreadable.
    if (!readWholeFile(a, da) || !readWholeFile(b, db))
        return 0;
    return firstDifferingByte(da, db);
}

} // namespace

bool roundtripOutputPaths(const QString& outDir, const QStringList& names, QStringList& out, QString* reason)
{
    // A configured "..\..\x" must not make a check write outside its folder.
    const QString root = QDir::cleanPath(outDir);
    QStringList paths;
    for (const QString& name : names) {
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + localPath(name));
        // The cleaned path must start with the root plus a slash: with root "/tmp/x", "../y"
        // cleans to "/tmp/y" and "../xy" to "/tmp/xy"; both fail.
        if (!path.startsWith(root + QLatin1Char('/')))
            return failWith(reason, QStringLiteral("the name leads out of the game folder"));
        paths << path;
    }
    // Folders are made only once every name has passed, so a rejected name leaves no folder
    // behind.
    for (const QString& path : paths)
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return failWith(reason, QStringLiteral("cannot make the folder of %1").arg(path));
    out = paths;
    return true;
}

QString RoundtripResult::line() const
{
    if (verdict == QLatin1String("same"))
        return QStringLiteral("same %1").arg(file);
    if (verdict == QLatin1String("differs"))
        return QStringLiteral("differs %1 at %2").arg(file).arg(offset);
    return QStringLiteral("unreadable %1: %2").arg(file, reason);
}

namespace {

RoundtripList allRoundtrips(const GameContext& ctx)
{
    RoundtripList items;
    collectRecordRoundtrips(ctx, items);
    collectPictureRoundtrips(ctx, items);
    collectEventRoundtrips(ctx, items);
    collectMapRoundtrips(ctx, items);
    return items;
}

RoundtripResult unreadable(const QString& file, const QString& reason)
{
    RoundtripResult r;
    r.file = localPath(file);
    r.verdict = QStringLiteral("unreadable");
    r.reason = reason;
    return r;
}

} // namespace

std::vector<RoundtripResult> runRoundtripInto(const GameContext& ctx, const QString& outDir)
{
    std::vector<RoundtripResult> results;
    for (const RoundtripItem& item : allRoundtrips(ctx)) {
        QString reason;
        QStringList written;
        // The paths are worked out again so the comparison opens exactly the files the item wrote;
        // a failure in either step marks all of the item's files unreadable with one reason.
        const bool ok = item.rewrite(ctx, outDir, &reason) && roundtripOutputPaths(outDir, item.files, written, &reason);
        for (qsizetype i = 0; i < item.files.size(); ++i) {
            if (!ok) {
                results.push_back(unreadable(item.files[i], reason));
                continue;
            }
            RoundtripResult r;
            r.file = localPath(item.files[i]);
            r.offset = firstDifference(ctx.config.gameFile(item.files[i]), written[i]);
            r.verdict = r.offset < 0 ? QStringLiteral("same") : QStringLiteral("differs");
            results.push_back(r);
        }
    }
    return results;
}

std::vector<RoundtripResult> runRoundtrip(const GameContext& ctx)
{
    // errno is cleared first so the text read from it after the QTemporaryDir attempt reflects
    // that attempt only.
    errno = 0;
    QTemporaryDir tmp;
    const QString why = fileErrorText(errno, QStringLiteral("no temporary folder could be made"));
    if (tmp.isValid())
        return runRoundtripInto(ctx, tmp.path());
    std::vector<RoundtripResult> results;
    for (const RoundtripItem& item : allRoundtrips(ctx))
        for (const QString& file : item.files)
            results.push_back(unreadable(file, QStringLiteral("cannot make a temporary folder: %1").arg(why)));
    return results;
}

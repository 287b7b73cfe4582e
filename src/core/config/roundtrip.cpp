#include "core/config/roundtrip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Offset of the first differing byte, or -1 when both files are the same.
qint64 firstDifference(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray da = fa.readAll();
    const QByteArray db = fb.readAll();
    const qint64 n = std::min(da.size(), db.size());
    for (qint64 i = 0; i < n; ++i)
        if (da[i] != db[i])
            return i;
    return da.size() == db.size() ? -1 : n;
}

} // namespace

QString roundtripOutputPath(const QString& outDir, const QString& name, QString* reason)
{
    // A configured "..\..\x" must not make a check write outside its folder.
    const QString root = QDir::cleanPath(outDir);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + localPath(name));
    if (!path.startsWith(root + QLatin1Char('/'))) {
        *reason = QStringLiteral("the name leads out of the game folder");
        return QString();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString RoundtripResult::line() const
{
    if (verdict == QLatin1String("same"))
        return QStringLiteral("same %1").arg(file);
    if (verdict == QLatin1String("differs"))
        return QStringLiteral("differs %1 at %2").arg(file).arg(offset);
    return QStringLiteral("unreadable %1: %2").arg(file, reason);
}

std::vector<RoundtripResult> runRoundtrip(const GameContext& ctx)
{
    RoundtripList items;
    collectRecordRoundtrips(ctx, items);
    collectPictureRoundtrips(ctx, items);
    collectEventRoundtrips(ctx, items);
    collectMapRoundtrips(ctx, items);

    std::vector<RoundtripResult> results;
    QTemporaryDir tmp;
    const QString outDir = tmp.path() + QLatin1Char('/');
    for (const RoundtripItem& item : items) {
        QString reason;
        const bool ok = item.rewrite(ctx, outDir, &reason);
        for (const QString& f : item.files) {
            RoundtripResult r;
            r.file = localPath(f);
            if (!ok) {
                r.verdict = QStringLiteral("unreadable");
                r.reason = reason;
            } else {
                r.offset = firstDifference(ctx.gameFile(f), outDir + localPath(f));
                r.verdict = r.offset < 0 ? QStringLiteral("same") : QStringLiteral("differs");
            }
            results.push_back(r);
        }
    }
    return results;
}

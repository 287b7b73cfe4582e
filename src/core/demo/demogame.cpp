/*
 * Writes the demo game folder by running a fixed list of piece writers on one DemoWriter, which
 * collects file bytes and ini settings. writeFile creates each target folder right away but only
 * stages the bytes. After every piece succeeds, the ini is staged last and commit writes
 * everything. The scale is checked first against a 16-bit limit taken from the demo's event,
 * dialogue and speaker counts.
 */
#include "core/demo/demogame.h"
#include "core/demo/demoevents.h"
#include "core/demo/demopieces.h"
#include "core/model/fileio.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

bool DemoWriter::writeFile(const QString& relative, const QByteArray& bytes)
{
    const QString full = path(relative);
    // Folders are made at once, even though the file itself waits for commit.
    if (!QDir().mkpath(QFileInfo(full).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(full);
        return false;
    }
    files.add(full, bytes);
    return true;
}

// Dialogue lines, the most numerous thing, are numbered in 16-bit instruction words.
int maxDemoScale()
{
    const demoevents::Scripts s = demoevents::buildScripts();
    const int largest = std::max({int(s.talks.size()), int(s.events.size()), int(s.speakers.size()), 1});
    // Example: 500 dialogue lines allow scale 65, since 65 × 500 fits 32767.
    return 32767 / largest;
}

bool writeDemoGame(const QString& dir, const DemoOptions& options, QString* error)
{
    if (options.scale < 1 || options.scale > maxDemoScale()) {
        if (error)
            *error = QStringLiteral("scale %1 is outside 1..%2").arg(options.scale).arg(maxDemoScale());
        return false;
    }
    DemoWriter w;
    w.dir = QFileInfo(dir).absoluteFilePath() + QLatin1Char('/');
    w.options = options;
    if (!QDir().mkpath(w.dir)) {
        if (error) *error = QStringLiteral("cannot create %1").arg(w.dir);
        return false;
    }
    using Piece = bool (*)(DemoWriter&);
    const Piece pieces[] = {
        writeDemoBasics,
        writeDemoPictures,
        writeDemoImz,
        writeDemoRecords,
        writeDemoMaps,
        writeDemoEvents,
        writeDemoPlayScript,
    };
    // The first failing piece stops the run, and commit is never reached.
    for (Piece piece : pieces) {
        if (!piece(w)) {
            if (error) *error = w.error;
            return false;
        }
    }
    // One save: the ini that names the files comes last.
    w.files.add(w.path(QStringLiteral("Vastor.ini")), w.ini.bytes());
    return w.files.commit(error);
}

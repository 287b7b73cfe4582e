#include "core/demo/demogame.h"
#include "core/demo/demopieces.h"
#include "core/model/fileio.h"

#include <QDir>
#include <QFileInfo>

bool DemoWriter::writeFile(const QString& relative, const QByteArray& bytes)
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    return writeWholeFile(full, bytes, &error);
}

bool writeDemoGame(const QString& dir, const DemoOptions& options, QString* error)
{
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
    for (Piece piece : pieces) {
        if (!piece(w)) {
            if (error) *error = w.error;
            return false;
        }
    }
    if (!w.ini.write(w.path(QStringLiteral("Vastor.ini")))) {
        if (error) *error = QStringLiteral("cannot write Vastor.ini");
        return false;
    }
    return true;
}

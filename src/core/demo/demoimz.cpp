// The demo game's PNG packs: the scene, main map and battle tiles as ".imz"
// packs and as PNG folders with their index files, so the map editors can
// draw in both pack modes.

#include "core/demo/demoimztiles.h"
#include "core/demo/demopieces.h"
#include "core/demo/demoimzpic.h"
#include "core/model/gamecontext.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"

#include <QBuffer>

namespace {

QByteArray pngBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

Timz demoPack()
{
    Timz imz;
    for (const DemoImzTile& t : demoImzTiles()) {
        TimzPng e;
        e.x = qint16(t.x);
        e.y = qint16(t.y);
        std::vector<QByteArray> frames;
        for (const QImage& f : t.frames)
            frames.push_back(pngBytes(f));
        SetImzFrames(e, frames);
        imz.imzPNG.push_back(e);
    }
    imz.PNGnum = qint32(imz.imzPNG.size());
    CalImzLen(imz);
    return imz;
}

} // namespace

bool writeDemoImz(DemoWriter& w)
{
    const QString file = QStringLiteral("file");
    const QString index = QStringLiteral("index.ka");
    w.ini.set(file, QStringLiteral("ImzIndexFileName"), index);
    const Timz imz = demoPack();
    const QByteArray packed = ImzPackBytes(imz);
    struct Target { const char* packKey; const char* pack; const char* folderKey; const char* folder; };
    const Target targets[] = {
        {"SMAPIMZ", "data\\smap.imz", "SMAPPNGPATH", "data\\smappng\\"},
        {"MMAPIMZ", "data\\mmap.imz", "MMAPPNGPATH", "data\\mmappng\\"},
        {"WMAPIMZ", "data\\wmap.imz", "WMAPPNGPATH", "data\\wmappng\\"},
    };
    for (const Target& t : targets) {
        const QString pack = QString::fromLatin1(t.pack);
        const QString folder = QString::fromLatin1(t.folder);
        w.ini.set(file, QString::fromLatin1(t.packKey), pack);
        w.ini.set(file, QString::fromLatin1(t.folderKey), folder);
        if (!w.writeFile(localPath(pack), packed))
            return false;
        QString error;
        if (!WriteImzFolder(imz, w.path(localPath(folder)), index, &error)) {
            w.error = error;
            return false;
        }
    }
    return writeDemoPicFiles(w);
}

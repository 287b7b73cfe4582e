#include "core/pictures/imzfile.h"
#include "core/model/gameconfig.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/imzblend.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"

#include <QImage>
#include <QPainter>

void TImzFile::releaseBeforeRead()
{
    ReleaseAllPNG();
    PNGready = false;
}

bool TImzFile::ReadImzFromFile(const QString& Fname, QString* error)
{
    return ReadImzFromFile(&imzFile, Fname, error);
}

bool TImzFile::ReadImzFromFile(Pimz tempimz, const QString& Fname, QString* error)
{
    releaseBeforeRead();
    return tempimz && ReadImzPackFile(localPath(Fname), *tempimz, error);
}

bool TImzFile::ReadImzFromFolder(const QString& path, QString* error)
{
    return ReadImzFromFolder(&imzFile, path, error);
}

bool TImzFile::ReadImzFromFolder(Pimz tempimz, const QString& path, QString* error)
{
    releaseBeforeRead();
    indexFile = ImzIndexFileName(iniPath);
    return tempimz && ReadImzFolder(path, indexFile, *tempimz, error);
}

bool TImzFile::SaveImzToFile(const QString& Fname, QString* error)
{
    return SaveImzToFile(&imzFile, Fname, error);
}

bool TImzFile::SaveImzToFile(Pimz tempimz, const QString& Fname, QString* error)
{
    if (!tempimz)
        return false;
    return WriteImzPackFile(*tempimz, localPath(Fname), error);
}

int TImzFile::ReadAllPNG()
{
    int failed = 0;
    for (TimzPng& e : imzFile.imzPNG) {
        e.PNG.assign(e.framedata.size(), TPNGbuf());
        for (size_t j = 0; j < e.framedata.size(); ++j)
            failed += DecodeImzFrame(e.framedata[j].data, e.PNG[j]) ? 0 : 1;
    }
    PNGready = true;
    return failed;
}

void TImzFile::ReleaseAllPNG()
{
    if (!PNGready)
        return;
    for (TimzPng& e : imzFile.imzPNG) {
        e.PNG.clear();
        e.PNG.shrink_to_fit();
    }
    PNGready = false;
}

bool TImzFile::DrawImz(QPainter& target, const TimzPng* entry, QPoint at, ImzDrawOptions options) const
{
    const int count = options.frame;
    if (!entry || count < 0 || size_t(count) >= entry->framedata.size())
        return true;  // nothing to draw is not a failure
    const QImage img = LoadPngFrame(entry->framedata[size_t(count)].data);
    if (img.isNull())
        return false;
    target.drawImage(options.anchored ? at - QPoint(entry->x, entry->y) : at, img);
    return true;
}

void TImzFile::SceneQuickDraw(QImage* Bmp, int PNGcount, int x, int y)
{
    if (!Bmp || Bmp->isNull())
        return;
    QPainter p(Bmp);
    SceneQuickDrawCanvas(p, PNGcount, x, y);
}

void TImzFile::SceneQuickDrawCanvas(QPainter& ACanvas, int PNGcount, int x, int y)
{
    DrawImz(ACanvas, EntryOf(imzFile, PNGcount), QPoint(x, y), {0, true});
}

void TImzFile::SceneQuickDrawBuf(PScenePNGbuf Buf, int PNGcount, int x, int y) const
{
    const TimzPng* e = EntryOf(imzFile, PNGcount);
    if (!Buf || !e || e->PNG.empty())
        return;
    BlendPNGbuf(e->PNG[0], *Buf, x - e->x, y - e->y);
}

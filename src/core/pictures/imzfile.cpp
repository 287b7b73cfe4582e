#include "core/pictures/imzfile.h"
#include "core/model/gamecontext.h"
#include "core/pictures/imzblend.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"

#include <QImage>
#include <QPainter>

namespace {

bool validEntry(const Timz* imz, int PNGcount)
{
    return imz && PNGcount >= 0 && PNGcount < imz->PNGnum && size_t(PNGcount) < imz->imzPNG.size();
}

// The frame's PNG, or a null image when the entry has no such frame or the
// bytes are not a PNG.
QImage frameImage(const TimzPng* e, int count)
{
    if (!e || e->frame <= 0 || count < 0 || count >= e->frame || size_t(count) >= e->framedata.size())
        return QImage();
    return LoadPngFrame(e->framedata[size_t(count)].data);
}

bool hasFrame(const TimzPng* e, int count)
{
    return e && e->frame > 0 && count >= 0 && count < e->frame && size_t(count) < e->framedata.size();
}

bool paintFrame(QPainter& p, const TimzPng* e, int count, int x, int y)
{
    if (!hasFrame(e, count))
        return true;  // nothing to draw is not a failure
    const QImage img = frameImage(e, count);
    if (img.isNull())
        return false;
    p.drawImage(x, y, img);
    return true;
}

bool paintOnImage(QImage* Bmp, const TimzPng* e, int count, int x, int y)
{
    if (!Bmp || Bmp->isNull() || !hasFrame(e, count))
        return true;
    QPainter p(Bmp);
    return paintFrame(p, e, count, x, y);
}

} // namespace

void TImzFile::releaseBeforeRead()
{
    ReleaseAllPNG();
    PNGready = false;
}

bool TImzFile::ReadImzFromFile(const QString& Fname)
{
    return ReadImzFromFile(&imzFile, Fname);
}

bool TImzFile::ReadImzFromFile(Pimz tempimz, const QString& Fname)
{
    releaseBeforeRead();
    if (!tempimz)
        return false;
    return ReadImzPackFile(localPath(Fname), *tempimz);
}

bool TImzFile::ReadImzFromFolder(const QString& path)
{
    return ReadImzFromFolder(&imzFile, path);
}

bool TImzFile::ReadImzFromFolder(Pimz tempimz, const QString& path)
{
    releaseBeforeRead();
    indexFile = ImzIndexFileName(iniPath);
    if (!tempimz)
        return false;
    return ReadImzFolder(path, indexFile, *tempimz);
}

bool TImzFile::SaveImzToFile(const QString& Fname)
{
    return SaveImzToFile(&imzFile, Fname);
}

bool TImzFile::SaveImzToFile(Pimz tempimz, const QString& Fname)
{
    if (!tempimz)
        return false;
    CalImzLen(*tempimz);
    return WriteImzPackFile(*tempimz, localPath(Fname));
}

int TImzFile::ReadAllPNG()
{
    int failed = 0;
    for (TimzPng& e : imzFile.imzPNG) {
        const size_t frames = e.frame > 0 ? std::min(size_t(e.frame), e.framedata.size()) : 0;
        e.PNG.assign(frames, TPNGbuf());
        for (size_t j = 0; j < frames; ++j)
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

bool TImzFile::DrawImzPNGtoCanvas(QPainter& Acanvas, PimzPNG imzPNG, int count, int x, int y)
{
    return paintFrame(Acanvas, imzPNG, count, x, y);
}

bool TImzFile::DrawImzPNGtoBitmap(QImage* Bmp, PimzPNG imzPNG, int count, int x, int y)
{
    return paintOnImage(Bmp, imzPNG, count, x, y);
}

bool TImzFile::DrawImztoCanvas(QPainter& Acanvas, Pimz imz, int PNGcount, int count, int x, int y)
{
    return !validEntry(imz, PNGcount) || DrawImzPNGtoCanvas(Acanvas, &imz->imzPNG[size_t(PNGcount)], count, x, y);
}

bool TImzFile::DrawImztoBitmap(QImage* Bmp, Pimz imz, int PNGcount, int count, int x, int y)
{
    return !validEntry(imz, PNGcount) || DrawImzPNGtoBitmap(Bmp, &imz->imzPNG[size_t(PNGcount)], count, x, y);
}

bool TImzFile::DrawImzPNGtoCanvasEx(QPainter& Acanvas, PimzPNG imzPNG, int count, int x, int y)
{
    return !imzPNG || DrawImzPNGtoCanvas(Acanvas, imzPNG, count, x - imzPNG->x, y - imzPNG->y);
}

bool TImzFile::DrawImzPNGtoBitmapEx(QImage* Bmp, PimzPNG imzPNG, int count, int x, int y)
{
    return !imzPNG || DrawImzPNGtoBitmap(Bmp, imzPNG, count, x - imzPNG->x, y - imzPNG->y);
}

bool TImzFile::DrawImztoCanvasEx(QPainter& Acanvas, Pimz imz, int PNGcount, int count, int x, int y)
{
    return !validEntry(imz, PNGcount) || DrawImzPNGtoCanvasEx(Acanvas, &imz->imzPNG[size_t(PNGcount)], count, x, y);
}

bool TImzFile::DrawImztoBitmapEx(QImage* Bmp, Pimz imz, int PNGcount, int count, int x, int y)
{
    return !validEntry(imz, PNGcount) || DrawImzPNGtoBitmapEx(Bmp, &imz->imzPNG[size_t(PNGcount)], count, x, y);
}

void TImzFile::SceneQuickDraw(QImage* Bmp, int PNGcount, int x, int y)
{
    DrawImztoBitmapEx(Bmp, &imzFile, PNGcount, 0, x, y);
}

void TImzFile::SceneQuickDrawCanvas(QPainter& ACanvas, int PNGcount, int x, int y)
{
    DrawImztoCanvasEx(ACanvas, &imzFile, PNGcount, 0, x, y);
}

void TImzFile::SceneQuickDrawBuf(PScenePNGbuf Buf, int PNGcount, int x, int y) const
{
    if (!Buf || !validEntry(&imzFile, PNGcount))
        return;
    const TimzPng& e = imzFile.imzPNG[size_t(PNGcount)];
    if (e.frame <= 0 || e.PNG.empty())
        return;
    BlendPNGbuf(e.PNG[0], *Buf, x - e.x, y - e.y);
}

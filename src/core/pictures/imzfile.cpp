/*
 * TImzFile's members pass reads and writes of imzFile, or of a caller's Timz, to the pack and
 * folder functions, then decode frames once for the buffer blend path. Each read first drops
 * decoded frames through releaseBeforeRead, so PNGready stays false until readAllPNG runs again.
 * sceneQuickDrawBuf uses those decoded buffers, while drawImz and the two painter paths load the
 * stored PNG bytes on every call.
 */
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
    releaseAllPNG();
    PNGready = false;
}

bool TImzFile::readImzFromFile(const QString& Fname, QString* error)
{
    return readImzFromFile(&imzFile, Fname, error);
}

bool TImzFile::readImzFromFile(Pimz tempimz, const QString& Fname, QString* error)
{
    // The release happens before the null check, so even a read with a null target leaves
    // imzFile's frames undecoded and PNGready false.
    releaseBeforeRead();
    return tempimz && readImzPackFile(localPath(Fname), *tempimz, error);
}

bool TImzFile::readImzFromFolder(const QString& path, QString* error)
{
    return readImzFromFolder(&imzFile, path, error);
}

bool TImzFile::readImzFromFolder(Pimz tempimz, const QString& path, QString* error)
{
    releaseBeforeRead();
    // The index file name is read from the ini again on each folder read, so a changed ini takes
    // effect without making a new object.
    indexFile = imzIndexFileName(iniPath);
    return tempimz && readImzFolder(path, indexFile, *tempimz, error);
}

bool TImzFile::saveImzToFile(const QString& Fname, QString* error)
{
    return saveImzToFile(&imzFile, Fname, error);
}

bool TImzFile::saveImzToFile(Pimz tempimz, const QString& Fname, QString* error)
{
    if (!tempimz)
        return false;
    return writeImzPackFile(*tempimz, localPath(Fname), error);
}

int TImzFile::readAllPNG()
{
    int failed = 0;
    for (TimzPng& e : imzFile.imzPNG) {
        // assign sizes PNG to match framedata one for one and replaces any earlier decode; a frame
        // whose decode fails is counted in the return value.
        e.PNG.assign(e.framedata.size(), TPNGbuf());
        for (size_t j = 0; j < e.framedata.size(); ++j)
            failed += decodeImzFrame(e.framedata[j].data, e.PNG[j]) ? 0 : 1;
    }
    PNGready = true;
    return failed;
}

void TImzFile::releaseAllPNG()
{
    if (!PNGready)
        return;
    for (TimzPng& e : imzFile.imzPNG) {
        e.PNG.clear();
        e.PNG.shrink_to_fit();
    }
    PNGready = false;
}

bool TImzFile::drawImz(QPainter& target, const TimzPng* entry, QPoint at, ImzDrawOptions options) const
{
    const int count = options.frame;
    // A negative frame is caught by the count check; frame 3 of a two-frame entry returns true
    // without drawing anything.
    if (!entry || count < 0 || size_t(count) >= entry->framedata.size())
        return true;  // nothing to draw is not a failure
    const QImage img = loadPngFrame(entry->framedata[size_t(count)].data);
    if (img.isNull())
        return false;
    // When anchored, the entry's offsets are subtracted: with offsets (10, 20) and a point at
    // (100, 100), the frame's top-left corner lands at (90, 80).
    target.drawImage(options.anchored ? at - QPoint(entry->x, entry->y) : at, img);
    return true;
}

void TImzFile::sceneQuickDraw(QImage* Bmp, int PNGcount, int x, int y)
{
    if (!Bmp || Bmp->isNull())
        return;
    QPainter p(Bmp);
    sceneQuickDrawCanvas(p, PNGcount, x, y);
}

void TImzFile::sceneQuickDrawCanvas(QPainter& ACanvas, int PNGcount, int x, int y)
{
    drawImz(ACanvas, entryOf(imzFile, PNGcount), QPoint(x, y), {0, true});
}

void TImzFile::sceneQuickDrawBuf(PScenePNGbuf Buf, int PNGcount, int x, int y) const
{
    const TimzPng* e = entryOf(imzFile, PNGcount);
    // The empty PNG check covers a pack never decoded or already released, as well as an entry
    // without frames.
    if (!Buf || !e || e->PNG.empty())
        return;
    blendPNGBuf(e->PNG[0], *Buf, x - e->x, y - e->y);
}

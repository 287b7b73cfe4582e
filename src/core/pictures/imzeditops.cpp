/*
 * Edits an imz pack in memory: inserting and deleting entries and their frames, plus the scroll
 * limit, thumbnail fit and save path the editor uses. Each change to an entry's frames clears its
 * decoded PNG buffers through dropDecoded, so no decoded buffer outlives the frames it came from.
 */
#include "core/pictures/imzeditops.h"
#include "core/model/gameconfig.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/imzpack.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

TimzPng oneFrameEntry(const QByteArray& png)
{
    TimzPng e;
    setImzFrames(e, {png});
    return e;
}

// Decoded frames no longer match the frames once these change.
void dropDecoded(TimzPng& e)
{
    e.PNG.clear();
}

} // namespace

int imzScrollMax(int n)
{
    // The index of the last group of ten, from 0: 25 gives 2, 20 gives 1, and 0 gives 0.
    return std::max(0, n % 10 != 0 ? n / 10 : n / 10 - 1);
}

QSize fitImzThumbnail(QSize size, QSize box)
{
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    const double w = size.width(), h = size.height();
    // The side that overflows most is fitted: 200 x 100 in 90 x 90 gives 90 x 45.
    if (w / box.width() > h / box.height())
        return QSize(box.width(), std::max(1, int(std::lround(h * box.width() / w))));
    return QSize(std::max(1, int(std::lround(w * box.height() / h))), box.height());
}

void insertImzEntry(Timz& imz, int at, const QByteArray& png)
{
    // Out-of-range positions go to the nearest end rather than failing.
    at = std::clamp(at, 0, int(imz.imzPNG.size()));
    imz.imzPNG.insert(imz.imzPNG.begin() + at, oneFrameEntry(png));
}

void appendImzEntry(Timz& imz, const QByteArray& png)
{
    insertImzEntry(imz, int(imz.imzPNG.size()), png);
}

void deleteImzEntry(Timz& imz, int at)
{
    if (at < 0 || at >= int(imz.imzPNG.size()))
        return;
    imz.imzPNG.erase(imz.imzPNG.begin() + at);
}

void deleteLastImzEntry(Timz& imz)
{
    deleteImzEntry(imz, int(imz.imzPNG.size()) - 1);
}

void copyImzPNG(TimzPng& dest, const TimzPng& ori)
{
    dest = ori;
    dropDecoded(dest);
}

void insertImzFrame(TimzPng& e, int index, const QByteArray& png)
{
    index = std::clamp(index, 0, int(e.framedata.size()));
    e.framedata.insert(e.framedata.begin() + index, TPNGdata{png});
    dropDecoded(e);
}

void appendImzFrame(TimzPng& e, const QByteArray& png)
{
    insertImzFrame(e, int(e.framedata.size()), png);
}

void replaceImzFrame(TimzPng& e, int index, const QByteArray& png)
{
    if (e.framedata.empty())
        e.framedata.push_back(TPNGdata{png});
    else
        e.framedata[size_t(std::clamp(index, 0, int(e.framedata.size()) - 1))].data = png;
    dropDecoded(e);
}

bool deleteImzFrame(TimzPng& e, int index)
{
    // Cleared even when refused; an entry's only frame is never deleted, so a one-frame entry also
    // returns false.
    dropDecoded(e);
    if (e.framedata.size() <= 1 || index < 0 || index >= int(e.framedata.size()))
        return false;
    e.framedata.erase(e.framedata.begin() + index);
    return true;
}

QString resolveImzSavePath(const QString& name, const QString& gameFolder)
{
    const QString local = localPath(name.trimmed());
    if (local.isEmpty() || local.endsWith(QLatin1Char('/')))
        return QString();
    const QFileInfo info(local);
    const QString game = withTrailingSeparator(gameFolder);
    // A bare file name goes in the game folder; a path whose folder exists is used as given; an
    // absolute path gets its folder created, empty on failure; a relative path to a missing folder
    // keeps only its file name, in the game folder.
    if (!local.contains(QLatin1Char('/')))
        return game + local;
    if (info.dir().exists())
        return info.absoluteFilePath();
    if (info.isAbsolute())
        return QDir().mkpath(info.absolutePath()) ? info.absoluteFilePath() : QString();
    return game + info.fileName();
}

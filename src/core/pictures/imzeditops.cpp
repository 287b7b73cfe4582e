#include "core/pictures/imzeditops.h"
#include "core/model/gameconfig.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/imzpack.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

void syncCount(Timz& imz)
{
    imz.PNGnum = qint32(imz.imzPNG.size());
}

TimzPng oneFrameEntry(const QByteArray& png)
{
    TimzPng e;
    SetImzFrames(e, {png});
    return e;
}

void syncFrames(TimzPng& e)
{
    e.frame = qint32(e.framedata.size());
    e.framelen.resize(e.framedata.size());
    for (size_t j = 0; j < e.framedata.size(); ++j)
        e.framelen[j] = qint32(e.framedata[j].data.size());
    e.PNG.clear();
}

} // namespace

int ImzScrollMax(int n)
{
    return std::max(0, n % 10 != 0 ? n / 10 : n / 10 - 1);
}

QSize FitImzThumbnail(QSize size, QSize box)
{
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    const double w = size.width(), h = size.height();
    if (w / box.width() > h / box.height())
        return QSize(box.width(), std::max(1, int(std::lround(h * box.width() / w))));
    return QSize(std::max(1, int(std::lround(w * box.height() / h))), box.height());
}

void InsertImzEntry(Timz& imz, int at, const QByteArray& png)
{
    syncCount(imz);
    at = std::clamp(at, 0, imz.PNGnum);
    imz.imzPNG.insert(imz.imzPNG.begin() + at, oneFrameEntry(png));
    syncCount(imz);
    CalImzLen(imz);
}

void AppendImzEntry(Timz& imz, const QByteArray& png)
{
    InsertImzEntry(imz, qint32(imz.imzPNG.size()), png);
}

void DeleteImzEntry(Timz& imz, int at)
{
    syncCount(imz);
    if (at < 0 || at >= imz.PNGnum)
        return;
    imz.imzPNG.erase(imz.imzPNG.begin() + at);
    syncCount(imz);
}

void DeleteLastImzEntry(Timz& imz)
{
    DeleteImzEntry(imz, qint32(imz.imzPNG.size()) - 1);
}

void CopyImzPNG(TimzPng& dest, const TimzPng& ori)
{
    dest = ori;
    dest.PNG.clear();
    syncFrames(dest);
    dest.len = 8 + 8 * dest.frame;
    for (qint32 l : dest.framelen)
        dest.len += l;
}

void InsertImzFrame(TimzPng& e, int index, const QByteArray& png)
{
    syncFrames(e);
    index = std::clamp(index, 0, e.frame);
    e.framedata.insert(e.framedata.begin() + index, TPNGdata{png});
    syncFrames(e);
}

void AppendImzFrame(TimzPng& e, const QByteArray& png)
{
    InsertImzFrame(e, int(e.framedata.size()), png);
}

void ReplaceImzFrame(TimzPng& e, int index, const QByteArray& png)
{
    syncFrames(e);
    if (e.framedata.empty())
        e.framedata.push_back(TPNGdata{png});
    else
        e.framedata[size_t(std::clamp(index, 0, e.frame - 1))].data = png;
    syncFrames(e);
}

bool DeleteImzFrame(TimzPng& e, int index)
{
    syncFrames(e);
    if (e.frame <= 1 || index < 0 || index >= e.frame)
        return false;
    e.framedata.erase(e.framedata.begin() + index);
    syncFrames(e);
    return true;
}

QString ResolveImzSavePath(const QString& name, const QString& programDir)
{
    const QString local = localPath(name.trimmed());
    if (local.isEmpty() || local.endsWith(QLatin1Char('/')))
        return QString();
    const QFileInfo info(local);
    const QString program = withTrailingSeparator(programDir);
    if (!local.contains(QLatin1Char('/')))
        return program + local;
    if (info.dir().exists())
        return info.absoluteFilePath();
    if (info.isAbsolute())
        return QDir().mkpath(info.absolutePath()) ? info.absoluteFilePath() : QString();
    return program + info.fileName();
}

#include "core/events/headportraits.h"

#include "core/pictures/picfile.h"

#include <QFile>
#include <QtEndian>

namespace {

QString packPath(const GameContext& ctx)
{
    return ctx.headpicname.isEmpty() ? QString() : ctx.gameFile(ctx.headpicname);
}

}  // namespace

int headPortraitCount(const GameContext& ctx)
{
    QFile f(packPath(ctx));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    char head[4];
    if (f.read(head, 4) != 4)
        return 0;
    const qint32 n = qFromLittleEndian<qint32>(head);
    // Every portrait needs its end offset and 12 bytes of record.
    if (n <= 0 || qint64(n) * 16 > f.size() - 4)
        return 0;
    return n;
}

QImage readHeadPortrait(const GameContext& ctx, int n)
{
    QByteArray data;
    if (!ReadPicEntry(packPath(ctx), n, data) || data.isEmpty())
        return QImage();
    return QImage::fromData(data);
}

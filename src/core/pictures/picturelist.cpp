#include "core/pictures/picturelist.h"

#include <algorithm>

QString battleNumberText(int number)
{
    return number < 0 ? QString::number(number) : QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString numberedPictureName(const QString& pattern, int number)
{
    return QString(pattern).replace(QLatin1String("***"), battleNumberText(number));
}

std::vector<ConfiguredPictureGroup> configuredPictureGroups(const GameContext& ctx)
{
    std::vector<ConfiguredPictureGroup> out;
    const int listed = std::min<int>(ctx.filenumber, int(ctx.pictureList.size()));
    for (int i = 0; i < listed; ++i) {
        const PictureListEntry& e = ctx.pictureList[size_t(i)];
        out.push_back({e.idx, e.grp, e.name, &e.sections});
    }
    if (ctx.fightname.size() == 3)
        for (int b = 0; b < ctx.fightnum; ++b)
            out.push_back({numberedPictureName(ctx.fightname[0], b), numberedPictureName(ctx.fightname[1], b),
                           ctx.fightname[2] + QString::number(b), nullptr});
    return out;
}

/*
 * Lists the picture groups the viewer offers: each configured picture-list entry with its
 * sections, then fightnum battle groups named from the three fightname patterns.
 */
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

std::vector<ConfiguredPictureGroup> configuredPictureGroups(const GameConfig& config)
{
    std::vector<ConfiguredPictureGroup> out;
    for (const PictureListEntry& e : config.files.pictureList)
        out.push_back({e.idx, e.grp, e.name, &e.sections});
    if (config.files.fightname.size() == 3)
        for (int b = 0; b < config.files.fightnum; ++b)
            out.push_back({numberedPictureName(config.files.fightname[0], b), numberedPictureName(config.files.fightname[1], b),
                           config.files.fightname[2] + QString::number(b), nullptr});
    return out;
}

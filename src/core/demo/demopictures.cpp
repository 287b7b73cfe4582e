// The demo game's picture groups and their ini entries: the scene and main
// map tile groups, head portraits, item icons and numbered battle groups.

#include "core/demo/demopicturesparts.h"
#include "core/demo/demopieces.h"
#include "core/pictures/picturegroup.h"

namespace {

using namespace demopictures;

struct Part {
    QString tag;
    PictureList pictures;
};

struct DemoGroup {
    QString idx, grp, name;  // as configured, with Windows separators
    std::vector<Part> parts;
};

QString localName(QString configured) { return configured.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The group holds its pictures `copies` times over, so picture i + k × count
// of copy k looks like picture i.
bool writeGroup(DemoWriter& w, const DemoGroup& g, int copies)
{
    PictureGroup group;
    for (int copy = 0; copy < copies; ++copy)
        for (const Part& part : g.parts)
            for (const NamedPicture& p : part.pictures)
                group.push_back(makePicture(p.bytes));
    return w.writeFile(localName(g.idx), pictureGroupIndexBytes(group))
        && w.writeFile(localName(g.grp), pictureGroupDataBytes(group));
}

// "tag,first,end" triples; the last part runs to "end".
QString sectionValue(const DemoGroup& g)
{
    if (g.parts.size() < 2)
        return QString();
    QStringList items;
    int first = 0;
    for (size_t i = 0; i < g.parts.size(); ++i) {
        const int next = first + int(g.parts[i].pictures.size());
        items << g.parts[i].tag << QString::number(first)
              << (i + 1 == g.parts.size() ? QStringLiteral("end") : QString::number(next));
        first = next;
    }
    return items.join(QLatin1Char(','));
}

std::vector<DemoGroup> configuredGroups()
{
    return {
        {QStringLiteral("data\\smap.idx"), QStringLiteral("data\\smap.grp"), QStringLiteral("场景贴图"),
         {{QStringLiteral("地面"), sceneGroundTiles()},
          {QStringLiteral("墙壁建筑"), sceneWallsAndBuildings()},
          {QStringLiteral("树木"), sceneTrees()},
          {QStringLiteral("人物"), sceneCharacters()}}},
        {QStringLiteral("data\\mmap.idx"), QStringLiteral("data\\mmap.grp"), QStringLiteral("大地图贴图"),
         {{QStringLiteral("地面"), worldGroundTiles()},
          {QStringLiteral("山川城镇"), worldScenery()},
          {QStringLiteral("人物"), worldCharacters()}}},
        {QStringLiteral("data\\hdgrp.idx"), QStringLiteral("data\\hdgrp.grp"), QStringLiteral("头像"),
         {{QStringLiteral("头像"), headPortraits()}}},
        {QStringLiteral("data\\thing.idx"), QStringLiteral("data\\thing.grp"), QStringLiteral("物品图标"),
         {{QStringLiteral("物品"), itemIcons()}}},
    };
}

} // namespace

bool writeDemoPictures(DemoWriter& w)
{
    const QString file = QStringLiteral("file");
    const std::vector<DemoGroup> groups = configuredGroups();
    w.ini.set(file, QStringLiteral("filenumber"), int(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i) {
        const DemoGroup& g = groups[i];
        if (!writeGroup(w, g, w.options.scale))
            return false;
        w.ini.set(file, QStringLiteral("file%1").arg(i), QStringList{g.idx, g.grp, g.name}.join(QLatin1Char(',')));
        const QString sections = sectionValue(g);
        if (!sections.isEmpty())
            w.ini.set(file, QStringLiteral("Section%1").arg(i), sections);
    }
    w.ini.set(file, QStringLiteral("SMAPIDX"), groups[0].idx);
    w.ini.set(file, QStringLiteral("SMAPGRP"), groups[0].grp);
    w.ini.set(file, QStringLiteral("MMAPIDX"), groups[1].idx);
    w.ini.set(file, QStringLiteral("MMAPGRP"), groups[1].grp);

    // Numbered battle groups: "***" stands for the three-digit fighter number;
    // a scaled game has more fighters, each copy drawn like its first.
    const int fighters = battleFighterCount() * w.options.scale;
    for (int f = 0; f < fighters; ++f) {
        const QString number = QStringLiteral("%1").arg(f, 3, 10, QLatin1Char('0'));
        DemoGroup g{QStringLiteral("data\\fight%1.idx").arg(number), QStringLiteral("data\\fight%1.grp").arg(number),
                    QString(), {{QString(), battleFrames(f)}}};
        if (!writeGroup(w, g, 1))
            return false;
    }
    w.ini.set(file, QStringLiteral("fightnum"), fighters);
    w.ini.set(file, QStringLiteral("fightname"), QStringLiteral("data\\fight***.idx,data\\fight***.grp,战斗贴图"));
    w.ini.set(file, QStringLiteral("GRPselect"), 0);
    return true;
}

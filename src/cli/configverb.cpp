#include "cli/clicontext.h"
#include "core/model/inifile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray toArray(const QStringList& list)
{
    QJsonArray a;
    for (const QString& s : list)
        a.append(s);
    return a;
}

QJsonObject settings(const GameContext& g)
{
    QJsonObject o;
    o[QStringLiteral("firstrun")] = g.firstrun;
    o[QStringLiteral("updatapath")] = g.updatapath;
    o[QStringLiteral("gamepath")] = g.gamepath;
    o[QStringLiteral("datacode")] = g.datacode;
    o[QStringLiteral("talkcode")] = g.talkcode;
    o[QStringLiteral("talkinvert")] = g.talkinvert;
    o[QStringLiteral("checkupdate")] = g.checkupdate;
    o[QStringLiteral("leftcolumn")] = g.leftcolumn;
    o[QStringLiteral("topcolumn")] = g.topcolumn;
    o[QStringLiteral("GameVersion")] = g.GameVersion;
    const std::pair<const char*, const QString*> texts[] = {
        {"palette", &g.palette}, {"talkidx", &g.talkidx}, {"talkgrp", &g.talkgrp},
        {"kdefidx", &g.kdefidx}, {"kdefgrp", &g.kdefgrp}, {"nameidx", &g.nameidx},
        {"namegrp", &g.namegrp}, {"WarDefine", &g.WarDefine}, {"headpicname", &g.headpicname},
        {"WarMAPGRP", &g.WarMAPGRP}, {"WarMAPIDX", &g.WarMAPIDX}, {"WarMAPDefGRP", &g.WarMAPDefGRP},
        {"WarMAPDefIDX", &g.WarMAPDefIDX}, {"SMAPGRP", &g.SMAPGRP}, {"SMAPIDX", &g.SMAPIDX},
        {"MMAPGRP", &g.MMAPGRP}, {"MMAPIDX", &g.MMAPIDX}, {"SMAPIMZ", &g.SMAPIMZ},
        {"MMAPIMZ", &g.MMAPIMZ}, {"WMAPIMZ", &g.WMAPIMZ}, {"SMAPPNGPATH", &g.SMAPPNGPATH},
        {"MMAPPNGPATH", &g.MMAPPNGPATH}, {"WMAPPNGPATH", &g.WMAPPNGPATH}, {"Leave", &g.Leave},
        {"Effect", &g.Effect}, {"Match", &g.Match}, {"Exp", &g.Exp},
    };
    for (const auto& [key, value] : texts)
        o[QString::fromLatin1(key)] = *value;
    o[QStringLiteral("filenumber")] = g.filenumber;
    return o;
}

// Settings that one editor reads for itself when it opens, shown with the
// value that editor will get.
void addEditorSettings(QJsonObject& o, const QString& iniPath)
{
    const IniFile ini(iniPath);
    const QString run = QStringLiteral("run"), file = QStringLiteral("file");
    o[QStringLiteral("undoAmount")] = ini.readInt(run, QStringLiteral("undoAmount"), 10);
    const std::pair<const char*, int> numbers[] = {
        {"GRPselect", 0}, {"GRPListBackGround", 16777215}, {"GRPListTextCol", 255},
        {"warsmallmapsize", 3}, {"WarMode", 0}, {"SceneMode", 0}, {"MMapMode", 0},
    };
    for (const auto& [key, def] : numbers)
        o[QString::fromLatin1(key)] = ini.readInt(file, QString::fromLatin1(key), def);
    o[QStringLiteral("ImzIndexFileName")] = ini.readString(file, QStringLiteral("ImzIndexFileName"), QStringLiteral("index.ka"));
}

QJsonArray pictureList(const GameContext& g)
{
    QJsonArray list;
    for (const PictureListEntry& e : g.pictureList) {
        QJsonArray sections;
        for (int i = 0; i < e.sections.num; ++i)
            sections.append(QJsonObject{{QStringLiteral("tag"), e.sections.tag[i]},
                                        {QStringLiteral("beginnum"), e.sections.beginnum[size_t(i)]},
                                        {QStringLiteral("endnum"), e.sections.endnum[size_t(i)]}});
        list.append(QJsonObject{{QStringLiteral("idx"), e.idx}, {QStringLiteral("grp"), e.grp},
                                {QStringLiteral("name"), e.name}, {QStringLiteral("sections"), sections}});
    }
    return list;
}

QJsonArray saveSlots(const GameContext& g)
{
    QJsonArray list;
    for (const SaveSlot& s : g.saveSlots)
        list.append(QJsonObject{{QStringLiteral("RIDX"), s.RIDX}, {QStringLiteral("RGRP"), s.RGRP},
                                 {QStringLiteral("SIDX"), s.SIDX}, {QStringLiteral("SGRP"), s.SGRP},
                                 {QStringLiteral("DIDX"), s.DIDX}, {QStringLiteral("DGRP"), s.DGRP},
                                 {QStringLiteral("RecordNote"), s.RecordNote}});
    return list;
}

QJsonArray memoryAndPalette(const GameContext& g, QJsonArray& palette)
{
    QJsonArray memory;
    for (int i = 0; i < g.memoryList.num; ++i)
        memory.append(QJsonObject{{QStringLiteral("addr"), qint64(g.memoryList.addr[size_t(i)])},
                                  {QStringLiteral("note"), g.memoryList.note[i]}});
    for (int i = 0; i < 256; ++i)
        palette.append(QStringLiteral("#%1").arg(g.paletteTable.argb(i) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    return memory;
}

} // namespace

int runConfig(CliContext& cli)
{
    const bool loaded = cli.loadConfig();  // what was read is printed either way
    const GameContext& g = cli.game;
    QJsonObject o = settings(g);
    addEditorSettings(o, cli.iniPath);
    o[QStringLiteral("MMAPStruct")] = toArray(g.MMAPStruct);
    o[QStringLiteral("saveSlots")] = saveSlots(g);
    o[QStringLiteral("pictureList")] = pictureList(g);
    o[QStringLiteral("fightnum")] = g.fightnum;
    o[QStringLiteral("fightname")] = toArray(g.fightname);
    QJsonArray palette;
    o[QStringLiteral("memoryList")] = memoryAndPalette(g, palette);
    o[QStringLiteral("palette256")] = palette;
    o[QStringLiteral("messages")] = toArray(cli.prompts.shown);
    cli.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    return loaded ? 0 : 1;
}

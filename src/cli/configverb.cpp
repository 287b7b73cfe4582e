/*
 * Implements the config verb. It loads the ini and prints one indented JSON object with the loaded
 * run and file settings, the settings single editors read from the ini themselves, the save slots,
 * picture list, fight names, memory list, the 256-colour palette as hex strings, and every message
 * loading showed. The JSON is printed even when loading failed, and the exit code is then 1.
 */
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

// Run settings are copied one by one, and the file names through a table of key and field-pointer
// pairs, so a further file setting needs only one more row.
QJsonObject settings(const GameContext& g)
{
    QJsonObject o;
    o[QStringLiteral("firstrun")] = g.config.run.firstrun;
    o[QStringLiteral("updatapath")] = g.config.run.updatapath;
    o[QStringLiteral("gamepath")] = g.config.run.gamepath;
    o[QStringLiteral("datacode")] = g.config.run.datacode;
    o[QStringLiteral("talkcode")] = g.config.run.talkcode;
    o[QStringLiteral("talkinvert")] = g.config.run.talkinvert;
    o[QStringLiteral("checkupdate")] = g.config.run.checkupdate;
    o[QStringLiteral("leftcolumn")] = g.config.run.leftcolumn;
    o[QStringLiteral("topcolumn")] = g.config.run.topcolumn;
    o[QStringLiteral("GameVersion")] = g.config.run.GameVersion;
    const std::pair<const char*, const QString*> texts[] = {
        {"palette", &g.config.files.palette}, {"talkidx", &g.config.files.talkidx}, {"talkgrp", &g.config.files.talkgrp},
        {"kdefidx", &g.config.files.kdefidx}, {"kdefgrp", &g.config.files.kdefgrp}, {"nameidx", &g.config.files.nameidx},
        {"namegrp", &g.config.files.namegrp}, {"WarDefine", &g.config.files.WarDefine}, {"headpicname", &g.config.files.headpicname},
        {"WarMAPGRP", &g.config.files.WarMAPGRP}, {"WarMAPIDX", &g.config.files.WarMAPIDX}, {"WarMAPDefGRP", &g.config.files.WarMAPDefGRP},
        {"WarMAPDefIDX", &g.config.files.WarMAPDefIDX}, {"SMAPGRP", &g.config.files.SMAPGRP}, {"SMAPIDX", &g.config.files.SMAPIDX},
        {"MMAPGRP", &g.config.files.MMAPGRP}, {"MMAPIDX", &g.config.files.MMAPIDX}, {"SMAPIMZ", &g.config.files.SMAPIMZ},
        {"MMAPIMZ", &g.config.files.MMAPIMZ}, {"WMAPIMZ", &g.config.files.WMAPIMZ}, {"SMAPPNGPATH", &g.config.files.SMAPPNGPATH},
        {"MMAPPNGPATH", &g.config.files.MMAPPNGPATH}, {"WMAPPNGPATH", &g.config.files.WMAPPNGPATH}, {"Leave", &g.config.files.Leave},
        {"Effect", &g.config.files.Effect}, {"Match", &g.config.files.Match}, {"Exp", &g.config.files.Exp},
    };
    for (const auto& [key, value] : texts)
        o[QString::fromLatin1(key)] = *value;
    o[QStringLiteral("filenumber")] = int(g.config.files.pictureList.size());  // the ini's count, as loaded
    return o;
}

// Settings that one editor reads for itself when it opens, shown with the
// value that editor will get.
void addEditorSettings(QJsonObject& o, const QString& iniPath)
{
    // Reads the ini file itself, not the loaded context, so a key the file lacks shows the default
    // given here, e.g. undoAmount 10 or GRPListTextCol 255.
    const IniFile ini(iniPath);
    // undoAmount is read from the run section and the other editor settings from the file section.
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
    // One object per picture list entry, with each section's tag and its begin and end numbers
    // under the keys beginnum and endnum.
    for (const PictureListEntry& e : g.config.files.pictureList) {
        QJsonArray sections;
        for (const PictureSection& s : e.sections)
            sections.append(QJsonObject{{QStringLiteral("tag"), s.tag},
                                        {QStringLiteral("beginnum"), s.begin},
                                        {QStringLiteral("endnum"), s.end}});
        list.append(QJsonObject{{QStringLiteral("idx"), e.idx}, {QStringLiteral("grp"), e.grp},
                                {QStringLiteral("name"), e.name}, {QStringLiteral("sections"), sections}});
    }
    return list;
}

QJsonArray saveSlots(const GameContext& g)
{
    QJsonArray list;
    for (const SaveSlot& s : g.config.files.saveSlots)
        list.append(QJsonObject{{QStringLiteral("RIDX"), s.RIDX}, {QStringLiteral("RGRP"), s.RGRP},
                                 {QStringLiteral("SIDX"), s.SIDX}, {QStringLiteral("SGRP"), s.SGRP},
                                 {QStringLiteral("DIDX"), s.DIDX}, {QStringLiteral("DGRP"), s.DGRP},
                                 {QStringLiteral("RecordNote"), s.RecordNote}});
    return list;
}

// Returns the memory list and fills `palette` through the reference.
QJsonArray memoryAndPalette(const GameContext& g, QJsonArray& palette)
{
    QJsonArray memory;
    // Addresses are widened to qint64 for JSON; note is indexed alongside addr, one note per
    // address.
    for (int i = 0; i < int(g.events.memoryList.addr.size()); ++i)
        memory.append(QJsonObject{{QStringLiteral("addr"), qint64(g.events.memoryList.addr[size_t(i)])},
                                  {QStringLiteral("note"), g.events.memoryList.note[i]}});
    // Each of the 256 entries keeps only the low 24 bits of argb, dropping alpha, printed as six
    // upper-case hex digits; e.g. 0xFF102030 gives #102030.
    for (int i = 0; i < 256; ++i)
        palette.append(QStringLiteral("#%1").arg(g.pictures.paletteTable.argb(i) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    return memory;
}

} // namespace

int runConfig(CliContext& cli)
{
    const bool loaded = cli.loadConfig();  // what was read is printed either way
    const GameContext& g = cli.game;
    QJsonObject o = settings(g);
    addEditorSettings(o, cli.iniPath);
    o[QStringLiteral("MMAPStruct")] = toArray(g.config.files.MMAPStruct);
    o[QStringLiteral("saveSlots")] = saveSlots(g);
    o[QStringLiteral("pictureList")] = pictureList(g);
    o[QStringLiteral("fightnum")] = g.config.files.fightnum;
    o[QStringLiteral("fightname")] = toArray(g.config.files.fightname);
    QJsonArray palette;
    o[QStringLiteral("memoryList")] = memoryAndPalette(g, palette);
    o[QStringLiteral("palette256")] = palette;
    // These are the messages loading showed through the scripted prompts, failures included.
    o[QStringLiteral("messages")] = toArray(cli.prompts.shown);
    cli.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
    // Exit 1 when loading failed, though the JSON was still printed.
    return loaded ? 0 : 1;
}

/*
 * Reads the editor's ini into the GameContext and writes settings back. loadEditorConfig runs
 * readEditorConfig, which fills the run keys, file names, picture list, save slots and battle
 * pictures. It then clears interrupted-save leftovers and loads the shared layouts and base data.
 * A failure is logged, shown as one fixed prompt and returned with its reason. resolveIniPath
 * picks the ini from --ini, then VASTOR_INI, then the program's settings folder. writeSetting
 * changes one key; writeSettings sets several keys in one load and save.
 */
#include "core/config/editorconfig.h"
#include "core/config/baseloaders.h"
#include "core/config/gamesaveleftovers.h"
#include "core/model/errorreason.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"
#include "core/model/programplace.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kRun = QStringLiteral("run");
const QString kFile = QStringLiteral("file");
constexpr int kMaxPictureListEntries = 65536;

// The update's package lands in the game folder unless the user chose another:
// the program's folder is read-only once installed.
void readRunKeys(const IniFile& ini, RunSettings& run)
{
    run.firstrun = ini.readInt(kRun, QStringLiteral("firstrun"), 1);
    const auto gp = ini.value(kRun, QStringLiteral("gamepath"));
    // A missing gamepath falls back to "/". For the default update folder only a non-empty
    // gamepath counts; otherwise the home folder with a separator is used.
    run.gamepath = gp ? withTrailingSeparator(*gp) : QStringLiteral("/");
    const QString outputs = gp && !gp->isEmpty() ? run.gamepath : withTrailingSeparator(QDir::homePath());
    run.updatapath = ini.readString(kRun, QStringLiteral("updatapath"), outputs);
    run.datacode = ini.readInt(kRun, QStringLiteral("datacode"), 1);
    // talkcode defaults to the datacode just read, so it must be read after it. An ini with
    // datacode=2 and no talkcode gives 2.
    run.talkcode = ini.readInt(kRun, QStringLiteral("talkcode"), run.datacode);
    run.talkinvert = ini.readInt(kRun, QStringLiteral("talkinvert"), 0);
    run.checkupdate = ini.readInt(kRun, QStringLiteral("checkupdate"), 1);
    run.leftcolumn = ini.readInt(kRun, QStringLiteral("leftcolumn"), 1);
    run.topcolumn = ini.readInt(kRun, QStringLiteral("topcolumn"), 1);
    run.GameVersion = ini.readInt(kRun, QStringLiteral("GameVersion"), 0);
}

void readFileKeys(const IniFile& ini, GameFiles& files)
{
    // Each row pairs an ini key with a member pointer, so a new [file] name needs only one row
    // here.
    struct Key { const char* name; QString GameFiles::*field; };
    static const Key keys[] = {
        {"palette", &GameFiles::palette}, {"talkidx", &GameFiles::talkidx},
        {"talkgrp", &GameFiles::talkgrp}, {"kdefidx", &GameFiles::kdefidx},
        {"kdefgrp", &GameFiles::kdefgrp}, {"nameidx", &GameFiles::nameidx},
        {"namegrp", &GameFiles::namegrp}, {"WarDefine", &GameFiles::WarDefine},
        {"headpicname", &GameFiles::headpicname}, {"WarMAPGRP", &GameFiles::WarMAPGRP},
        {"WarMAPIDX", &GameFiles::WarMAPIDX}, {"WarMAPDefGRP", &GameFiles::WarMAPDefGRP},
        {"WarMAPDefIDX", &GameFiles::WarMAPDefIDX}, {"SMAPGRP", &GameFiles::SMAPGRP},
        {"SMAPIDX", &GameFiles::SMAPIDX}, {"MMAPGRP", &GameFiles::MMAPGRP},
        {"MMAPIDX", &GameFiles::MMAPIDX}, {"SMAPIMZ", &GameFiles::SMAPIMZ},
        {"MMAPIMZ", &GameFiles::MMAPIMZ}, {"WMAPIMZ", &GameFiles::WMAPIMZ},
        {"Leave", &GameFiles::Leave}, {"Effect", &GameFiles::Effect},
        {"Match", &GameFiles::Match}, {"Exp", &GameFiles::Exp},
    };
    for (const Key& k : keys)
        files.*k.field = ini.readString(kFile, QString::fromLatin1(k.name));
    // The three PNG folders get a trailing separator so that file names can be appended to them
    // directly.
    files.SMAPPNGPATH = withTrailingSeparator(ini.readString(kFile, QStringLiteral("SMAPPNGPATH")));
    files.MMAPPNGPATH = withTrailingSeparator(ini.readString(kFile, QStringLiteral("MMAPPNGPATH")));
    files.WMAPPNGPATH = withTrailingSeparator(ini.readString(kFile, QStringLiteral("WMAPPNGPATH")));
}

// "A,0,100,B,101,end": triples of tag, first and last picture ("end" = kSectionToLast).
// A piece count that is not a multiple of three gives no ranges; a malformed
// number stops the loader.
bool parseSections(const QString& key, const QString& value, TGRPlistSection& sections, QString* error)
{
    sections.clear();
    const QStringList pieces = splitIniList(value);
    // For "A,0,100,B" the four pieces are not a multiple of three, so the list stays empty and
    // loading goes on. "A,x,5" instead fails.
    if (pieces.isEmpty() || pieces.size() % 3 != 0)
        return true;
    for (int i = 0; i < pieces.size(); i += 3) {
        bool ok1 = false, ok2 = true;
        const int begin = pieces[i + 1].toInt(&ok1);
        int end = kSectionToLast;
        if (pieces[i + 2] != QLatin1String("end"))
            end = pieces[i + 2].toInt(&ok2);
        if (!ok1 || !ok2)
            return failWith(error, QStringLiteral("[file] %1: '%2' or '%3' is not a number").arg(key, pieces[i + 1], pieces[i + 2]));
        sections.push_back({pieces[i], begin, end});
    }
    return true;
}

// The list has as many entries as filenumber says, each read from its file<i>
// and Section<i> keys; a count beyond any real game is cut before allocating.
bool readPictureList(const IniFile& ini, GameFiles& files, QString* error)
{
    const int count = std::clamp(ini.readInt(kFile, QStringLiteral("filenumber"), 0), 0, kMaxPictureListEntries);
    files.pictureList.assign(size_t(count), PictureListEntry{});
    for (int i = 0; i < count; ++i) {
        PictureListEntry& e = files.pictureList[size_t(i)];
        const QStringList file = splitIniList(ini.readString(kFile, QStringLiteral("file%1").arg(i)));
        // Only a three-part file<i> value sets idx, grp and name. Any other shape keeps the
        // entry's defaults, while its sections are still read.
        if (file.size() == 3) {
            e.idx = file[0];
            e.grp = file[1];
            e.name = file[2];
        }
        const QString key = QStringLiteral("Section%1").arg(i);
        // A malformed Section<i> stops the whole list, leaving earlier entries filled and later
        // ones at their defaults.
        if (!parseSections(key, ini.readString(kFile, key), e.sections, error))
            return false;
    }
    return true;
}

void readSlotsAndBattlePictures(const IniFile& ini, GameFiles& files)
{
    const QStringList mmap = splitIniList(ini.readString(kFile, QStringLiteral("MMAPStruct")));
    // MMAPStruct and fightname are kept only with exactly five and three parts; anything else
    // clears them.
    files.MMAPStruct = mmap.size() == 5 ? mmap : QStringList();

    static const char* names[7] = {"RIDX", "RGRP", "SIDX", "SGRP", "DIDX", "DGRP", "RecordNote"};
    QStringList lists[7];
    int count = -1;
    for (int k = 0; k < 7; ++k) {
        lists[k] = splitIniList(ini.readString(kFile, QString::fromLatin1(names[k])));
        if (!lists[k].isEmpty())
            count = count < 0 ? int(lists[k].size()) : std::min(count, int(lists[k].size()));
    }
    files.saveSlots.assign(size_t(std::max(count, 0)), SaveSlot{});
    for (int s = 0; s < count; ++s) {
        SaveSlot& slot = files.saveSlots[size_t(s)];
        QString* fields[7] = {&slot.RIDX, &slot.RGRP, &slot.SIDX, &slot.SGRP, &slot.DIDX, &slot.DGRP, &slot.RecordNote};
        for (int k = 0; k < 7; ++k)
            if (s < lists[k].size())
                *fields[k] = lists[k][s];
    }

    files.fightnum = ini.readInt(kFile, QStringLiteral("fightnum"), 0);
    const QStringList fight = splitIniList(ini.readString(kFile, QStringLiteral("fightname")));
    files.fightname = fight.size() == 3 ? fight : QStringList();
}

// Reads in the fixed order; stops at the first failure, keeping what was read.
bool readEditorConfig(GameContext& ctx, QString* error)
{
    IniFile ini;
    QString unreadable;
    const bool readable = ini.load(ctx.config.iniPath, &unreadable);  // a missing file gives every default
    readRunKeys(ini, ctx.config.run);
    readFileKeys(ini, ctx.config.files);
    if (!readPictureList(ini, ctx.config.files, error))
        return false;
    readSlotsAndBattlePictures(ini, ctx.config.files);
    removeGameSaveLeftovers(ctx.config);  // an interrupted save is finished before its files are read
    // Base data is loaded only after every key is read, because the loaders are given ctx.config
    // with the names just filled.
    if (loadSharedLayoutsAndBaseData(ctx, error))
        return true;
    // Without the file nothing could be configured: its reason is the real one.
    return readable ? false : failWith(error, unreadable);
}

} // namespace

bool loadEditorConfig(GameContext& ctx, Prompts& prompts, QString* error)
{
    QString reason;
    if (readEditorConfig(ctx, &reason))
        return true;
    qCWarning(lcConfig).noquote() << "loading" << ctx.config.iniPath << ":" << reason;
    // The prompt has a fixed text; the detailed reason goes only to the log and to error.
    prompts.message(QStringLiteral("读取ini文件失败"));
    return failWith(error, reason);
}

QString resolveIniPath(QStringList& args, const QString& programDir)
{
    // The first --ini that has a following word wins, and both words are removed from args so the
    // verb never sees them. A trailing --ini without a path is left in args.
    const int at = args.indexOf(QStringLiteral("--ini"));
    if (at >= 0 && at + 1 < args.size()) {
        const QString path = QFileInfo(args[at + 1]).absoluteFilePath();
        args.remove(at, 2);
        return path;
    }
    const QString env = qEnvironmentVariable("VASTOR_INI");
    if (!env.isEmpty())
        return QFileInfo(env).absoluteFilePath();
    // Without the flag or the variable, the ini is Vastor.ini in the folder programSettingsDir
    // gives for programDir.
    return programSettingsDir(programDir) + QStringLiteral("Vastor.ini");
}

bool writeSetting(const GameContext& ctx, const QString& section, const QString& key, const QString& value,
                  QString* error)
{
    // Only the ini path is taken from ctx; the settings already loaded in ctx are left as they
    // are.
    return IniFile::writeKey(ctx.config.iniPath, section, key, value, error);
}

bool writeSettings(const GameContext& ctx, const QString& section, const std::vector<std::pair<QString, QString>>& values,
                   QString* error)
{
    IniFile ini;
    // An ini that cannot be read is never replaced by these keys alone.
    if (!ini.load(ctx.config.iniPath, error) && QFileInfo::exists(ctx.config.iniPath))
        return false;
    // All values are set on one loaded copy, so they are written together in a single save rather
    // than one write per key.
    for (const auto& [key, value] : values)
        ini.setValue(section, key, value);
    return ini.save(error);
}

/*
 * Tests loadEditorConfig and resolveIniPath. LoadedIni joins the given lines with CRLF, encodes
 * them in code page 936, writes them as Vastor.ini in a temporary folder and loads that file. It
 * shows a failure through the messages ScriptedPrompts recorded, and gets the reason text from a
 * second, quiet load. The cases cover path normalising, defaults of a missing file, cutting save
 * slots, picture lists and their ranges, the clamped file count, a malformed number stopping the
 * load, quoted values, when the failure message appears, demo games in three encodings, and where
 * the ini is looked for.
 */
#include "core/config/editorconfig.h"
#include "core/model/programplace.h"
#include "core/model/inifile.h"
#include "core/model/textcodec.h"
#include "support/testgame.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A context loaded from an ini holding the given lines (sections included).
struct LoadedIni {
    QTemporaryDir dir;
    GameContext ctx;
    ScriptedPrompts prompts;

    // The constructor writes the file and loads it at once, so a LoadedIni is ready as soon as it
    // is built.
    explicit LoadedIni(const QStringList& lines)
    {
        const QString path = dir.filePath(QStringLiteral("Vastor.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray bytes = textToCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 936);
        bytes.chop(1);  // no terminating zero in a text file
        f.write(bytes);
        f.close();
        ctx.config.iniPath = path;
        ctx.config.programDir = dir.path() + QLatin1Char('/');
        loadEditorConfig(ctx, prompts);
    }
    bool failed() const { return prompts.shown.contains(QStringLiteral("读取ini文件失败")); }
    // The load is repeated into a fresh context with its own prompts, so the first load's shown
    // messages are left untouched. programDir is not set for this second load.
    QString reason() const
    {
        GameContext again;
        again.config.iniPath = ctx.config.iniPath;
        ScriptedPrompts quiet;
        QString why;
        loadEditorConfig(again, quiet, &why);
        return why;
    }
};

} // namespace

TEST(EditorConfig, GamePathRules)
{
    // Backslashes become slashes and a trailing '/' is added. A missing key gives "/", while an
    // empty value stays empty.
    EXPECT_EQ(LoadedIni({"[run]", "gamepath=C:\\Game"}).ctx.config.run.gamepath, QStringLiteral("C:/Game/"));
    EXPECT_EQ(LoadedIni({"[run]", "gamepath=/srv/game/"}).ctx.config.run.gamepath, QStringLiteral("/srv/game/"));
    EXPECT_EQ(LoadedIni({"[run]"}).ctx.config.run.gamepath, QStringLiteral("/"));
    EXPECT_EQ(LoadedIni({"[run]", "gamepath="}).ctx.config.run.gamepath, QString());
}

TEST(EditorConfig, DefaultsOfAMissingFile)
{
    QTemporaryDir dir;
    GameContext ctx;
    ScriptedPrompts prompts;
    ctx.config.iniPath = dir.filePath(QStringLiteral("none.ini"));
    ctx.config.programDir = dir.path() + QLatin1Char('/');
    loadEditorConfig(ctx, prompts);
    // A missing file shows exactly one message and leaves the defaults in place.
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("读取ini文件失败")});
    EXPECT_EQ(ctx.config.run.firstrun, 1);
    EXPECT_EQ(ctx.config.run.datacode, 1);
    EXPECT_EQ(ctx.config.run.talkcode, 1);
    EXPECT_EQ(ctx.config.run.checkupdate, 1);
    EXPECT_EQ(ctx.config.run.updatapath, QDir::homePath() + QLatin1Char('/'));  // never the program's folder
    EXPECT_TRUE(ctx.config.files.saveSlots.empty());
}

// The update's package goes to the game folder unless the user chose a folder.
TEST(EditorConfig, UpdatePackageFolderDefaultsToTheGameFolder)
{
    // Without updatapath, the folder is gamepath with its trailing '/' added.
    EXPECT_EQ(LoadedIni({"[run]", "gamepath=/srv/game"}).ctx.config.run.updatapath, QStringLiteral("/srv/game/"));
    EXPECT_EQ(LoadedIni({"[run]", "gamepath=/srv/game", "updatapath=/srv/zips/"}).ctx.config.run.updatapath,
              QStringLiteral("/srv/zips/"));
}

TEST(EditorConfig, TalkCodeFollowsDataCodeAndFoldersGetSeparators)
{
    // Section and key names match without regard to case. TalkCode is not given, so it takes
    // DataCode's 2. Folders get '/' separators and a trailing '/', and an empty value stays empty.
    LoadedIni l({"[RUN]", "DataCode=2", "[File]", "smappngpath=pics\\smap", "MMAPPNGPATH=", "WMAPPNGPATH=w/"});
    EXPECT_EQ(l.ctx.config.run.datacode, 2);
    EXPECT_EQ(l.ctx.config.run.talkcode, 2);
    EXPECT_EQ(l.ctx.config.files.SMAPPNGPATH, QStringLiteral("pics/smap/"));
    EXPECT_EQ(l.ctx.config.files.MMAPPNGPATH, QString());
    EXPECT_EQ(l.ctx.config.files.WMAPPNGPATH, QStringLiteral("w/"));
}

TEST(EditorConfig, SaveSlotsAreCutToTheShortestPresentList)
{
    // RIDX lists three names and RecordNote two, so there are two slots. SGRP is absent and does
    // not count toward the cut, so it stays empty.
    LoadedIni l({"[file]", "RIDX=r1.idx,r2.idx,r3.idx", "RecordNote=base,save1"});
    ASSERT_EQ(l.ctx.config.files.saveSlots.size(), 2u);
    EXPECT_EQ(l.ctx.config.files.saveSlots[1].RIDX, QStringLiteral("r2.idx"));
    EXPECT_EQ(l.ctx.config.files.saveSlots[1].RecordNote, QStringLiteral("save1"));
    EXPECT_EQ(l.ctx.config.files.saveSlots[1].SGRP, QString());
}

TEST(EditorConfig, PictureListEntriesAndSections)
{
    // filenumber 4 gives four entries even though file2 is absent. file1 has only two pieces and
    // stays empty, and Section0 has four pieces and gives no ranges. The list with four pieces
    // leaves MMAPStruct empty, while the quoted test's five pieces give five.
    LoadedIni l({"[file]", "filenumber=4", "file0=a.idx,a.grp,地图", "file1=b.idx,b.grp", "file3=d.idx,d.grp,D",
                 "Section3=A,0,100,B,101,end", "Section0=A,0,1,B", "fightnum=2", "fightname=f***.idx,f***.grp,战斗",
                 "MMAPStruct=a,b,c,d"});
    ASSERT_EQ(l.ctx.config.files.pictureList.size(), 4u);
    EXPECT_EQ(l.ctx.config.files.pictureList[0].name, QStringLiteral("地图"));
    EXPECT_EQ(l.ctx.config.files.pictureList[1].idx, QString());  // two pieces: entry stays empty
    EXPECT_TRUE(l.ctx.config.files.pictureList[0].sections.empty());  // four pieces: no ranges
    EXPECT_EQ(l.ctx.config.files.pictureList[3].sections,
              (TGRPlistSection{{QStringLiteral("A"), 0, 100}, {QStringLiteral("B"), 101, -2}}));
    EXPECT_EQ(l.ctx.config.files.fightnum, 2);
    EXPECT_EQ(l.ctx.config.files.fightname.size(), 3);
    EXPECT_TRUE(l.ctx.config.files.MMAPStruct.isEmpty());
}

TEST(EditorConfig, PictureListLengthIsTheClampedFileNumber)
{
    // A count beyond any game is cut before anything is allocated for it.
    const std::pair<const char*, size_t> cases[] = {{"filenumber=-3", 0}, {"filenumber=2", 2}, {"filenumber=2000000000", 65536}};
    for (const auto& [line, length] : cases)
        EXPECT_EQ(LoadedIni({"[file]", line}).ctx.config.files.pictureList.size(), length) << line;
}

TEST(EditorConfig, MalformedSectionNumberStopsTheLoaderKeepingWhatWasRead)
{
    // The 'x' in Section0 stops the load: datacode and the picture entry read before it are kept,
    // and RIDX after it is never read.
    LoadedIni l({"[run]", "datacode=0", "[file]", "filenumber=1", "file0=a.idx,a.grp,A", "Section0=A,x,3",
                 "RIDX=r.idx"});
    EXPECT_TRUE(l.failed());
    EXPECT_EQ(l.ctx.config.run.datacode, 0);
    EXPECT_EQ(l.ctx.config.files.pictureList[0].name, QStringLiteral("A"));
    EXPECT_TRUE(l.ctx.config.files.saveSlots.empty());  // read after the failure
}

TEST(EditorConfig, QuotedValuesReadAsWindowsReadsThem)
{
    // Both double and single quotes are stripped, and a quoted list is still split on its commas.
    LoadedIni l({"[run]", "gamepath=\"C:\\Game\"", "datacode='0'", "talkcode=\"2\"", "[file]",
                 "RIDX=\"r1.idx,r2.idx\"", "RecordNote='基本,进度一'", "MMAPStruct=\"a,b,c,d,e\"",
                 "palette=\"data\\mmap.col\""});
    EXPECT_EQ(l.ctx.config.run.gamepath, QStringLiteral("C:/Game/"));
    EXPECT_EQ(l.ctx.config.run.datacode, 0);
    EXPECT_EQ(l.ctx.config.run.talkcode, 2);
    ASSERT_EQ(l.ctx.config.files.saveSlots.size(), 2u);
    EXPECT_EQ(l.ctx.config.files.saveSlots[1].RIDX, QStringLiteral("r2.idx"));
    EXPECT_EQ(l.ctx.config.files.saveSlots[1].RecordNote, QStringLiteral("进度一"));
    EXPECT_EQ(l.ctx.config.files.MMAPStruct.size(), 5);
    EXPECT_EQ(l.ctx.config.files.palette, QStringLiteral("data\\mmap.col"));
}

TEST(EditorConfig, FailuresGiveTheRealReason)
{
    QTemporaryDir dir;
    GameContext ctx;
    ScriptedPrompts prompts;
    ctx.config.iniPath = dir.filePath(QStringLiteral("none.ini"));
    QString why;
    EXPECT_FALSE(loadEditorConfig(ctx, prompts, &why));
    // A file that cannot be opened gives a reason starting with "cannot open" and the path.
    EXPECT_TRUE(why.startsWith(QStringLiteral("cannot open ") + ctx.config.iniPath)) << why.toStdString();

    EXPECT_EQ(LoadedIni({"[file]", "filenumber=1", "Section0=A,x,3"}).reason(),
              QStringLiteral("[file] Section0: 'x' or '3' is not a number"));
    EXPECT_TRUE(LoadedIni({"[run]", "datacode=0"}).reason().startsWith(QStringLiteral("no save slot is configured")));
    // A mem entry whose address is not hexadecimal is reported with its section, key and the
    // offending token.
    EXPECT_EQ(LoadedIni({"[file]", "RIDX=r.idx", "[50memory]", "memnum=1", "mem0=G1 坏"}).reason(),
              QStringLiteral("[50memory] mem0: 'G1' is not a hexadecimal address"));
}

TEST(EditorConfig, IniFailureMessageOnlyWithoutASaveSlot)
{
    // A first run (empty game folder) and a slot whose R files are missing read
    // no base records, silently; only an ini without any slot is reported.
    const struct {
        const char* name;
        QStringList lines;
        bool reported;
    } cases[] = {
        {"first run", {"[run]", "gamepath=", "firstrun=1", "[file]", "RIDX=r1.idx,r2.idx", "RGRP=r1.grp,r2.grp"}, false},
        {"slot files missing", {"[run]", "gamepath=/nonexistent/game/", "[file]", "RIDX=r1.idx", "RGRP=r1.grp"}, false},
        {"no save slot", {"[run]", "gamepath=/nonexistent/game/", "[file]", "palette=mmap.col"}, true},
    };
    for (const auto& c : cases) {
        LoadedIni l(c.lines);
        EXPECT_EQ(l.failed(), c.reported) << c.name;
        // No case loads base records: the first run and the missing slot files fail silently, and
        // only the case with no slot shows the message.
        EXPECT_FALSE(l.ctx.records.baseRFileLoaded) << c.name;
    }
}

TEST(EditorConfig, DemoGameLoadsWithoutMessages)
{
    // The demo game is built once in each of the encodings 0 to 2, and its datacode must equal the
    // encoding it was built with.
    for (int encoding = 0; encoding < 3; ++encoding) {
        DemoOptions options;
        options.encoding = encoding;
        TestGame game(options);
        ASSERT_TRUE(game.ok());
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ctx.config.run.gamepath, game.dir());
        EXPECT_EQ(ctx.config.run.datacode, encoding);
        EXPECT_FALSE(ctx.config.files.saveSlots.empty());
        // Palette entry 255 is masked to its RGB part, which must not be black.
        EXPECT_NE(ctx.pictures.paletteTable.argb(255) & 0xFFFFFF, 0u);
    }
}

// The option wins over the variable, the variable over the settings folder;
// a portable program keeps its ini beside itself, an installed one (PREFIX/bin
// beside PREFIX/share/vastor, or a folder that takes no files) in
// $XDG_CONFIG_HOME/vastor.
TEST(EditorConfig, ResolveIniPath)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString portable = root.filePath(QStringLiteral("portable/"));
    const QString prefixBin = root.filePath(QStringLiteral("usr/bin/"));
    const QString missing = root.filePath(QStringLiteral("gone/bin/"));
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(portable) && QDir().mkpath(prefixBin) && QDir().mkpath(root.filePath(QStringLiteral("usr/share/vastor"))));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("VASTOR_INI", root.filePath(QStringLiteral("env.ini")).toUtf8());

    QStringList args{QStringLiteral("prog"), QStringLiteral("--ini"), QStringLiteral("/x/My.ini"), QStringLiteral("f.grp")};
    // The --ini option wins, and resolveIniPath removes both it and its value from args.
    EXPECT_EQ(resolveIniPath(args, prefixBin), QStringLiteral("/x/My.ini"));
    EXPECT_EQ(args, (QStringList{QStringLiteral("prog"), QStringLiteral("f.grp")}));
    // With --ini gone, the second call falls back to VASTOR_INI.
    EXPECT_EQ(resolveIniPath(args, prefixBin), root.filePath(QStringLiteral("env.ini")));
    qunsetenv("VASTOR_INI");

    // With neither the option nor the variable, a portable folder keeps its ini beside the
    // program.
    EXPECT_EQ(resolveIniPath(args, portable), portable + QStringLiteral("Vastor.ini"));
    EXPECT_FALSE(isInstalledProgram(portable));
    // prefixBin, which sits beside usr/share/vastor, and a folder that does not exist both count
    // as installed, and both resolve into the config home's vastor folder.
    for (const QString& installed : {prefixBin, missing}) {
        EXPECT_TRUE(isInstalledProgram(installed)) << installed.toStdString();
        EXPECT_EQ(resolveIniPath(args, installed), config + QStringLiteral("/vastor/Vastor.ini"));
    }
    EXPECT_FALSE(QFileInfo::exists(config)) << "only the editor makes the folder, when it starts";
    EXPECT_TRUE(QDir(portable).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "the probe leaves nothing behind";
    qunsetenv("XDG_CONFIG_HOME");
}

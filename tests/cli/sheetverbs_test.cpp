// vastor-cli r export / r import and war export / war import: workbooks out
// and back, an import that changes what the workbook changed, and imports
// that fail writing nothing.

#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/events/battledata.h"
#include "core/sheets/workbookfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each literal is converted with fromLatin1 and the file path is appended last. For example,
// args({"r","export","--slot","1"}, "/t/a.xls") gives r export --slot 1 /t/a.xls. An empty QString
// is appended too, as in the war import usage case.
QStringList args(std::initializer_list<const char*> list, const QString& file)
{
    QStringList out;
    for (const char* a : list)
        out << QString::fromLatin1(a);
    return out << file;
}

// Rewrites one cell of a workbook file (its format kept).
bool changeCell(const QString& path, int sheet, int row, int column, const QString& text)
{
    // Reads the whole workbook and returns false when reading fails or the sheet index is past the
    // last sheet. Row and column go to setText unchecked, and the book is written back to the same
    // path.
    Workbook book;
    if (!readWorkbookFile(path, book) || sheet >= int(book.sheets.size()))
        return false;
    book.sheets[size_t(sheet)].setText(row, column, text);
    return writeWorkbookFile(path, book);
}

} // namespace

TEST(SheetVerbs, RecordsOutAndBackInBothFormats)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    // Both slot files are resolved through gameFile so that their raw bytes can be compared before
    // and after the round trip.
    const QString grp = ctx.config.gameFile(ctx.config.files.saveSlots[1].RGRP), idx = ctx.config.gameFile(ctx.config.files.saveSlots[1].RIDX);
    const QByteArray grpBefore = fileBytes(grp), idxBefore = fileBytes(idx);
    QTemporaryDir dir;
    // The same export and import runs once per suffix, and the upper-case XLSX name must succeed
    // like the lower-case xls one.
    for (const char* name : {"slot1.xls", "slot1.XLSX"}) {
        const QString book = dir.filePath(QString::fromLatin1(name));
        // A successful export prints exactly one line, and the import below prints exactly one
        // other line.
        const CliRun out = runCliWithIni(game.iniPath(), args({"r", "export", "--slot", "1"}, book));
        EXPECT_EQ(out.code, 0) << out.err.toStdString();
        EXPECT_EQ(out.lines(), QStringList{QStringLiteral("导出Excel成功！")});
        const CliRun in = runCliWithIni(game.iniPath(), args({"r", "import", "--slot", "1"}, book));
        EXPECT_EQ(in.code, 0) << in.err.toStdString();
        EXPECT_EQ(in.lines(), QStringList{QStringLiteral("导入Excel成功！")});
        // Importing a workbook that was just exported must leave both slot files byte for byte as
        // they were.
        EXPECT_EQ(fileBytes(grp), grpBefore) << name;
        EXPECT_EQ(fileBytes(idx), idxBefore) << name;
    }
    // A name changed in the workbook is the name in the slot (category 2, item 3, name in column 2).
    const QString book = dir.filePath(QStringLiteral("slot1.XLSX"));
    // Sheet 2, row 4, column 1 is read back below as items[3] element [1] of category 2, so sheet
    // rows run one ahead of item indices.
    ASSERT_TRUE(changeCell(book, 2, 4, 1, QStringLiteral("改过的刀")));
    ASSERT_EQ(runCliWithIni(game.iniPath(), args({"r", "import", "--slot", "1"}, book)).code, 0);
    // The dump is JSON, and with --category 2 the asked category sits at index 0 of the categories
    // array.
    const CliRun dump = runCliWithIni(game.iniPath(), {QStringLiteral("r"), QStringLiteral("dump"), QStringLiteral("--slot"),
                                                      QStringLiteral("1"), QStringLiteral("--category"), QStringLiteral("2")});
    const QJsonArray items = QJsonDocument::fromJson(dump.out).object()[QStringLiteral("categories")].toArray()[0]
                                 .toObject()[QStringLiteral("items")].toArray();
    // This guards the items[3] access below.
    ASSERT_GT(items.size(), 3);
    EXPECT_EQ(items[3].toArray()[1].toString(), QStringLiteral("改过的刀"));
}

TEST(SheetVerbs, FailedImportsAndExportsWriteNothing)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    const QString grp = ctx.config.gameFile(ctx.config.files.saveSlots[0].RGRP);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("bad.xls"));
    // A valid export comes first so that there is a real workbook to corrupt.
    ASSERT_EQ(runCliWithIni(game.iniPath(), args({"r", "export", "--slot", "0"}, book)).code, 0);
    // Column 0, row 3 is reported by the import as cell A4: column 0 becomes A and row 3 becomes
    // the one-based 4.
    ASSERT_TRUE(changeCell(book, 1, 3, 0, QStringLiteral("12ab")));  // a number of category 1
    // The snapshot is taken after the export, so any later change to the slot file comes from the
    // failing cases.
    const QByteArray before = fileBytes(grp);
    // Each row holds the argument list, the expected exit code, the exact trimmed standard output
    // and a piece standard error must contain. The usage cases expect code 2 and an empty output.
    const struct {
        QStringList args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {args({"r", "import", "--slot", "0"}, book), 1, "导入Excel错误！", "A4"},
        {args({"r", "import", "--slot", "0"}, dir.filePath(QStringLiteral("missing.xls"))), 1, "导入Excel错误！", "does not exist"},
        {args({"r", "import", "--slot", "9"}, book), 1, "导入Excel错误！", "slot 9"},
        {args({"r", "export", "--slot", "9"}, dir.filePath(QStringLiteral("nine.xls"))), 1, "导出Excel错误！", "slot 9"},
        {args({"r", "import"}, book), 2, "", "usage"},
        {args({"war", "import"}, QString()), 2, "", "usage"},
    };
    // The cases run one after another against the same game, so the single byte compare after the
    // loop covers every one of them.
    for (const auto& c : cases) {
        const CliRun run = runCliWithIni(game.iniPath(), c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QString::fromUtf8(run.out).trimmed(), QString::fromUtf8(c.out));
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << run.err.toStdString();
    }
    EXPECT_EQ(fileBytes(grp), before);
    // A failed export to slot 9 must not leave even an empty target file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nine.xls"))));
}

TEST(SheetVerbs, BattlesOutAndBack)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    const QString war = ctx.config.gameFile(ctx.config.files.WarDefine);
    const QByteArray before = fileBytes(war);
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("war.xls"));
    const CliRun out = runCliWithIni(game.iniPath(), args({"war", "export"}, book));
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    Workbook read;
    ASSERT_TRUE(readWorkbookFile(book, read));
    // The battle export must produce exactly one sheet, with this name.
    ASSERT_EQ(read.sheets.size(), 1u);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("战斗数据"));
    // Importing the unchanged export must reproduce the battle file byte for byte.
    ASSERT_EQ(runCliWithIni(game.iniPath(), args({"war", "import"}, book)).code, 0);
    EXPECT_EQ(fileBytes(war), before);

    // The battle file is loaded with the game's layout only to find which sheet column holds the
    // name.
    TWfile battles;
    ASSERT_TRUE(loadWarFile(war, ctx.events.WarLayout, battles));
    // The count adds, for each line of record 0 before namepos, its number of arrays times the
    // value count of its first array. For example, with namepos 2 and two one-value lines, k is 2
    // and the name is in column 2.
    const int nameColumn = [&] {
        int k = 0;  // the name is the first value of the name line; lines before it hold one value each here
        for (int line = 0; line < battles.Wtype.namepos; ++line)
            k += int(battles.Wtype.Rdata[0].Rdataline[size_t(line)].Rarray.size() * battles.Wtype.Rdata[0].Rdataline[size_t(line)].Rarray[0].dataarray.size());
        return k;
    }();
    // Row 2 is read back below as battle 1, and warName puts the number before the name, giving
    // "1新战斗".
    ASSERT_TRUE(changeCell(book, 0, 2, nameColumn, QStringLiteral("新战斗")));
    ASSERT_EQ(runCliWithIni(game.iniPath(), args({"war", "import"}, book)).code, 0);
    ASSERT_TRUE(loadWarFile(war, ctx.events.WarLayout, battles));
    EXPECT_EQ(warName(battles, 1, ctx.config.run.datacode), QStringLiteral("1新战斗"));
    // The file size is unchanged: the new name takes the place of the old one without growing the
    // file.
    EXPECT_EQ(fileBytes(war).size(), before.size());
}

// A game without a battle file yet: the import makes it.
TEST(SheetVerbs, BattleImportCreatesAMissingFile)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    const QString war = ctx.config.gameFile(ctx.config.files.WarDefine);
    const QByteArray before = fileBytes(war);
    // A non-empty original makes the equality after re-creation meaningful.
    ASSERT_FALSE(before.isEmpty());
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("war.xlsx"));
    ASSERT_EQ(runCliWithIni(game.iniPath(), args({"war", "export"}, book)).code, 0);
    // With the battle file removed, the import alone must write it again with the original bytes.
    ASSERT_TRUE(QFile::remove(war));
    const CliRun in = runCliWithIni(game.iniPath(), args({"war", "import"}, book));
    EXPECT_EQ(in.code, 0) << in.err.toStdString();
    EXPECT_EQ(fileBytes(war), before);
}

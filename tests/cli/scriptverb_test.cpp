// vastor-cli import-script: the demo's play script imported with the
// converter shipped beside the program; failures on standard output with a
// non-zero exit.
#include "cli/clicontext.h"
#include "support/clirun.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/demo/demogame.h"

#include <gtest/gtest.h>

TEST(ScriptVerb, ImportsTheDemoPlayScript)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    // kdef.idx is read first because its size divided by 4 is the number the imported event gets,
    // and it must grow by exactly one 4-byte entry.
    const QByteArray kdefIdx = fileBytes(game.file(QStringLiteral("data/kdef.idx")));
    const CliRun run = runCliWithIni(game.iniPath(), {QStringLiteral("import-script"), game.file(demoPlayScriptName())});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines().size(), 1) << run.out.toStdString();
    // For example, a 40-byte kdef.idx holds 10 entries, so the new event is number 10.
    EXPECT_TRUE(run.lines()[0].startsWith(QStringLiteral("剧本已导入为%1号事件").arg(kdefIdx.size() / 4)));
    EXPECT_EQ(fileBytes(game.file(QStringLiteral("data/kdef.idx"))).size(), kdefIdx.size() + 4);
}

TEST(ScriptVerb, FailuresExitNonZero)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    // bad.txt holds a line the converter rejects, and broken.lua ends inside a function header, so
    // it does not compile.
    ASSERT_TRUE(putFile(game.file(QStringLiteral("bad.txt")), QByteArray("\xFF\xFE?\0", 4)));
    ASSERT_TRUE(putFile(game.file(QStringLiteral("broken.lua")), "function TXTLeadIn(\n"));
    // Each case holds a name for failure messages, the arguments, the expected exit and a text
    // that standard output must contain.
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* out;
    } cases[] = {
        {"a line the converter does not know", {QStringLiteral("bad.txt")}, 1, "第1行：不认识这一行：?"},
        {"a converter that does not compile", {QStringLiteral("bad.txt"), QStringLiteral("--lua"), QStringLiteral("broken.lua")},
         1, "lua.txt有语法错误：[string \"code\"]:2: <name> or '...' expected near '<eof>'"},
        {"no play script given", {}, 2, ""},
    };
    // Arguments starting with -- pass through, and every other argument names a file in the game
    // folder. The last case's empty text matches any output, so only its exit code 2 counts.
    for (const auto& c : cases) {
        QStringList args{QStringLiteral("import-script")};
        for (const QString& a : c.args)
            args << (a.startsWith(QLatin1String("--")) ? a : game.file(a));
        const CliRun run = runCliWithIni(game.iniPath(), args);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(QString::fromUtf8(c.out))) << c.name << ": " << run.out.toStdString();
    }
}

// The import is one save: the third rename (the event data, after both
// dialogue files) failing leaves the four files as they were, with exit 1.
TEST(ScriptVerb, AFailedRenameExitsOneAndLeavesTheFourFiles)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const FolderSnapshot before = folderSnapshot(game.file(QStringLiteral("data/")));
    CliContext cli;
    cli.iniPath = game.iniPath();
    cli.args = QStringList{game.file(demoPlayScriptName())};
    QString out, err;
    cli.out.setString(&out);
    cli.err.setString(&err);
    int code = 0;
    {
        // The fault is scoped so that only this import's third rename fails, and it is removed
        // before the output is flushed and compared.
        const FailNthSaveStep fault(3, SaveStep::Rename);
        code = runImportScript(cli);
    }
    // Flushing pushes what the streams hold into out and err before they are inspected.
    cli.out.flush();
    cli.err.flush();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(err.contains(QStringLiteral("kdef.grp"))) << err.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("剧本已导入"))) << out.toStdString();
    // Comparing a snapshot of the whole folder checks all four files at once, so nothing the first
    // two renames put in place may remain.
    EXPECT_TRUE(folderSnapshot(game.file(QStringLiteral("data/"))) == before);
}

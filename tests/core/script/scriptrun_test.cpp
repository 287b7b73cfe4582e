// The run around the converter: how lua.txt is read and found, what the
// script may use, and every way a run can end being told apart.
#include "scriptfixture.h"
#include "core/config/gamecontext.h"
#include "support/testfiles.h"
#include "core/script/scriptenvironment.h"

#include <QDir>
#include <gtest/gtest.h>

// Expects nil for io, os, package, debug, require and dofile. Expects function for the table, math
// and string entries and for loadfile, in the order of the show calls.
TEST(ScriptRun, OnlyTheFourLibrariesAndNoFileLoaders)
{
    ScriptWorld w;
    ASSERT_TRUE(w.runBody(QStringLiteral(
        "show(type(io)) show(type(os)) show(type(package)) show(type(debug)) show(type(require)) show(type(dofile))\n"
        "show(type(table.concat)) show(type(math.floor)) show(type(string.format)) show(type(loadfile))")));
    EXPECT_EQ(w.host.shown.join(QLatin1Char(' ')),
              QStringLiteral("nil nil nil nil nil nil function function function function"));
}

TEST(ScriptRun, PrecompiledChunksAreRefused)
{
    ScriptWorld w;
    // string.dump makes a compiled chunk. loadstring returns nil and the message for it, and load
    // with a reader that returns it also gives nil, while text source still runs to 42.
    ASSERT_TRUE(w.runBody(QStringLiteral(
        "local f, e = loadstring(string.dump(function() return 1 end)) show(f) show(e)\n"
        "local parts = {string.dump(function() return 1 end)}\n"
        "local g = load(function() return table.remove(parts) end) show(g)\n"
        "show(loadstring('return 6 * 7')())")));
    EXPECT_EQ(w.host.shown, (QStringList{QStringLiteral("nil"), QStringLiteral("precompiled chunks are not accepted"),
                                         QStringLiteral("nil"), QStringLiteral("42")}));

    ScriptWorld binary;
    // These bytes are written directly as lua.txt rather than through run, and loading them ends
    // as a syntax error.
    ASSERT_TRUE(putFile(binary.path(QStringLiteral("lua.txt")), QByteArray("\x1BLuaQ\x00\x01", 7)));
    EXPECT_FALSE(runScriptImport(binary.path(QStringLiteral("lua.txt")), binary.env, binary.host, binary.host.control, binary.outcome));
    EXPECT_EQ(binary.outcome.end, ScriptRunEnd::SyntaxError);
}

// Messages name the chunk code, so line numbers count from the first line of lua.txt. No case
// reaches a show, so nothing is recorded.
TEST(ScriptRun, ScriptErrorsAreShownWithTheirLine)
{
    const struct {
        const char* name;
        const char* source;
        ScriptRunEnd end;
        const char* message;
    } cases[] = {
        {"syntax", "function TXTLeadIn()\n  x = = 1\nend\n", ScriptRunEnd::SyntaxError,
         "lua.txt有语法错误：[string \"code\"]:2: unexpected symbol near '='"},
        {"run-time in TXTLeadIn", "function TXTLeadIn()\n\n  error('出错了')\nend\n", ScriptRunEnd::RunError,
         "lua.txt运行出错：[string \"code\"]:3: 出错了"},
        {"run-time while loading: TXTLeadIn is not called",
         "function TXTLeadIn() showmessage('called') end\nlocal x = nil + 1\n", ScriptRunEnd::RunError,
         "lua.txt运行出错：[string \"code\"]:2: attempt to perform arithmetic on a nil value"},
        {"no TXTLeadIn", "x = 1\n", ScriptRunEnd::RunError, "lua.txt运行出错：attempt to call a nil value"},
        {"more memory than the budget", "function TXTLeadIn() createbyte(2^31 - 3) end\n", ScriptRunEnd::RunError,
         "lua.txt运行出错：内存不足（脚本最多可用512MB）"},
    };
    for (const auto& c : cases) {
        ScriptWorld w;
        EXPECT_FALSE(w.run(QString::fromUtf8(c.source))) << c.name;
        EXPECT_EQ(w.outcome.end, c.end) << c.name;
        EXPECT_EQ(w.message(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(w.host.shown, QStringList()) << c.name;
    }
}

// Only a returned false sets reportedFailure. true, nil and 0 do not, and none of them produces a
// message.
TEST(ScriptRun, TheResultOfTXTLeadInTellsAFailureItReported)
{
    const struct {
        const char* result;
        bool failure;
    } cases[] = {{"false", true}, {"true", false}, {"nil", false}, {"0", false}};
    for (const auto& c : cases) {
        ScriptWorld w;
        ASSERT_TRUE(w.run(QStringLiteral("function TXTLeadIn() return %1 end").arg(QLatin1String(c.result))));
        EXPECT_EQ(w.outcome.reportedFailure, c.failure) << c.result;
        EXPECT_EQ(w.message(), QString());
    }
}

TEST(ScriptRun, ARunawayScriptStopsWhenAsked)
{
    ScriptWorld w;
    // The first showmessage reaches stopAfter 1 and requests a stop, which ends the endless loop
    // as Stopped.
    w.host.stopAfter = 1;
    EXPECT_FALSE(w.run(QStringLiteral("function TXTLeadIn() showmessage('looping') while true do end end")));
    EXPECT_EQ(w.outcome.end, ScriptRunEnd::Stopped);
    EXPECT_EQ(w.host.shown, QStringList{QStringLiteral("looping")});
    EXPECT_TRUE(w.message().startsWith(QStringLiteral("已停止运行lua.txt")));
}

TEST(ScriptRun, Utf16ChunkRunsLikeItsAnsiForm)
{
    const QString source = QStringLiteral("local greeting = '你好，江湖'\n"
                                          "function TXTLeadIn() showmessage(greeting) showinteger(#greeting) end\n");
    ScriptWorld ansi, utf16;
    ASSERT_TRUE(ansi.run(source, ChunkForm::Ansi));
    ASSERT_TRUE(utf16.run(source, ChunkForm::Utf16));
    // #greeting is the byte length of the text in code page 936: five two-byte characters give 10,
    // and the UTF-16 source must produce the same.
    EXPECT_EQ(ansi.host.shown, (QStringList{QStringLiteral("你好，江湖"), QStringLiteral("10")}));
    EXPECT_EQ(utf16.host.shown, ansi.host.shown);
    // luaChunkBytes turns the UTF-16LE text a=1 that follows an FF FE mark into the three bytes
    // a=1. Input that starts FE FF comes back unchanged.
    EXPECT_EQ(luaChunkBytes(QByteArray("\xFF\xFE" "a\0=\0" "1\0", 8)), QByteArray("a=1"));
    EXPECT_EQ(luaChunkBytes(QByteArray("\xFE\xFF\0a", 4)), QByteArray("\xFE\xFF\0a", 4));
}

TEST(ScriptRun, MissingConverterIsToldNotSwallowed)
{
    ScriptWorld w;
    // No lua.txt is written here, so the run ends as NoScriptFile.
    EXPECT_FALSE(runScriptImport(w.path(QStringLiteral("lua.txt")), w.env, w.host, w.host.control, w.outcome));
    EXPECT_EQ(w.outcome.end, ScriptRunEnd::NoScriptFile);
    EXPECT_EQ(w.message(), QStringLiteral("找不到lua.txt，不能导入剧本！"));
}

TEST(ScriptLookup, BesideTheIniFirstThenBesideTheProgramThenInstalledData)
{
    QTemporaryDir root;
    const QString mod = root.path() + QStringLiteral("/mod/"), program = root.path() + QStringLiteral("/usr/bin/");
    const QString installed = root.path() + QStringLiteral("/usr/share/vastor/");
    QDir().mkpath(mod);
    QDir().mkpath(program);
    QDir().mkpath(installed);
    GameContext ctx;
    ctx.config.iniPath = mod + QStringLiteral("Vastor.ini");
    ctx.config.programDir = program;
    // With no lua.txt anywhere, the result is empty. Each put adds a file at a place searched
    // earlier, and the result moves to that file. In this layout the installed place lies at
    // ../share/vastor from the program directory, and Lua.TXT beside the ini is found despite its
    // letter case.
    EXPECT_EQ(findLuaScript(ctx.config), QString());
    ASSERT_TRUE(putFile(installed + QStringLiteral("lua.txt"), "x"));
    EXPECT_EQ(findLuaScript(ctx.config), installed + QStringLiteral("lua.txt"));
    ASSERT_TRUE(putFile(program + QStringLiteral("lua.txt"), "x"));
    EXPECT_EQ(findLuaScript(ctx.config), program + QStringLiteral("lua.txt"));
    ASSERT_TRUE(putFile(mod + QStringLiteral("Lua.TXT"), "x"));  // as a mod made on Windows names it
    EXPECT_EQ(findLuaScript(ctx.config), mod + QStringLiteral("Lua.TXT"));
}

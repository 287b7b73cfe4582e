// vastor-cli map export-main on the demo game: what it prints, what it
// writes, and the arguments and files it refuses.
#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Runs map export-main with the game's ini, appending the given options after the two verb words.
CliRun exportMain(const TestGame& game, const QStringList& options)
{
    return runCliWithIni(game.iniPath(), QStringList{QStringLiteral("map"), QStringLiteral("export-main")} + options);
}

// Turns count UTF-8 C strings into a QStringList, so an array of expected memo lines compares with
// memoLines as a whole; count must not exceed the array's length.
QStringList lines(const char* const* utf8, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(utf8[i]);
    return out;
}

// Standard error without Qt's own notes about the environment.
QStringList memoLines(const CliRun& run)
{
    // SkipEmptyParts drops the empty piece after the final newline, so the list holds only the
    // printed lines.
    QStringList out = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    out.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
    return out;
}

} // namespace

TEST(MapExportVerb, WritesTheBitmapAndPrintsTheMemoLines)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString out = game.file(QStringLiteral("world.bmp"));
    // The run uses two layers with a space after the comma, scale 5 and no names. The expected
    // lines below cover each drawing stage of this run, in order.
    const CliRun run = exportMain(game, {QStringLiteral("--out"), out, QStringLiteral("--layers"), QStringLiteral("ground, building"),
                                         QStringLiteral("--scale"), QStringLiteral("5"), QStringLiteral("--no-names")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const char* const expected[] = {"正在创建bmp...", "正在创建256调色板...", "正在绘制地面层...", "正在计算需要绘制的建筑顺序...",
                                    "正在绘制建筑...", "正在缩放...", "正在保存bmp文件...", "导出完成！"};
    EXPECT_EQ(memoLines(run), lines(expected, 8));
    const QImage written(out, "BMP");
    // At scale 5 the demo's main map is written as 868 by 435 pixels, and the 256-colour palette
    // step leaves an indexed 8-bit bitmap.
    EXPECT_EQ(written.size(), QSize(868, 435));
    EXPECT_EQ(written.format(), QImage::Format_Indexed8);

    // The same output path is reused in png mode, and only the first memo line is checked, which
    // is the warning that mode prints.
    const CliRun pack = exportMain(game, {QStringLiteral("--out"), out, QStringLiteral("--scale"), QStringLiteral("2"),
                                          QStringLiteral("--mode"), QStringLiteral("png")});
    ASSERT_EQ(pack.code, 0) << pack.err.toStdString();
    EXPECT_EQ(memoLines(pack).value(0), QString::fromUtf8("因为是PNG模式，绘制速度相当慢，在绘制地面层时会卡住很长时间!"));
}

TEST(MapExportVerb, RefusesBadArgumentsAndReportsFailures)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString out = game.file(QStringLiteral("w.bmp"));
    // Each list is a usage error that must exit 2: a missing --out or value, a non-number scale,
    // an unknown layer, a font lacking a size or a name or with size 0, the colour word yellow, a
    // five-digit hex colour, or an unknown mode.
    const QStringList bad[] = {
        {},
        {QStringLiteral("--out")},
        {QStringLiteral("--out"), out, QStringLiteral("--scale"), QStringLiteral("half")},
        {QStringLiteral("--out"), out, QStringLiteral("--layers"), QStringLiteral("ground,trees")},
        {QStringLiteral("--out"), out, QStringLiteral("--font"), QStringLiteral("Tahoma")},
        {QStringLiteral("--out"), out, QStringLiteral("--font"), QStringLiteral(",9")},
        {QStringLiteral("--out"), out, QStringLiteral("--font"), QStringLiteral("Tahoma,0")},
        {QStringLiteral("--out"), out, QStringLiteral("--colour"), QStringLiteral("yellow")},
        {QStringLiteral("--out"), out, QStringLiteral("--colour"), QStringLiteral("#FFFF0")},
        {QStringLiteral("--out"), out, QStringLiteral("--mode"), QStringLiteral("gif")},
    };
    for (const QStringList& args : bad)
        EXPECT_EQ(exportMain(game, args).code, 2) << args.join(QLatin1Char(' ')).toStdString();
    // No refused run may leave the output file behind.
    EXPECT_FALSE(QFile::exists(out));

    // A lone comma parses but names no layer, so this is a run failure (exit 1) with the no-layer
    // message rather than a usage error.
    const CliRun none = exportMain(game, {QStringLiteral("--out"), out, QStringLiteral("--layers"), QStringLiteral(",")});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains(QString::fromUtf8("未选择任何需要绘制的图层!")));

    const QString nowhere = game.file(QStringLiteral("missing/w.bmp"));
    // The parent folder does not exist, so saving fails; standard error must carry the
    // export-error line and the path that failed.
    const CliRun failed = exportMain(game, {QStringLiteral("--out"), nowhere, QStringLiteral("--scale"), QStringLiteral("1")});
    EXPECT_EQ(failed.code, 1);
    EXPECT_TRUE(failed.err.contains(QString::fromUtf8("导出错误，终止！\n")));
    EXPECT_TRUE(failed.err.contains(nowhere)) << failed.err.toStdString();

    // Removing a map file the export reads makes loading fail with exit 1. Standard error names
    // the file, and nothing is written.
    ASSERT_TRUE(QFile::remove(game.file(QStringLiteral("data/buildx.002"))));
    const CliRun noMap = exportMain(game, {QStringLiteral("--out"), out});
    EXPECT_EQ(noMap.code, 1);
    EXPECT_TRUE(noMap.err.contains(QStringLiteral("buildx.002"))) << noMap.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

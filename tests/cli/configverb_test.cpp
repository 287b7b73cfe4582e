/*
 * Runs the command line's config verb against the demo game and against a missing ini, and reads
 * standard output as a JSON object to check the keys scripts read. When the output is not a JSON
 * object, the helper returns an empty object, so a failed parse shows up as missing keys.
 */
#include "support/clirun.h"
#include "support/testgame.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject runConfig(const QString& ini, int* exitCode)
{
    const CliRun r = runCliWithIni(ini, {QStringLiteral("config")});
    *exitCode = r.code;
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

TEST(ConfigVerb, PrintsTheLoadedDemoConfiguration)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    int code = -1;
    const QJsonObject o = runConfig(game.iniPath(), &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(o.value(QStringLiteral("gamepath")).toString(), game.dir());
    EXPECT_EQ(o.value(QStringLiteral("datacode")).toInt(-1), 0);
    EXPECT_EQ(o.value(QStringLiteral("palette")).toString(), QStringLiteral("data\\mmap.col"));
    // The palette is printed as 256 entries, each a '#' colour string.
    EXPECT_EQ(o.value(QStringLiteral("palette256")).toArray().size(), 256);
    EXPECT_TRUE(o.value(QStringLiteral("palette256")).toArray().at(0).toString().startsWith(QLatin1Char('#')));
    EXPECT_TRUE(o.value(QStringLiteral("messages")).toArray().isEmpty());
    const QJsonArray pictureList = o.value(QStringLiteral("pictureList")).toArray();
    ASSERT_FALSE(pictureList.isEmpty());
    EXPECT_EQ(o.value(QStringLiteral("filenumber")).toInt(-1), pictureList.size());  // scripts read the key
    // The first section of the first picture list must start at picture 0 and end above it.
    const QJsonObject ground = pictureList.at(0)[QStringLiteral("sections")].toArray().at(0).toObject();
    EXPECT_EQ(ground.value(QStringLiteral("beginnum")).toInt(-1), 0);
    EXPECT_GT(ground.value(QStringLiteral("endnum")).toInt(-1), 0);
    EXPECT_FALSE(ground.value(QStringLiteral("tag")).toString().isEmpty());
    const QJsonArray slots_ = o.value(QStringLiteral("saveSlots")).toArray();
    ASSERT_FALSE(slots_.isEmpty());
    EXPECT_TRUE(slots_.at(0).toObject().contains(QStringLiteral("RecordNote")));
}

TEST(ConfigVerb, MissingIniPrintsTheDefaultsAndTheMessageButFails)
{
    int code = -1;
    const QJsonObject o = runConfig(QStringLiteral("/nonexistent/Vastor.ini"), &code);
    // A missing ini still prints the defaults and the message, but exits 1, so callers get both
    // output and a failure.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(o.value(QStringLiteral("messages")).toArray(), QJsonArray{QStringLiteral("读取ini文件失败")});
    EXPECT_EQ(o.value(QStringLiteral("gamepath")).toString(), QStringLiteral("/"));
    EXPECT_EQ(o.value(QStringLiteral("ImzIndexFileName")).toString(), QStringLiteral("index.ka"));
}

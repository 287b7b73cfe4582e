#include "support/testgame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

int runCli(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vastor-cli"), args);
    p.waitForFinished(60000);
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ImzVerbs, UnpackThenPackGivesTheSamePack)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString pack = game.file(QStringLiteral("data/smap.imz"));
    const QString folder = game.file(QStringLiteral("unpacked"));
    const QString repacked = game.file(QStringLiteral("repacked.imz"));
    ASSERT_EQ(runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("imz"), QStringLiteral("unpack"), pack, folder}), 0);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/index.ka")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/9_3.png")));  // rippling water
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/0.png")));
    ASSERT_EQ(runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("imz"), QStringLiteral("pack"), folder, repacked}), 0);
    EXPECT_EQ(fileBytes(repacked), fileBytes(pack));
}

TEST(ImzVerbs, BadInputFailsWithAReason)
{
    TestGame game;
    QString out;
    EXPECT_EQ(runCli({QStringLiteral("imz"), QStringLiteral("pack"), game.file(QStringLiteral("none")), game.file(QStringLiteral("x.imz"))}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("index file"))) << out.toStdString();
    EXPECT_EQ(runCli({QStringLiteral("imz"), QStringLiteral("unpack"), game.file(QStringLiteral("Vastor.ini")), game.file(QStringLiteral("o"))}, &out), 1);
    EXPECT_EQ(runCli({QStringLiteral("imz"), QStringLiteral("frobnicate")}), 2);
}

TEST(ImzVerbs, RoundtripCoversPacksFolderIndexesAndPicFiles)
{
    TestGame game;
    QString out;
    runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("roundtrip")}, &out);
    for (const char* file : {"data/smap.imz", "data/mmap.imz", "data/wmap.imz", "data/smappng/index.ka", "data/head.pic"})
        EXPECT_TRUE(out.contains(QStringLiteral("same ") + QString::fromLatin1(file))) << file << "\n" << out.toStdString();
}

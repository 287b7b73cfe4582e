#include "core/events/memorylist.h"
#include "core/config/gamecontext.h"
#include "core/model/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    GameContext ctx;
    Folder()
    {
        ctx.config.run.gamepath = dir.path() + QLatin1Char('/');
        ctx.config.iniPath = dir.filePath(QStringLiteral("Vastor.ini"));
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

} // namespace

TEST(MemoryList, PiecesAndBadAddress)
{
    Folder f;
    IniFile ini(f.ctx.config.iniPath);
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("memnum"), QStringLiteral("3"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem0"), QStringLiteral("1A2B  队伍金钱"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem1"), QStringLiteral("only"));
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(Load50MemoryList(f.ctx.config, f.ctx.events.memoryList));
    ASSERT_EQ(f.ctx.events.memoryList.addr.size(), 3u);
    EXPECT_EQ(f.ctx.events.memoryList.addr[0], 0x1A2Bu);
    EXPECT_EQ(f.ctx.events.memoryList.note[0], QStringLiteral("队伍金钱"));
    EXPECT_EQ(f.ctx.events.memoryList.addr[1], 0u);
    EXPECT_EQ(f.ctx.events.memoryList.note[2], QString());

    ASSERT_TRUE(IniFile::writeKey(f.ctx.config.iniPath, QStringLiteral("50memory"), QStringLiteral("mem2"), QStringLiteral("XYZ 坏")));
    QString error;
    EXPECT_FALSE(Load50MemoryList(f.ctx.config, f.ctx.events.memoryList, &error));
    EXPECT_EQ(error, QStringLiteral("[50memory] mem2: 'XYZ' is not a hexadecimal address"));
    EXPECT_EQ(f.ctx.events.memoryList.addr[0], 0x1A2Bu);  // the entries before the bad one stay
}

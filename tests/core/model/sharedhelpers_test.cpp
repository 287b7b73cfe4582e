#include "core/model/inifile.h"
#include "core/model/sharedhelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Folder {
    QTemporaryDir dir;
    GameContext ctx;
    Folder()
    {
        ctx.gamepath = dir.path() + QLatin1Char('/');
        ctx.iniPath = dir.filePath(QStringLiteral("Vastor.ini"));
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

} // namespace

TEST(Palette, ShortFileLeavesTheRestBlack)
{
    Folder f;
    QByteArray bytes(600, '\0');
    for (int i = 0; i < 600; ++i)
        bytes[i] = char(i % 64);
    f.write(QStringLiteral("pal.col"), bytes);
    f.ctx.palette = QStringLiteral("pal.col");
    QString error;
    EXPECT_FALSE(LoadPalette(f.ctx, &error));  // short, but filled all the same
    EXPECT_TRUE(error.contains(QStringLiteral("600"))) << error.toStdString();
    EXPECT_EQ(f.ctx.paletteTable.count, 256);
    EXPECT_EQ(f.ctx.paletteTable.argb(1) & 0xFFFFFF, 0x0C1014u);  // levels 3,4,5 times four
    EXPECT_EQ(f.ctx.paletteTable.argb(199) & 0xFFFFFF, uint32_t((597 % 64) * 4) << 16 | uint32_t((598 % 64) * 4) << 8 | uint32_t((599 % 64) * 4));
    for (int i = 200; i < 256; ++i)
        EXPECT_EQ(f.ctx.paletteTable.argb(i) & 0xFFFFFF, 0u);

    f.ctx.palette = QStringLiteral("missing.col");
    EXPECT_FALSE(LoadPalette(f.ctx, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.col"))) << error.toStdString();
    EXPECT_EQ(f.ctx.paletteTable.argb(1) & 0xFFFFFF, 0u);

    f.write(QStringLiteral("whole.col"), QByteArray(768, '\x3f'));
    f.ctx.palette = QStringLiteral("whole.col");
    EXPECT_TRUE(LoadPalette(f.ctx));
    EXPECT_EQ(f.ctx.paletteTable.argb(255) & 0xFFFFFF, 0xFCFCFCu);
}

TEST(MemoryList, PiecesAndBadAddress)
{
    Folder f;
    IniFile ini(f.ctx.iniPath);
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("memnum"), QStringLiteral("3"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem0"), QStringLiteral("1A2B  队伍金钱"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem1"), QStringLiteral("only"));
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(Load50MemoryList(f.ctx));
    ASSERT_EQ(f.ctx.memoryList.num, 3);
    EXPECT_EQ(f.ctx.memoryList.addr[0], 0x1A2Bu);
    EXPECT_EQ(f.ctx.memoryList.note[0], QStringLiteral("队伍金钱"));
    EXPECT_EQ(f.ctx.memoryList.addr[1], 0u);
    EXPECT_EQ(f.ctx.memoryList.note[2], QString());

    ASSERT_TRUE(IniFile::writeKey(f.ctx.iniPath, QStringLiteral("50memory"), QStringLiteral("mem2"), QStringLiteral("XYZ 坏")));
    QString error;
    EXPECT_FALSE(Load50MemoryList(f.ctx, &error));
    EXPECT_EQ(error, QStringLiteral("[50memory] mem2: 'XYZ' is not a hexadecimal address"));
    EXPECT_EQ(f.ctx.memoryList.addr[0], 0x1A2Bu);  // the entries before the bad one stay
}

TEST(Digest, Md5AndPngSignature)
{
    Folder f;
    f.write(QStringLiteral("abc.txt"), "abc");
    EXPECT_EQ(FileMd5Hex(f.dir.filePath(QStringLiteral("abc.txt"))), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(FileMd5Hex(f.dir.filePath(QStringLiteral("none"))), QString());
    EXPECT_TRUE(IsPngData(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_FALSE(IsPngData(QByteArray("\x89PNG\r\n\x1a", 7)));
    EXPECT_FALSE(IsPngData(QByteArray("GIF89a..", 8)));
}

#include "core/pictures/palettefile.h"
#include "core/config/gamecontext.h"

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

TEST(Palette, ShortFileLeavesTheRestBlack)
{
    Folder f;
    QByteArray bytes(600, '\0');
    for (int i = 0; i < 600; ++i)
        bytes[i] = char(i % 64);
    f.write(QStringLiteral("pal.col"), bytes);
    f.ctx.config.files.palette = QStringLiteral("pal.col");
    QString error;
    EXPECT_FALSE(LoadPalette(f.ctx.config, f.ctx.pictures.paletteTable, &error));  // short, but filled all the same
    EXPECT_TRUE(error.contains(QStringLiteral("600"))) << error.toStdString();
    EXPECT_EQ(f.ctx.pictures.paletteTable.count, 256);
    EXPECT_EQ(f.ctx.pictures.paletteTable.argb(1) & 0xFFFFFF, 0x0C1014u);  // levels 3,4,5 times four
    EXPECT_EQ(f.ctx.pictures.paletteTable.argb(199) & 0xFFFFFF, uint32_t((597 % 64) * 4) << 16 | uint32_t((598 % 64) * 4) << 8 | uint32_t((599 % 64) * 4));
    for (int i = 200; i < 256; ++i)
        EXPECT_EQ(f.ctx.pictures.paletteTable.argb(i) & 0xFFFFFF, 0u);

    f.ctx.config.files.palette = QStringLiteral("missing.col");
    EXPECT_FALSE(LoadPalette(f.ctx.config, f.ctx.pictures.paletteTable, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.col"))) << error.toStdString();
    EXPECT_EQ(f.ctx.pictures.paletteTable.argb(1) & 0xFFFFFF, 0u);

    f.write(QStringLiteral("whole.col"), QByteArray(768, '\x3f'));
    f.ctx.config.files.palette = QStringLiteral("whole.col");
    EXPECT_TRUE(LoadPalette(f.ctx.config, f.ctx.pictures.paletteTable));
    EXPECT_EQ(f.ctx.pictures.paletteTable.argb(255) & 0xFFFFFF, 0xFCFCFCu);
}

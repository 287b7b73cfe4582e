/*
 * Tests loadPalette, which reads the palette file named in a scratch config as RGB byte triples
 * scaled by four into a 256-colour table. It covers a short file, a missing file and a full
 * 768-byte file.
 */
#include "core/pictures/palettefile.h"
#include "support/scratchconfig.h"

#include <gtest/gtest.h>

TEST(Palette, ShortFileLeavesTheRestBlack)
{
    ScratchConfig f;
    PaletteTable table;
    QByteArray bytes(600, '\0');
    for (int i = 0; i < 600; ++i)
        bytes[i] = char(i % 64);
    ASSERT_TRUE(f.write(QStringLiteral("pal.col"), bytes));
    f.config.files.palette = QStringLiteral("pal.col");
    QString error;
    EXPECT_FALSE(loadPalette(f.config, table, &error));  // short, but filled all the same
    EXPECT_TRUE(error.contains(QStringLiteral("600"))) << error.toStdString();
    // Only 200 triples are present, yet the table still reports 256 entries.
    EXPECT_EQ(table.count, 256);
    EXPECT_EQ(table.argb(1) & 0xFFFFFF, 0x0C1014u);  // levels 3,4,5 times four
    EXPECT_EQ(table.argb(199) & 0xFFFFFF, uint32_t((597 % 64) * 4) << 16 | uint32_t((598 % 64) * 4) << 8 | uint32_t((599 % 64) * 4));
    for (int i = 200; i < 256; ++i)
        EXPECT_EQ(table.argb(i) & 0xFFFFFF, 0u);

    f.config.files.palette = QStringLiteral("missing.col");
    EXPECT_FALSE(loadPalette(f.config, table, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.col"))) << error.toStdString();
    // A failed load leaves the table black, so colours from the earlier load are gone.
    EXPECT_EQ(table.argb(1) & 0xFFFFFF, 0u);

    ASSERT_TRUE(f.write(QStringLiteral("whole.col"), QByteArray(768, '\x3f')));
    f.config.files.palette = QStringLiteral("whole.col");
    EXPECT_TRUE(loadPalette(f.config, table));
    // 0x3f is 63, and 63 × 4 = 252 = 0xFC in each channel.
    EXPECT_EQ(table.argb(255) & 0xFFFFFF, 0xFCFCFCu);
}

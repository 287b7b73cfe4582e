/*
 * Checks load50MemoryList on an ini file written through IniFile. memnum sets how many memN values
 * are read, and each value is split into a hexadecimal address and a note. A bad address makes the
 * load fail and report the key through the optional error string.
 */
#include "core/events/memorylist.h"
#include "core/model/inifile.h"
#include "support/scratchconfig.h"

#include <gtest/gtest.h>

TEST(MemoryList, PiecesAndBadAddress)
{
    ScratchConfig f;
    T50memorylist list;
    IniFile ini(f.config.iniPath);
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("memnum"), QStringLiteral("3"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem0"), QStringLiteral("1A2B  队伍金钱"));
    ini.setValue(QStringLiteral("50memory"), QStringLiteral("mem1"), QStringLiteral("only"));
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(load50MemoryList(f.config, list));
    ASSERT_EQ(list.addr.size(), 3u);
    EXPECT_EQ(list.addr[0], 0x1A2Bu);
    EXPECT_EQ(list.note[0], QStringLiteral("队伍金钱"));
    // A value with only one piece loads with address 0 instead of failing. The missing mem2 gives
    // an empty note.
    EXPECT_EQ(list.addr[1], 0u);
    EXPECT_EQ(list.note[2], QString());

    ASSERT_TRUE(IniFile::writeKey(f.config.iniPath, QStringLiteral("50memory"), QStringLiteral("mem2"), QStringLiteral("XYZ 坏")));
    QString error;
    // The same list object is reused, so the failed load runs over the entries kept from the first
    // one.
    EXPECT_FALSE(load50MemoryList(f.config, list, &error));
    EXPECT_EQ(error, QStringLiteral("[50memory] mem2: 'XYZ' is not a hexadecimal address"));
    EXPECT_EQ(list.addr[0], 0x1A2Bu);  // the entries before the bad one stay
}

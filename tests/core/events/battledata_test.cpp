/*
 * Checks how fixed-size battle records are read, named, appended and saved against a two-line
 * layout built with parseWarTerm. Files are written into a temporary folder with putFile, read
 * with loadWarFile, and compared byte for byte after saveWarFile. The last test runs
 * refreshBaseWarFile through a series of edits, renamed files and removals.
 */
#include "support/testfiles.h"
#include "core/events/battledata.h"
#include "core/events/eventsstate.h"
#include "core/model/gameconfig.h"
#include "core/model/textcodec.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A 2-byte number line followed by a 10-byte name line, 12 bytes a battle; the name line is the
// one marked as the name, so namepos comes out as 1.
TWini twoFieldLayout()
{
    TWini layout;
    TWtermini number, name;
    EXPECT_TRUE(parseWarTerm(QStringLiteral("1 1 2 0 0 -1 编号 战斗编号 0 0 0"), number));
    EXPECT_TRUE(parseWarTerm(QStringLiteral("1 1 10 1 1 -1 名称 战斗名称 0 0 0"), name));
    layout.Wterm = {number, name};
    return layout;
}

// Each battle holds its index as a little-endian 2-byte number (low byte, then zero), then the
// text 战斗n in a zero-padded 10-byte field with codec 2.
QByteArray battles(int count)
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n) {
        bytes.append(char(n)).append('\0');
        QByteArray name(10, '\0');
        encodeDataText(QStringLiteral("战斗%1").arg(n), name.data(), 10, 2);
        bytes.append(name);
    }
    return bytes;
}

} // namespace

TEST(BattleData, WholeBattlesNamesAndRoundTrip)
{
    const TWini layout = twoFieldLayout();
    EXPECT_EQ(warItemSize(layout), 12);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("war.sta"));
    struct Case {
        QByteArray bytes;
        int count;
    };
    // A 3-byte remainder after ten battles is ignored, and 11 bytes, one short of a battle, give
    // no battles; namepos is set in every case.
    const Case cases[] = {{battles(10), 10}, {battles(10) + "xyz", 10}, {QByteArray(11, 'a'), 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(putFile(path, c.bytes));
        TWfile file;
        ASSERT_TRUE(loadWarFile(path, layout, file));
        EXPECT_EQ(int(file.Wtype.Rdata.size()), c.count);
        EXPECT_EQ(file.Wtype.namepos, 1);
    }

    TWfile file;
    ASSERT_TRUE(putFile(path, battles(10)));
    ASSERT_TRUE(loadWarFile(path, layout, file));
    // A label is the battle number followed by its name; indexes outside 0..9 give the bare
    // number.
    EXPECT_EQ(warName(file, 3, 2), QStringLiteral("3战斗3"));
    EXPECT_EQ(warName(file, 10, 2), QStringLiteral("10"));
    EXPECT_EQ(warName(file, -1, 2), QStringLiteral("-1"));
    const QString out = dir.filePath(QStringLiteral("out.sta"));
    ASSERT_TRUE(saveWarFile(out, file));
    EXPECT_EQ(fileBytes(out), battles(10));

    // Appending a copy of battle 2 returns the new index 10, and the label pairs that index with
    // the copied name.
    EXPECT_EQ(appendWarItem(file, layout, &file.Wtype.Rdata[2]), 10);
    EXPECT_EQ(warName(file, 10, 2), QStringLiteral("10战斗2"));
    EXPECT_EQ(file.Wtype.Rdata.size(), 11u);
}

TEST(BattleData, LayoutPiecesAndLines)
{
    TWtermini t;
    // Parsing does not fail on these pieces, though datanum and the name come out empty.
    EXPECT_TRUE(parseWarTerm(QStringLiteral("6 3 2 0 0 1 我方 参战 人物 0 0 5"), t));  // twelve pieces
    EXPECT_EQ(t.datanum, 0);
    EXPECT_EQ(t.name, QString());
    EXPECT_FALSE(parseWarTerm(QStringLiteral("6 3 2 0 0 1 我方 参战人物 0 x 5"), t));
    // The last three pieces give ismapnum, labeltype and labelnum, in that order.
    EXPECT_TRUE(parseWarTerm(QStringLiteral("6 3 2 0 0 1 我方 参战人物 1 2 5"), t));
    EXPECT_EQ(t.ismapnum, 1);
    EXPECT_EQ(t.labeltype, 2);
    EXPECT_EQ(t.labelnum, 5);

    TWini layout = twoFieldLayout();
    TWtermini map;
    parseWarTerm(QStringLiteral("1 1 2 0 0 -1 地图 战场 1 0 0"), map);
    layout.Wterm.push_back(map);
    TWfile file;
    // locateWarLines points namepos and mappos at the marked lines; once the name mark is cleared,
    // namepos drops to -1.
    locateWarLines(file, layout);
    EXPECT_EQ(file.Wtype.namepos, 1);
    EXPECT_EQ(file.Wtype.mappos, 2);
    layout.Wterm[1].isname = 0;
    layout.Wterm.pop_back();
    locateWarLines(file, layout);
    EXPECT_EQ(file.Wtype.namepos, -1);
    EXPECT_EQ(file.Wtype.mappos, 2);  // kept when no line is marked

    // Both a missing path and a directory make loading fail.
    EXPECT_FALSE(loadWarFile(QStringLiteral("/no/such/file"), layout, file));
    EXPECT_FALSE(loadWarFile(QStringLiteral("/tmp"), layout, file));
}

// The event editor reads the base battle data again at each opening and
// parses it only when the file changed: an edit of the same size, another
// file named, or a file gone and back must all show.
TEST(BattleData, BaseBattlesFollowTheFileOnDisk)
{
    QTemporaryDir dir;
    GameConfig config;
    config.run.gamepath = dir.path() + QLatin1Char('/');
    EventsState events;
    events.WarLayout = twoFieldLayout();
    QByteArray renamed = battles(10);
    // Battle 3 starts at byte 36 (3 × 12) and its name at byte 38, after the 2-byte number; only
    // the name changes, so the file keeps its 120 bytes.
    encodeDataText(QStringLiteral("改名"), renamed.data() + 3 * 12 + 2, 10, 2);
    struct Step {
        const char* file;
        QByteArray bytes;  // null: the file is removed
        bool read;
        QString third;     // the label of battle 3
    };
    // In the last step battles(3) has no battle 3, so its label is the bare number.
    const Step steps[] = {
        {"war.sta", battles(10), true, QStringLiteral("3战斗3")},
        {"war.sta", battles(10), true, QStringLiteral("3战斗3")},
        {"war.sta", renamed, true, QStringLiteral("3改名")},
        {"other.sta", battles(5), true, QStringLiteral("3战斗3")},
        {"other.sta", QByteArray(), false, QString()},
        {"war.sta", renamed, true, QStringLiteral("3改名")},
        {"war.sta", battles(3), true, QStringLiteral("3")},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(s.file), s.third).toStdString());
        config.files.WarDefine = QLatin1String(s.file);
        const QString path = config.gameFile(config.files.WarDefine);
        if (s.bytes.isNull())
            ASSERT_TRUE(QFile::remove(path));
        else
            ASSERT_TRUE(putFile(path, s.bytes));
        // The result says whether a base file is loaded, so an unchanged file still gives true; a
        // removed file gives false.
        ASSERT_EQ(refreshBaseWarFile(config, events), s.read);
        EXPECT_EQ(events.baseWarFileLoaded, s.read);
        if (s.read)
            EXPECT_EQ(warName(events.BaseWarFile, 3, 2), s.third);
    }
}

// What a save of unchanged data would do to a file, said in both languages.
#include "core/model/fileio.h"
#include "core/model/loadcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case gives the file's bytes on disk, the bytes a save would write, and the expected Chinese
// message and English reason.
struct Case {
    const char* name;
    QByteArray disk;
    QByteArray saved;
    const char* message;  // empty: no change
    const char* reason;
};

class LoadCheckCases : public testing::TestWithParam<Case> {};

TEST_P(LoadCheckCases, SaysWhatASaveWouldDo)
{
    const Case& c = GetParam();
    QTemporaryDir game;
    ASSERT_TRUE(QDir(game.path()).mkpath(QStringLiteral("data")));
    // The file lies under data/, and the game path is given with a trailing slash, so it is shown
    // as data/f.grp.
    const QString path = game.path() + QStringLiteral("/data/f.grp");
    ASSERT_TRUE(writeWholeFile(path, c.disk));
    LoadCheck check(game.path() + QLatin1Char('/'));
    FileBatch save;
    save.add(path, c.saved);
    QString error;
    // compare succeeds even when a save would lose data; the loss is reported through lossy,
    // message and reason.
    ASSERT_TRUE(check.compare(save, &error)) << error.toStdString();
    // A case is lossy exactly when its message is not empty.
    EXPECT_EQ(check.lossy(), *c.message != '\0');
    EXPECT_EQ(check.message(), QString::fromUtf8(c.message));
    EXPECT_EQ(check.reason(), QString::fromUtf8(c.reason));
}

// tailDropped: 8 bytes on disk, 3 saved, so 5 dropped; tailFilled: 3 on disk, 5 saved, so 2 added;
// changedInside: the first difference is 'c' against 'X' at offset 2, both sizes 6.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadCheckCases,
    testing::Values(
        Case{"same", "abcdef", "abcdef", "", ""},
        Case{"emptySame", "", "", "", ""},
        Case{"tailDropped", "abcdefgh", "abc",
             "文件已损坏：data/f.grp 末尾有 5 字节无法读取。保存会丢弃这些数据。",
             "data/f.grp: 5 bytes at the end cannot be read; a save would drop them"},
        Case{"tailFilled", "abc", QByteArray("abc\0\0", 5),
             "文件已损坏：data/f.grp 比其内容短 2 字节。保存会补入这些字节。",
             "data/f.grp: the file is 2 bytes shorter than its contents; a save would add them"},
        Case{"changedInside", "abcdef", "abXdef",
             "文件已损坏：data/f.grp 从第 2 字节起无法按原样读取（现有 6 字节，保存后 6 字节）。保存会改变这些数据。",
             "data/f.grp: the bytes from offset 2 on cannot be read as they are (6 bytes on disk, 6 after a save); a save "
             "would change them"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LoadCheck, MissingFileIsNoChange)
{
    QTemporaryDir game;
    LoadCheck check(game.path());
    // A file that does not exist yet has nothing to lose, so it is not lossy.
    EXPECT_TRUE(check.compare(game.path() + QStringLiteral("/new.grp"), "bytes a first save creates"));
    EXPECT_FALSE(check.lossy());
}

TEST(LoadCheck, EveryChangedFileOfABatchIsNamed)
{
    QTemporaryDir game;
    const QString a = game.path() + QStringLiteral("/a.idx"), b = game.path() + QStringLiteral("/b.grp");
    ASSERT_TRUE(writeWholeFile(a, "1234"));
    ASSERT_TRUE(writeWholeFile(b, "12345678"));
    FileBatch save;
    // b shrinks from 8 to 4 bytes while a is saved unchanged, so only b is listed.
    save.add(b, "1234");
    save.add(a, "1234");
    LoadCheck check(game.path());
    ASSERT_TRUE(check.compare(save));
    ASSERT_EQ(check.changes().size(), 1u);
    EXPECT_EQ(check.changes()[0].shownName, QStringLiteral("b.grp"));
    // The question ends by asking whether to save anyway.
    EXPECT_TRUE(check.saveQuestion().endsWith(QStringLiteral("仍要保存吗？")));
}

TEST(LoadCheck, FileOutsideTheGameIsNamedInFull)
{
    QTemporaryDir game, elsewhere;
    const QString path = elsewhere.path() + QStringLiteral("/x.imz");
    ASSERT_TRUE(writeWholeFile(path, "abcd"));
    LoadCheck check(game.path());
    // A file outside the game folder has no shorter name, so its full path appears in the message.
    ASSERT_TRUE(check.compare(path, "ab"));
    EXPECT_TRUE(check.message().contains(path));
}

} // namespace

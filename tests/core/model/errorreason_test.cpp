// Reasons stay English on a Chinese desktop: the errno's name and its
// untranslated text, also after a write that stopped short on a full disk.

#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "support/chinesemessages.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>

namespace {

// The tests mean something only where the system's own text is Chinese.
bool systemTextsAreChinese(const ChineseMessages& chinese)
{
    return chinese.active() && std::strcmp(std::strerror(ENOSPC), "No space left on device") != 0;
}

const char* const kNoChinese = "no zh_CN.UTF-8 locale with translated messages here (scripts/setup.sh makes it)";

} // namespace

TEST(ErrorReason, NamesTheErrnoInEnglish)
{
    ChineseMessages chinese;
    if (!systemTextsAreChinese(chinese))
        GTEST_SKIP() << kNoChinese;
    const struct {
        int errnum;
        const char* text;
    } rows[] = {
        {ENOSPC, "ENOSPC: No space left on device"},
        {ENOENT, "ENOENT: No such file or directory"},
        {EACCES, "EACCES: Permission denied"},
        {EROFS, "EROFS: Read-only file system"},
        {EIO, "EIO: Input/output error"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(systemErrorText(row.errnum).toStdString(), row.text);
        EXPECT_EQ(systemErrorText(std::error_code(row.errnum, std::generic_category())).toStdString(), row.text);
        EXPECT_EQ(systemErrorText(std::error_code(row.errnum, std::system_category())).toStdString(), row.text);
    }
    EXPECT_EQ(systemErrorText(100000), QStringLiteral("system error 100000"));
}

TEST(ErrorReason, FileReasonsAreEnglish)
{
    ChineseMessages chinese;
    if (!systemTextsAreChinese(chinese))
        GTEST_SKIP() << kNoChinese;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.bin"));
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(readWholeFile(missing, bytes, &error));
    EXPECT_EQ(error, QStringLiteral("cannot open %1: ENOENT: No such file or directory").arg(missing));
    EXPECT_FALSE(writeWholeFile(dir.filePath(QStringLiteral("no/such/b.bin")), "x", &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(": ENOENT: No such file or directory"))) << error.toStdString();
}

class FullDisk : public testing::TestWithParam<qint64> {};

// Nothing left at all, or room for the first part of the file only: both
// name the full disk, and nothing is left beside the files already there.
TEST_P(FullDisk, ReasonNamesTheFullDisk)
{
    SmallDisk disk("4m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a size-limited tmpfs here (needs root)";
    ChineseMessages chinese;
    if (!systemTextsAreChinese(chinese))
        GTEST_SKIP() << kNoChinese;
    disk.fill(GetParam());
    QString error;
    EXPECT_FALSE(writeWholeFile(disk.dir() + QStringLiteral("big.bin"), QByteArray(1 << 20, 'b'), &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("ENOSPC: No space left on device"))) << error.toStdString();
    EXPECT_EQ(QDir(disk.dir()).entryList(QDir::Files), QStringList{QStringLiteral("filler")});
}

INSTANTIATE_TEST_SUITE_P(Spare, FullDisk, testing::Values(qint64(0), qint64(64 * 1024)),
                         [](const auto& info) { return info.param ? std::string("PartlyWritten") : std::string("NothingLeft"); });

#include "core/model/fileio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QByteArray bytes;
    EXPECT_TRUE(readWholeFile(path, bytes)) << path.toStdString();
    return bytes;
}

} // namespace

TEST(FileIo, ReadsAndWritesWholeFilesAndSaysWhyNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    ASSERT_TRUE(writeWholeFile(path, QByteArray("abc", 3)));
    EXPECT_EQ(contents(path), QByteArray("abc", 3));

    QByteArray kept("old");
    QString error;
    EXPECT_FALSE(readWholeFile(dir.filePath(QStringLiteral("none.bin")), kept, &error));
    EXPECT_EQ(kept, QByteArray("old"));  // untouched on failure
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot open ") + dir.filePath(QStringLiteral("none.bin")) + QStringLiteral(": ")))
        << error.toStdString();
    EXPECT_GT(error.size(), QStringLiteral("cannot open : ").size() + dir.filePath(QStringLiteral("none.bin")).size());

    error.clear();
    EXPECT_FALSE(writeWholeFile(dir.filePath(QStringLiteral("no/such/folder/b.bin")), "x", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral(": "))) << "the platform's reason follows the path";
}

TEST(FileIo, ABatchThatCannotWriteOneFileReplacesNone)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("x.grp"));
    const QString index = dir.filePath(QStringLiteral("x.idx"));
    ASSERT_TRUE(writeWholeFile(data, "old data"));
    ASSERT_TRUE(writeWholeFile(index, "old index"));
    // The second file's folder does not exist: the first must not be renamed into place either.
    FileBatch batch;
    batch.add(data, "new data");
    batch.add(dir.filePath(QStringLiteral("missing/x.idx")), "new index");
    QString error;
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/x.idx"))) << error.toStdString();
    EXPECT_EQ(contents(data), QByteArray("old data"));
    EXPECT_EQ(contents(index), QByteArray("old index"));
}

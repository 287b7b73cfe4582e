/*
 * Tests the whole-file helpers, the FileBatch that writes several files as one, writing into
 * device nodes, and OutputFolder's cleanup. readWholeFile and writeWholeFile return a bool and,
 * when given an error string, fill it as "cannot open|write <path>: <reason>". Each test works in
 * its own QTemporaryDir, so no state is shared between them.
 */
#include "core/model/fileio.h"
#include "core/model/outputfile.h"
#include "core/model/outputfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Reads without an error pointer; a failed read fails the calling test, and the returned array
// stays empty because readWholeFile leaves it untouched on failure.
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
    // The message must be longer than the prefix plus the path alone, so the platform's reason
    // after ": " is not empty.
    EXPECT_GT(error.size(), QStringLiteral("cannot open : ").size() + dir.filePath(QStringLiteral("none.bin")).size());

    error.clear();
    // The folders on the way are not created, so this write has to fail.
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
    // The good file is added before the one that fails, so commit must check every file before
    // putting the first one in place.
    batch.add(data, "new data");
    batch.add(dir.filePath(QStringLiteral("missing/x.idx")), "new index");
    QString error;
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/x.idx"))) << error.toStdString();
    // Both old files keep their contents after the failed commit.
    EXPECT_EQ(contents(data), QByteArray("old data"));
    EXPECT_EQ(contents(index), QByteArray("old index"));
}

// A device given as the target (or a link to one) is written straight into:
// never a temporary file beside it, never a rename over the node, and a write
// that fails is a failure with the system's reason.
TEST(FileIo, SavesAndOutputsIntoADeviceWriteThroughIt)
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full")), null = dir.filePath(QStringLiteral("null"));
    // mknod needs privileges; without them the test is skipped rather than failed.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0
        || ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make device nodes here (needs root): " << std::strerror(errno);
    // The symlink checks that a link to a device is followed and written through, not replaced by
    // a regular file.
    ASSERT_TRUE(QFile::link(full, dir.filePath(QStringLiteral("link-to-full"))));
    using Writer = bool (*)(const QString&, const QByteArray&, QString*);
    // Both writers share one signature, so the same expectations run against each.
    const std::pair<const char*, Writer> writers[] = {{"writeWholeFile", writeWholeFile}, {"writeOutputFile", writeOutputFile}};
    for (const auto& [name, write] : writers) {
        for (const QString& target : {full, dir.filePath(QStringLiteral("link-to-full"))}) {
            QString error;
            EXPECT_FALSE(write(target, QByteArray(100, 'x'), &error)) << name;
            EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << name << ": " << error.toStdString();
        }
        // Writing to the null node succeeds, and a null error pointer is accepted.
        EXPECT_TRUE(write(null, QByteArray(100, 'x'), nullptr)) << name;
        struct stat st {};
        // lstat does not follow links, so these check that the nodes themselves are still
        // character devices.
        EXPECT_TRUE(::lstat(QFile::encodeName(full).constData(), &st) == 0 && S_ISCHR(st.st_mode)) << name;
        EXPECT_TRUE(::lstat(QFile::encodeName(null).constData(), &st) == 0 && S_ISCHR(st.st_mode)) << name;
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("link-to-full"))).isSymLink()) << name;
        // QDir::System is needed to list device nodes; exactly three entries (full, null, link)
        // means no temporary file was left beside them.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3) << name;
    }
}

TEST(FileIo, AnOutputFolderRemovesOnlyWhatItMade)
{
    QTemporaryDir dir;
    OutputFolder fresh;
    // The whole chain a/b/c is new, so made() is true.
    ASSERT_TRUE(fresh.make(dir.filePath(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(fresh.made());
    ASSERT_TRUE(writeOutputFile(dir.filePath(QStringLiteral("a/b/c/x.png")), "x"));
    // Everything from "a" down is removed, including x.png written inside it.
    fresh.removeMade();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("a"))));

    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("old"))));
    OutputFolder existing;
    // An existing folder counts as not made, so removeMade leaves it in place.
    ASSERT_TRUE(existing.make(dir.filePath(QStringLiteral("old"))));
    EXPECT_FALSE(existing.made());
    existing.removeMade();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("old"))).isDir());
}

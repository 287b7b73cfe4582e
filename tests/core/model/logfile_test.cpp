/*
 * Tests the file log handler. A line written through a logging category reaches the file with its
 * time, level, category and text. A file that passes its size cap is moved to a ".1" name, and
 * only that one earlier file is kept. A path that cannot be created is reported and nothing is
 * installed. The default path follows XDG_STATE_HOME. InstalledLog ties installLogFile and
 * removeLogFile to one test's scope, so logging inside a test goes to that test's own temporary
 * file.
 */
#include "support/testfiles.h"
#include "core/model/logfile.h"
#include "core/model/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the whole file as UTF-8 text, using fileBytes from the test support files.
QString contents(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

// Installs the log for one test and always takes it away again.
struct InstalledLog {
    QTemporaryDir dir;
    // The log lies two folders below a fresh temporary folder, so a successful install must also
    // create those missing folders.
    QString path = dir.filePath(QStringLiteral("state/vastor/vastor.log"));
    explicit InstalledLog(qint64 cap) { EXPECT_TRUE(installLogFile(path, cap)); }
    ~InstalledLog() { removeLogFile(); }
};

} // namespace

TEST(LogFile, KeepsTimeLevelCategoryAndReason)
{
    InstalledLog log(kLogFileCap);
    // noquote() keeps the streamed strings free of quote marks, and the stream puts one space
    // between the parts, which gives the exact text checked below.
    qCWarning(lcRecords).noquote() << "saving" << "/g/save/r1.grp" << ":" << "cannot write /g/save/r1.grp: Disk full";
    const QString text = contents(log.path);
    EXPECT_TRUE(text.contains(QStringLiteral(" warning vastor.records: saving /g/save/r1.grp : cannot write /g/save/r1.grp: Disk full\n")))
        << text.toStdString();
    EXPECT_TRUE(text.at(0).isDigit()) << "each line starts with its time";
}

TEST(LogFile, MovesAFullLogAsideAndKeepsOnlyTheLastTwo)
{
    // Thirty short lines against a 200-byte cap force several rotations, so the oldest lines must
    // be dropped outright and not just moved to the ".1" file.
    InstalledLog log(200);
    for (int i = 0; i < 30; ++i)
        qCWarning(lcModel).noquote() << "line" << i;
    const QString current = contents(log.path), previous = contents(log.path + QStringLiteral(".1"));
    EXPECT_LE(QFileInfo(log.path).size(), 200);
    EXPECT_LE(QFileInfo(log.path + QStringLiteral(".1")).size(), 200);
    EXPECT_TRUE(current.contains(QStringLiteral("line 29\n"))) << current.toStdString();
    EXPECT_FALSE(previous.isEmpty());
    EXPECT_FALSE((current + previous).contains(QStringLiteral("line 0\n")));
    EXPECT_FALSE(QFileInfo::exists(log.path + QStringLiteral(".2")));
}

TEST(LogFile, AnUnwritablePlaceIsReportedAndNothingIsInstalled)
{
    QTemporaryDir dir;
    // A plain file named "file" stands where the log's folder would have to be, so that folder
    // cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(installLogFile(dir.filePath(QStringLiteral("file/vastor.log")), kLogFileCap, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("file/vastor.log"))) << error.toStdString();
    // After a failed install this warning must not create the log file.
    qCWarning(lcModel) << "goes only to the earlier handler";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("file/vastor.log"))));
}

TEST(LogFile, DefaultPlaceFollowsXdgStateHome)
{
    const QByteArray before = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/state/home");
    EXPECT_EQ(defaultLogFilePath(), QStringLiteral("/state/home/vastor/vastor.log"));
    qunsetenv("XDG_STATE_HOME");
    EXPECT_TRUE(defaultLogFilePath().endsWith(QStringLiteral("/.local/state/vastor/vastor.log")));
    // An empty earlier value is left unset rather than put back as an empty variable.
    if (!before.isEmpty())
        qputenv("XDG_STATE_HOME", before);
}

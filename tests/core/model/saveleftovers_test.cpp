// What an interrupted save left in a folder, put right on the next opening:
// files of a writer that is gone go, files of a save still running stay, and
// an old file's second name stays while it is the only copy.

#include "core/model/saveleftovers.h"
#include "support/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended.
qint64 endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A journal as a save writes it, built here by hand.
QByteArray journal(qint64 pid, const std::vector<std::tuple<QString, QString, bool>>& files)
{
    QJsonArray list;
    for (const auto& [target, temporary, hadOld] : files)
        list.append(QJsonObject{{"target", target}, {"temporary", temporary}, {"hadOld", hadOld}});
    return QJsonDocument(QJsonObject{{"pid", pid}, {"files", list}}).toJson();
}

} // namespace

TEST(SaveLeftovers, OnlyFilesOfEndedSavesGoAndOnlyCopiesStay)
{
    QTemporaryDir tmp;
    const QString dead = QString::number(endedProcess());
    const QString live = QString::number(QCoreApplication::applicationPid());
    struct File {
        const char* name;
        QByteArray bytes;
        bool stays;
    };
    const File files[] = {
        {"a.grp", "new", true},
        {"a.grp.vastor-old", "new", false},             // the same bytes as a.grp: not the only copy
        {"b.grp", "new", true},
        {"b.grp.vastor-old", "old", true},              // differs: the only copy of the old b.grp
        {"c.grp.vastor-old", "old", true},              // its target is gone: the only copy
        {"a.idx", "old", true},
        {"a.idx.vastor-new-DEAD-Xy12ab", "half", false},  // its writer ended
        {"a.idx.vastor-new-LIVE-Qz34cd", "half", true},   // a save of this very process
        {"a.idx.vastor-new-Rt56ef", "half", true},        // no writer named: not ours to judge
    };
    for (const File& f : files) {
        QString name = QString::fromLatin1(f.name);
        name.replace(QLatin1String("DEAD"), dead).replace(QLatin1String("LIVE"), live);
        ASSERT_TRUE(putFile(tmp.filePath(name), f.bytes));
    }
    EXPECT_EQ(removeSaveLeftovers({tmp.path()}), 4);
    QStringList expected;
    for (const File& f : files)
        if (f.stays)
            expected << QString::fromLatin1(f.name).replace(QLatin1String("LIVE"), live);
    expected.sort();
    EXPECT_EQ(filesIn(tmp.path()), expected);
    EXPECT_EQ(fileBytes(tmp.filePath("b.grp.vastor-old")), "old");
}

// A save that was undoing itself when it stopped is undone: the old data
// back under its name, the index it had not reached left alone, a file it
// had created removed.
TEST(SaveLeftovers, AnInterruptedUndoIsFinished)
{
    QTemporaryDir tmp;
    const qint64 writer = endedProcess();
    const QString grp = tmp.filePath("g.grp"), idx = tmp.filePath("g.idx"), extra = tmp.filePath("g.new");
    ASSERT_TRUE(putFile(grp, "new data"));
    ASSERT_TRUE(putFile(grp + ".vastor-old", "old data"));
    ASSERT_TRUE(putFile(idx, "old index"));
    ASSERT_TRUE(putFile(idx + ".vastor-old", "old index"));
    ASSERT_TRUE(putFile(extra, "created"));
    const QString idxTemporary = idx + ".vastor-new-1-abc";
    ASSERT_TRUE(putFile(idxTemporary, "new index"));
    ASSERT_TRUE(putFile(grp + ".vastor-undo-" + QString::number(writer),
                        journal(writer, {{grp, grp + ".vastor-new-1-def", true},
                                         {extra, extra + ".vastor-new-1-ghi", false},
                                         {idx, idxTemporary, true}})));
    EXPECT_EQ(removeSaveLeftovers({tmp.path()}), 0);
    EXPECT_EQ(fileBytes(grp), "old data");
    EXPECT_EQ(fileBytes(idx), "old index");
    EXPECT_EQ(filesIn(tmp.path()), (QStringList{"g.grp", "g.idx"}));
}

// The journal of a save that still runs is left to it, and so are the second
// names of the files it lists.
TEST(SaveLeftovers, ARunningSaveIsLeftAlone)
{
    QTemporaryDir tmp;
    const qint64 writer = QCoreApplication::applicationPid();
    const QString grp = tmp.filePath("g.grp");
    ASSERT_TRUE(putFile(grp, "old"));
    ASSERT_TRUE(putFile(grp + ".vastor-old", "old"));
    const QString temporary = grp + ".vastor-new-" + QString::number(writer) + "-abc";
    ASSERT_TRUE(putFile(temporary, "new"));
    const QString journalPath = grp + ".vastor-journal-" + QString::number(writer);
    ASSERT_TRUE(putFile(journalPath, journal(writer, {{grp, temporary, true}})));
    const QStringList before = filesIn(tmp.path());
    EXPECT_EQ(removeSaveLeftovers({tmp.path()}), 3);
    EXPECT_EQ(filesIn(tmp.path()), before);
    EXPECT_EQ(fileBytes(grp), "old");
}

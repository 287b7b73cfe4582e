// A save killed half-way: the process stops at a chosen step of a large
// picture group save and is killed there. Before the first rename the pair is
// all old, after the last all new. Between the two renames the new data file
// sits beside the old index; the old data is kept as PATH.vastor-old and the
// new index as its temporary file, so either whole pair can be put back by
// hand.

#include "core/model/savesteps.h"
#include "core/pictures/picturegroup.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

PictureGroup largeGroup(char fill)
{
    PictureGroup group;
    for (int i = 0; i < 1500; ++i)
        group.push_back(makePicture(QByteArray(4096 + i % 7, fill)));
    return group;
}

struct KillPoint {
    const char* name;
    SaveStep step;
    int hit;  // the how-many-th step of that kind stops the save; 0 = none
};

// Saves in a child process that is killed when it reaches the kill point
// (or runs to the end); true when the child stopped where it was meant to.
bool saveAndKill(const QString& idx, const QString& grp, const PictureGroup& group, const KillPoint& at)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        int hits = 0;
        setSaveStepHook([&](SaveStep step, const QString&) {
            if (step == at.step && ++hits == at.hit) {
                (void)!write(channel[1], "k", 1);
                for (;;)
                    pause();
            }
            return true;
        });
        const bool saved = WritePictureGroup(idx, grp, group);
        (void)!write(channel[1], saved ? "s" : "f", 1);
        _exit(0);
    }
    char said = 0;
    const bool heard = read(channel[0], &said, 1) == 1;
    if (said == 'k')
        kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(channel[0]);
    close(channel[1]);
    return heard && said == (at.hit ? 'k' : 's');
}

QStringList leftovers(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(SaveCrash, KilledSaveLeavesWholeFilesDataFirst)
{
    struct Case {
        KillPoint at;
        bool newData, newIndex;
        QStringList files;  // what the folder holds afterwards
    };
    const Case cases[] = {
        {{"while writing the index", SaveStep::Write, 2}, false, false, {"g.grp", "g.grp.vastor-new-", "g.idx", "g.idx.vastor-new-"}},
        {{"before the first rename", SaveStep::Rename, 1}, false, false,
         {"g.grp", "g.grp.vastor-new-", "g.grp.vastor-old", "g.idx", "g.idx.vastor-new-", "g.idx.vastor-old"}},
        {{"between the renames", SaveStep::Rename, 2}, true, false,
         {"g.grp", "g.grp.vastor-old", "g.idx", "g.idx.vastor-new-", "g.idx.vastor-old"}},
        {{"never", SaveStep::Open, 0}, true, true, {"g.grp", "g.idx"}},
    };
    const PictureGroup oldGroup = largeGroup('o'), newGroup = largeGroup('n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.name);
        QTemporaryDir tmp;
        const QString idx = tmp.filePath("g.idx"), grp = tmp.filePath("g.grp");
        ASSERT_TRUE(WritePictureGroup(idx, grp, oldGroup));
        const QByteArray oldIdx = fileBytes(idx), oldGrp = fileBytes(grp);
        ASSERT_TRUE(saveAndKill(idx, grp, newGroup, c.at));
        EXPECT_EQ(fileBytes(grp), c.newData ? pictureGroupDataBytes(newGroup) : oldGrp);
        EXPECT_EQ(fileBytes(idx), c.newIndex ? pictureGroupIndexBytes(newGroup) : oldIdx);
        QStringList found = leftovers(tmp.path());
        for (QString& name : found)  // temporaries by their fixed prefix
            if (const qsizetype at = name.indexOf(QLatin1String("-new-")); at >= 0)
                name.truncate(at + 5);
        EXPECT_EQ(found, c.files);
        if (found.contains(QStringLiteral("g.grp.vastor-old")))
            EXPECT_EQ(fileBytes(grp + QStringLiteral(".vastor-old")), oldGrp);
        if (found.contains(QStringLiteral("g.idx.vastor-old")))
            EXPECT_EQ(fileBytes(idx + QStringLiteral(".vastor-old")), oldIdx);
    }
}

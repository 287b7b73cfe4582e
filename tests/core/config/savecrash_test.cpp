// A save cut short: the process stops at a chosen step of a large picture
// group save and is killed there, or gets a termination signal there and
// carries on. Killed before the first rename the pair is all old, after the
// last all new; between the two renames the new data file sits beside the
// old index, the old data kept as PATH.vastor-old and the new index as its
// temporary file, and the save's journal names them all, so that opening
// the game finishes the save. A termination signal waits for the save's end.

#include "core/config/gamecontext.h"
#include "core/model/saveleftovers.h"
#include "core/model/savesteps.h"
#include "core/model/termination.h"
#include "core/pictures/picturegroup.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <optional>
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

// What the parent does to the child stopped at the kill point.
enum class Stop { Kill, Terminate };

struct ChildEnd {
    char said = 0;      // 'k' stopped at the kill point, 's' saved, 'f' failed
    int signal = 0;     // the signal that ended the child; 0 when it exited
};

// Saves in a child process that is stopped when it reaches the kill point:
// killed there, or sent SIGTERM there and let go on once its handler ran.
// With `refuseAfter`, the first step of that kind after the kill point fails.
ChildEnd saveInChild(const QString& idx, const QString& grp, const PictureGroup& group, const KillPoint& at, Stop stop,
                     std::optional<SaveStep> refuseAfter = std::nullopt)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        installDeferredTermination();
        int hits = 0;
        bool passed = false;
        setSaveStepHook([&](SaveStep step, const QString&) {
            if (passed && refuseAfter && step == *refuseAfter)
                return false;
            if (step == at.step && ++hits == at.hit) {
                passed = true;
                (void)!write(channel[1], "k", 1);
                while (deferredTerminationSignal() == 0)
                    usleep(1000);  // killed here, or the signal arrives and the save goes on
            }
            return true;
        });
        const bool saved = writePictureGroup(idx, grp, group);
        (void)!write(channel[1], saved ? "s" : "f", 1);
        _exit(0);
    }
    close(channel[1]);
    ChildEnd end;
    const bool heard = read(channel[0], &end.said, 1) == 1;
    if (heard && end.said == 'k')
        kill(child, stop == Stop::Kill ? SIGKILL : SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (char after = 0; read(channel[0], &after, 1) == 1)
        end.said = after;  // the child went on after the kill point
    close(channel[0]);
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// The folder's files, temporaries and journals by their fixed prefix.
QStringList leftovers(const QString& dir)
{
    QStringList found = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (QString& name : found)
        for (const QLatin1String prefix : {QLatin1String("-new-"), QLatin1String("-journal-")})
            if (const qsizetype at = name.indexOf(prefix); at >= 0)
                name.truncate(at + prefix.size());
    return found;
}

} // namespace

TEST(SaveCrash, KilledSaveLeavesWholeFilesDataFirstAndOpeningSettlesIt)
{
    struct Case {
        KillPoint at;
        bool newData, newIndex;
        QStringList files;   // what the folder holds afterwards
        bool newAfterOpening;  // the pair once the leftovers are settled
    };
    const Case cases[] = {
        {{"while writing the index", SaveStep::Write, 2}, false, false,
         {"g.grp", "g.grp.vastor-new-", "g.idx", "g.idx.vastor-new-"}, false},
        {{"before the first rename", SaveStep::Rename, 1}, false, false,
         {"g.grp", "g.grp.vastor-journal-", "g.grp.vastor-new-", "g.grp.vastor-old", "g.idx", "g.idx.vastor-new-",
          "g.idx.vastor-old"}, true},
        {{"between the renames", SaveStep::Rename, 2}, true, false,
         {"g.grp", "g.grp.vastor-journal-", "g.grp.vastor-old", "g.idx", "g.idx.vastor-new-", "g.idx.vastor-old"}, true},
        {{"never", SaveStep::Open, 0}, true, true, {"g.grp", "g.idx"}, true},
    };
    const PictureGroup oldGroup = largeGroup('o'), newGroup = largeGroup('n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.name);
        QTemporaryDir tmp;
        const QString idx = tmp.filePath("g.idx"), grp = tmp.filePath("g.grp");
        ASSERT_TRUE(writePictureGroup(idx, grp, oldGroup));
        const QByteArray oldIdx = fileBytes(idx), oldGrp = fileBytes(grp);
        ASSERT_EQ(saveInChild(idx, grp, newGroup, c.at, Stop::Kill).said, c.at.hit ? 'k' : 's');
        EXPECT_EQ(fileBytes(grp), c.newData ? pictureGroupDataBytes(newGroup) : oldGrp);
        EXPECT_EQ(fileBytes(idx), c.newIndex ? pictureGroupIndexBytes(newGroup) : oldIdx);
        EXPECT_EQ(leftovers(tmp.path()), c.files);
        if (c.files.contains(QStringLiteral("g.grp.vastor-old")))
            EXPECT_EQ(fileBytes(grp + QStringLiteral(".vastor-old")), oldGrp);
        if (c.files.contains(QStringLiteral("g.idx.vastor-old")))
            EXPECT_EQ(fileBytes(idx + QStringLiteral(".vastor-old")), oldIdx);

        EXPECT_EQ(removeSaveLeftovers({tmp.path()}), 0);
        EXPECT_EQ(fileBytes(grp), c.newAfterOpening ? pictureGroupDataBytes(newGroup) : oldGrp);
        EXPECT_EQ(fileBytes(idx), c.newAfterOpening ? pictureGroupIndexBytes(newGroup) : oldIdx);
        EXPECT_EQ(leftovers(tmp.path()), (QStringList{"g.grp", "g.idx"}));
    }
}

// The game's own opening (the configuration load) finishes the save.
TEST(SaveCrash, OpeningTheGameFinishesASaveKilledBetweenTheRenames)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext before = game.load(prompts);
    ASSERT_FALSE(before.config.files.pictureList.empty());
    const PictureListEntry& entry = before.config.files.pictureList.front();
    const QString idx = before.config.gameFile(entry.idx), grp = before.config.gameFile(entry.grp);
    const PictureGroup newGroup = largeGroup('n');
    ASSERT_EQ(saveInChild(idx, grp, newGroup, {"between the renames", SaveStep::Rename, 2}, Stop::Kill).said, 'k');
    ASSERT_NE(fileBytes(idx), pictureGroupIndexBytes(newGroup));

    game.load(prompts);
    EXPECT_EQ(fileBytes(grp), pictureGroupDataBytes(newGroup));
    EXPECT_EQ(fileBytes(idx), pictureGroupIndexBytes(newGroup));
    const QStringList names = QDir(QFileInfo(grp).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(names.filter(QStringLiteral(".vastor-")), QStringList());
}

// SIGTERM during a save ends the process only once the pair is whole: all
// new when the save goes on, all old when a later step fails and the save is
// undone; nothing of the save is left either way.
TEST(SaveCrash, TerminationWaitsForTheSaveToEnd)
{
    struct Case {
        KillPoint at;
        std::optional<SaveStep> refuseAfter;
        bool newPair;
    };
    const Case cases[] = {
        {{"while writing the data", SaveStep::Write, 1}, std::nullopt, true},
        {{"between the renames", SaveStep::Rename, 2}, std::nullopt, true},
        {{"before the first rename, the second one failing", SaveStep::Rename, 1}, SaveStep::Rename, false},
    };
    const PictureGroup oldGroup = largeGroup('o'), newGroup = largeGroup('n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.name);
        QTemporaryDir tmp;
        const QString idx = tmp.filePath("g.idx"), grp = tmp.filePath("g.grp");
        ASSERT_TRUE(writePictureGroup(idx, grp, oldGroup));
        const QByteArray oldIdx = fileBytes(idx), oldGrp = fileBytes(grp);
        const ChildEnd end = saveInChild(idx, grp, newGroup, c.at, Stop::Terminate, c.refuseAfter);
        EXPECT_EQ(end.signal, SIGTERM);
        EXPECT_EQ(end.said, 'k');  // ended by the signal before it could say how the save went
        EXPECT_EQ(fileBytes(grp), c.newPair ? pictureGroupDataBytes(newGroup) : oldGrp);
        EXPECT_EQ(fileBytes(idx), c.newPair ? pictureGroupIndexBytes(newGroup) : oldIdx);
        EXPECT_EQ(leftovers(tmp.path()), (QStringList{"g.grp", "g.idx"}));
    }
}

// Outside a save the handler changes nothing: the signal ends the process at once.
TEST(SaveCrash, TerminationOutsideASaveEndsAtOnce)
{
    const pid_t child = fork();
    if (child == 0) {
        installDeferredTermination();
        raise(SIGTERM);
        _exit(7);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

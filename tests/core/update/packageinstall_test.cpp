// Where the files of a package may land, the program inside it, and the
// ".tmp" files written for the script.
#include "core/update/packageinstall.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/updatepackages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramFolder {
    QTemporaryDir tmp;
    // These members are initialised in declaration order, so tmp must come first for filePath to
    // have a folder.
    QString dir = tmp.filePath(QStringLiteral("prog"));
    QString outside = tmp.filePath(QStringLiteral("outside"));
    // The trailing slash on dir is part of the place's folder.
    PackagePlace place{dir + '/', QStringLiteral("vastor"), QStringLiteral("UpdateVastor.sh")};
    ProgramFolder()
    {
        QDir().mkpath(dir);
        QDir().mkpath(outside);
        QFile::link(outside, dir + "/linked");
        QFile::link(outside + "/nothing", dir + "/dangling.tmp");
        QFile::link(outside + "/b", dir + "/b");
    }
    UpdatePackage package(const PackageFiles& files) const
    {
        UpdatePackage p;
        // Success is not checked here. The first test asserts the parsed file count instead.
        readUpdatePackage(packageBytes(files), p);
        return p;
    }
    QStringList everything() const
    {
        QStringList all;
        // Only names are collected, so the contents of both folders compare as one list.
        for (const QString& base : {dir, outside})
            for (const QFileInfo& f : QDir(base).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                all << f.fileName();
        return all;
    }
};

} // namespace

TEST(PackageInstall, RefusesFilesThatLandOutsideOrOnTheUpdatesOwnFiles)
{
    ProgramFolder f;
    const struct {
        const char* name;
        PackageFiles files;
        bool ok;
    } rows[] = {
        {"plain files", {{"Vastor.ini", "x"}, {"data\\a.grp", "y"}}, true},
        {"through a linked folder", {{"linked\\x", "x"}}, false},
        {"its .tmp is a dangling link", {{"dangling", "x"}}, false},
        {"itself a link to outside", {{"b", "x"}}, false},
        {"the script", {{"UpdateVastor.sh", "x"}}, false},
        {"another entry's .tmp", {{"a", "x"}, {"a.tmp", "y"}}, false},
    };
    for (const auto& row : rows) {
        const UpdatePackage p = f.package(row.files);
        ASSERT_EQ(p.files.size(), row.files.size()) << row.name;
        QString error;
        EXPECT_EQ(checkPackageTargets(p, f.place, &error), row.ok) << row.name;
        // An error is set exactly when the package is refused.
        EXPECT_EQ(error.isEmpty(), row.ok) << row.name << ": " << error.toStdString();
    }
}

TEST(PackageInstall, TheProgramInThePackageMustMatchTheVersionText)
{
    ProgramFolder f;
    const UpdatePackage withProgram = f.package({{"vastor", "abc"}, {"x", "1"}});
    const UpdatePackage without = f.package({{"x", "1"}});
    // The digest is written in uppercase hex.
    const QString md5 = QStringLiteral("900150983CD24FB0D6963F7D28E17F72");  // of "abc"
    EXPECT_TRUE(packageProgramMatches(withProgram, f.place, md5));
    EXPECT_FALSE(packageProgramMatches(withProgram, f.place, QStringLiteral("D41D8CD98F00B204E9800998ECF8427E")));
    // A package that carries the program needs a version digest. Only a package without it matches
    // an empty one.
    EXPECT_FALSE(packageProgramMatches(withProgram, f.place, QString()));
    EXPECT_TRUE(packageProgramMatches(without, f.place, QString()));
}

TEST(PackageInstall, WritesTmpFilesWithThePermissionsOfTheFilesTheyReplace)
{
    ProgramFolder f;
    QFile program(f.dir + "/vastor");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // The old program is empty, with owner execute permission, so the .tmp is expected to take
    // over that bit.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const UpdatePackage p = f.package({{"vastor", "new program"}, {"data\\sub\\a.grp", "grp"}});
    QString error;
    const JobControl unwatched;
    ASSERT_TRUE(writePackageTemporaries(p, f.place, unwatched, &error)) << error.toStdString();
    QFile tmp(f.dir + "/vastor.tmp");
    ASSERT_TRUE(tmp.open(QIODevice::ReadOnly));
    EXPECT_EQ(tmp.readAll(), QByteArray("new program"));
    EXPECT_TRUE(tmp.permissions() & QFile::ExeOwner);
    // data/sub does not exist beforehand, so the write has to create the folders.
    QFile grp(f.dir + "/data/sub/a.grp.tmp");
    ASSERT_TRUE(grp.open(QIODevice::ReadOnly));
    EXPECT_EQ(grp.readAll(), QByteArray("grp"));
    EXPECT_EQ(QFileInfo(f.dir + "/vastor").size(), 0) << "the program itself is the script's to replace";
}

TEST(PackageInstall, AStopBeforeTheRenamesWritesNothing)
{
    ProgramFolder f;
    // The listing includes the constructor's links, which must also remain.
    const QStringList before = f.everything();
    JobControl stopped;
    stopped.requestStop();
    QString error;
    EXPECT_FALSE(writePackageTemporaries(f.package({{"a", "1"}, {"b2", "2"}}), f.place, stopped, &error));
    EXPECT_EQ(f.everything(), before);
}

// The ".tmp" files are one save: whichever step the disk refuses, the update
// reports it and the program folder holds what it held, a ".tmp" left by an
// earlier update included.
TEST(PackageInstall, EveryDiskFaultLeavesTheProgramFolderAsItWas)
{
    ProgramFolder f;
    // The earlier vastor.tmp must still read "earlier" after every failed attempt.
    ASSERT_TRUE(putFile(f.dir + "/vastor", "old program") && putFile(f.dir + "/vastor.tmp", "earlier"));
    const UpdatePackage p = f.package({{"vastor", "new program"}, {"data\\a.grp", "grp"}, {"Vastor.ini", "ini"}});
    const JobControl unwatched;
    const FaultSweep sweep = sweepSaveFaults(f.dir, [&](QString* reason) {
        return writePackageTemporaries(p, f.place, unwatched, reason);
    });
    EXPECT_TRUE(sweep.problem.isEmpty()) << sweep.problem.toStdString();
    // The expected count is 3 × 4 = 12, for a package of three files.
    EXPECT_EQ(sweep.steps, 3 * 4);
}

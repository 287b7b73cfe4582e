// The runtime folder named for Qt when the session sets none: made private,
// taken when it is already ours, refused when it is a planted link.
#include "core/model/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct CleanSession {
    QTemporaryDir temp;
    QByteArray oldTmp = qgetenv("TMPDIR");
    QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    CleanSession()
    {
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~CleanSession()
    {
        qputenv("TMPDIR", oldTmp);
        if (oldRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
    QString only() const
    {
        const QStringList made = QDir(temp.path()).entryList({QStringLiteral("runtime-*")}, QDir::AllEntries | QDir::System);
        return made.size() == 1 ? temp.filePath(made.first()) : QString();
    }
};

int modeOf(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

TEST(RuntimeFolder, MadePrivateAndNamedWhenTheSessionHasNone)
{
    CleanSession session;
    const QString folder = adoptRuntimeFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(folder, session.only());
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(folder));
    // A second start takes the same folder, its mode put right again.
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(adoptRuntimeFolder(), folder);
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST(RuntimeFolder, ALinkInItsPlaceIsNotFollowed)
{
    CleanSession session;
    QTemporaryDir elsewhere;
    const QString folder = adoptRuntimeFolder();  // learn the name, then plant a link there
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(adoptRuntimeFolder().isEmpty());
    EXPECT_TRUE(qgetenv("XDG_RUNTIME_DIR").isEmpty());
    EXPECT_NE(modeOf(elsewhere.path()), -1);
}

TEST(RuntimeFolder, ASessionFolderIsKept)
{
    CleanSession session;
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(adoptRuntimeFolder(), QStringLiteral("/run/user/4242"));
    EXPECT_TRUE(session.only().isEmpty());
}

// The texts of the desktop registration: Exec quoting, the user's
// mimeapps.list kept whole, the desktop entry as desktop-file-validate sees it.
#include "core/update/fileassociation.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileAssociation, ExecArgumentsAreQuotedTwice)
{
    // Inside quotes " ` $ \ take a backslash, then the string escaping doubles
    // every backslash; % is a field code unless doubled.
    const struct {
        const char* argument;
        const char* written;
    } rows[] = {
        {"/opt/vastor", "\"/opt/vastor\""},
        {"/my games/vastor", "\"/my games/vastor\""},
        {"/a\"b", "\"/a\\\\\"b\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/a$b`c`", "\"/a\\\\$b\\\\`c\\\\`\""},
        {"/100%/x", "\"/100%%/x\""},
        {"/a\nb", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(desktopExecArgument(QString::fromUtf8(row.argument)), QString::fromUtf8(row.written)) << row.argument;
}

TEST(FileAssociation, DefaultsJoinTheUsersOwnMimeappsList)
{
    const QString existing = QStringLiteral("[Added Associations]\n"
                                            "image/png=gimp.desktop;\n"
                                            "\n"
                                            "[Default Applications]\n"
                                            "text/plain=gedit.desktop;vastor.desktop;\n"
                                            "image/gif=eog.desktop\n"
                                            "\n"
                                            "[Removed Associations]\n"
                                            "image/bmp=vastor.desktop;\n");
    const QString plain = withDefaultApplication(existing, "text/plain", "vastor.desktop");
    EXPECT_EQ(plain, QString(existing).replace("text/plain=gedit.desktop;vastor.desktop;",
                                               "text/plain=vastor.desktop;gedit.desktop;"));
    const QString png = withDefaultApplication(existing, "image/png", "vastor.desktop");
    EXPECT_EQ(png, QString(existing).replace("image/gif=eog.desktop\n", "image/gif=eog.desktop\nimage/png=vastor.desktop;\n"));
    EXPECT_EQ(withDefaultApplication(QString(), "image/png", "vastor.desktop"),
              QStringLiteral("[Default Applications]\nimage/png=vastor.desktop;\n"));
}

TEST(FileAssociation, DesktopEntryValidatesAndKeepsItsTypes)
{
    AssociationPlace place;
    place.program = QStringLiteral("/opt/my games/vastor");
    place.programArgs = {QStringLiteral("--ini"), QStringLiteral("/opt/my games/Vastor.ini")};
    const QStringList types = {"application/x-vastor-grp", "image/png"};
    const QString entry = desktopEntryText(place, types);
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/my games/vastor\" \"--ini\" \"/opt/my games/Vastor.ini\" %f\n"));
    EXPECT_EQ(desktopEntryMimeTypes(entry), types);
    if (QStandardPaths::findExecutable("desktop-file-validate").isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QTemporaryDir dir;
    QFile file(dir.filePath("vastor.desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(entry.toUtf8());
    file.close();
    QProcess validate;
    validate.start("desktop-file-validate", {file.fileName()});
    ASSERT_TRUE(validate.waitForFinished(20000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().constData();
}

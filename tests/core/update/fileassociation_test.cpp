// The texts of the desktop registration: Exec quoting, the user's
// mimeapps.list kept whole, the desktop entry as desktop-file-validate sees it,
// and a registration as the desktop's own tools read it.
#include "core/update/fileassociation.h"

#include <QDir>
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
    // vastor.desktop already follows gedit on this line. It moves to the front, gedit stays behind
    // it, and no second copy is added.
    const QString plain = withDefaultApplication(existing, "text/plain", "vastor.desktop");
    EXPECT_EQ(plain, QString(existing).replace("text/plain=gedit.desktop;vastor.desktop;",
                                               "text/plain=vastor.desktop;gedit.desktop;"));
    // image/png appears only under Added Associations, so a new line goes at the end of Default
    // Applications, after image/gif. The image/gif line is kept without its semicolon. The Added
    // and Removed sections, including Removed's image/bmp=vastor.desktop, stay as they were.
    const QString png = withDefaultApplication(existing, "image/png", "vastor.desktop");
    EXPECT_EQ(png, QString(existing).replace("image/gif=eog.desktop\n", "image/gif=eog.desktop\nimage/png=vastor.desktop;\n"));
    // With no file at all, the section and the line are created.
    EXPECT_EQ(withDefaultApplication(QString(), "image/png", "vastor.desktop"),
              QStringLiteral("[Default Applications]\nimage/png=vastor.desktop;\n"));
}

TEST(FileAssociation, DesktopEntryValidatesAndKeepsItsTypes)
{
    AssociationPlace place;
    // The space in the path forces quoting, which the Exec check below expects.
    place.program = QStringLiteral("/opt/my games/vastor");
    place.programArgs = {QStringLiteral("--ini"), QStringLiteral("/opt/my games/Vastor.ini")};
    const QStringList types = {"application/x-vastor-grp", "image/png"};
    const QString entry = desktopEntryText(place, types);
    // Each argument is quoted separately, and %f comes last, after the program's own arguments.
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/my games/vastor\" \"--ini\" \"/opt/my games/Vastor.ini\" %f\n"));
    EXPECT_EQ(desktopEntryMimeTypes(entry), types);
    // The checks above still run when the validator is missing.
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

namespace {

// A desktop tool run in a scratch XDG home, without any desktop's own rules.
QString runTool(const QString& tool, const QStringList& args, const QString& home)
{
    // HOME and both XDG homes point into the scratch folder, so the tools read only the
    // registration written there. With the desktop variables removed, no desktop-named mimeapps
    // list is chosen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        env.remove(desktop);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(tool, args);
    // A hung tool produces a marker text that fails the caller's comparison, rather than an empty
    // string.
    if (!process.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// .txt is the extension of every plain text: associating it must not make the
// program the default of text/plain, which every text type inherits, and a
// default an earlier registration left there is given back.
TEST(FileAssociation, TxtClaimsOnlyPlayScriptsAndNoSharedType)
{
    for (const char* tool : {"update-mime-database", "xdg-mime"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir home;
    AssociationPlace place;
    place.dataHome = home.filePath("data");
    place.configHome = home.filePath("config");
    // Exec points at an existing executable.
    place.program = QStandardPaths::findExecutable("true");
    ASSERT_TRUE(QDir().mkpath(place.configHome));
    QFile stale(place.configHome + "/mimeapps.list");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // text/plain=vastor.desktop stands in for a default left by an earlier registration. The
    // python line is another program's default, which must stay.
    stale.write("[Default Applications]\ntext/plain=vastor.desktop;\ntext/x-python=idle.desktop;\n");
    stale.close();

    const AssociationType* txt = findAssociationType("txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_NE(txt->mimeType, "text/plain");
    QString reason;
    ASSERT_TRUE(registerAssociations(place, {txt}, &reason)) << reason.toStdString();
    // The refresh rebuilds the scratch MIME database, so xdg-mime and gio know the new type.
    ASSERT_TRUE(refreshDesktopDatabases(place, &reason)) << reason.toStdString();

    QFile entry(place.desktopFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(desktopEntryMimeTypes(QString::fromUtf8(entry.readAll())), QStringList{txt->mimeType});
    for (const char* shared : {"text/plain", "text/x-python"})
        EXPECT_NE(runTool("xdg-mime", {"query", "default", shared}, home.path()), "vastor.desktop") << shared;
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    // The text/plain default is removed and idle's line is kept. The play-script default is
    // appended.
    EXPECT_EQ(stale.readAll(), "[Default Applications]\ntext/x-python=idle.desktop;\n"
                               "application/x-vastor-playscript=vastor.desktop;\n");

    // What a file manager sees: plain text stays text, a Unicode play script is ours.
    if (QStandardPaths::findExecutable("gio").isEmpty())
        return;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* type;
        bool vastor;  // the default program is ours
    } files[] = {
        {"notes.txt", "plain text\n", "text/plain", false},
        {"script.py", "print(1)\n", "text/x-python", false},
        {"play.txt", QByteArray("\xFF\xFEh\0i\0", 6), "application/x-vastor-playscript", true},
    };
    for (const auto& f : files) {
        QFile file(home.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        const QString info = runTool("gio", {"info", "-a", "standard::content-type", file.fileName()}, home.path());
        EXPECT_TRUE(info.endsWith(QStringLiteral("content-type: ") + QLatin1String(f.type))) << info.toStdString();
        const QString mime = runTool("gio", {"mime", QLatin1String(f.type)}, home.path());
        // The first line of gio mime output names the default application.
        EXPECT_EQ(mime.section('\n', 0, 0).contains("vastor.desktop"), f.vastor) << mime.toStdString();
    }
}

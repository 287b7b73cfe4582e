// FileAssociationDialog "文件关联设置": the captions and the recommended four, the files
// written for the user's desktop, and the message when they cannot be.
#include "gui/update/fileassociationdialog.h"
#include "core/config/gamecontext.h"
#include "support/installedlayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A temporary user home for the XDG folders, restored afterwards, and what a test finds in it.
struct XdgHome : ScratchXdgHome {
    // Reads the file at this path under the temporary home as UTF-8. A file that cannot be opened
    // gives an empty string, so the tests use QFile::exists wherever absence itself matters.
    QString read(const QString& relative) const
    {
        QFile f(tmp.filePath(relative));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// Finds the nine type boxes by the object names "<type>TypeCheck", in the fixed order grp, idx,
// pic, imz, txt, bmp, png, jpg, gif. The tests index by this order: 1 is idx, 3 is imz, 4 is txt
// and 6 is png. A missing name gives a null entry.
QList<QCheckBox*> boxes(QDialog& d)
{
    QList<QCheckBox*> list;
    for (const char* type : {"grp", "idx", "pic", "imz", "txt", "bmp", "png", "jpg", "gif"})
        list << d.findChild<QCheckBox*>(QString::fromLatin1(type) + QStringLiteral("TypeCheck"));
    return list;
}

// Checked states in the order of boxes(), so a comparison with kRecommended goes position by
// position.
QList<bool> checks(QDialog& d)
{
    QList<bool> list;
    for (QCheckBox* b : boxes(d))
        list << b->isChecked();
    return list;
}

QPushButton* button(QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Asks the xdg-mime tool for the desktop entry that is the default for the MIME type. It waits up
// to 20 seconds and returns the trimmed standard output.
QString xdgDefault(const QString& mimeType)
{
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The state every freshly shown dialog must have: grp, idx, pic and imz checked; txt, bmp, png,
// jpg and gif unchecked.
const QList<bool> kRecommended = {true, true, true, true, false, false, false, false, false};

} // namespace

class TstAssociationDialog : public QObject {
    Q_OBJECT

private slots:
    void captionsAndTheRecommendedFour()
    {
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        FileAssociationDialog d(services);
        // Shown first so the layout has placed the widgets and the y() comparisons below are
        // meaningful.
        d.show();
        QCOMPARE(d.windowTitle(), QString("文件关联设置"));
        QCOMPARE(d.findChild<QLabel*>("headingLabel")->text(),
                 QString("设置Vastor关联以下类型文件，关联以后，双击此类型文件就可以直接打开Vastor并编辑当前文件。"));
        QCOMPARE(d.findChild<QLabel*>("recommendedSeparator")->text(),
                 QString("-------------------------以上四项为推荐选项-------------------------"));
        QStringList captions;
        for (QCheckBox* b : boxes(d))
            captions << b->text();
        QCOMPARE(captions, QStringList({"“ *.grp ” 打开直接关联到grp贴图编辑", "“ *.idx ”  打开直接关联到grp贴图编辑",
                                        "“ *.pic ”  打开直接关联到前传pic文件编辑", "“ *.imz ”  打开直接关联到imz文件编辑",
                                        "“ *.txt ”  作为剧本文件打开", "“ *.bmp ”   打开后关联到grp贴图导入功能",
                                        "“ *.png ”   打开后关联到grp贴图导入功能", "“ *.jpg ”   打开后关联到grp贴图导入功能",
                                        "“ *.gif  ”   打开后关联到grp贴图导入功能"}));
        QCOMPARE(checks(d), kRecommended);
        // The separator stands between the fourth and the fifth box.
        QVERIFY(d.findChild<QLabel*>("recommendedSeparator")->y() > boxes(d)[3]->y());
        QVERIFY(d.findChild<QLabel*>("recommendedSeparator")->y() < boxes(d)[4]->y());
        QCOMPARE(button(d, "okButton")->text(), QString("确定"));
        QCOMPARE(button(d, "cancelButton")->text(), QString("取消"));

        // Checks png and then cancels. All nine boxes read false afterwards, and showing the
        // dialog again brings back exactly the recommended four, so a checked box is not
        // remembered.
        boxes(d)[6]->setChecked(true);
        button(d, "cancelButton")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(checks(d), QList<bool>(9, false));
        d.show();
        QCOMPARE(checks(d), kRecommended);
    }

    void okRegistersTheCheckedTypesForTheUser()
    {
        XdgHome home;
        ScriptedPrompts prompts;
        GameContext ctx;
        // The folder name holds a space, so the Exec line must quote each argument; the test
        // expects "--ini" and the path each in double quotes, followed by %f.
        ctx.config.iniPath = home.tmp.filePath("my ini/Vastor.ini");
        AppServices services{ctx, prompts, {}, {}, {}};
        FileAssociationDialog d(services);
        d.show();
        // This leaves grp, pic, imz and png checked, which is what the MimeType line and the
        // package checks below expect.
        boxes(d)[6]->setChecked(true);  // png as well
        boxes(d)[1]->setChecked(false); // idx not
        button(d, "okButton")->click();
        QVERIFY(!d.isVisible());
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(checks(d), QList<bool>(9, false));

        const QString entry = home.read("data/applications/vastor.desktop");
        QVERIFY(entry.contains("Exec=\"" + QCoreApplication::applicationFilePath() + "\" \"--ini\" \"" + ctx.config.iniPath + "\" %f\n"));
        // Types appear in box order, with the unchecked idx left out, and each is followed by ';'.
        QVERIFY(entry.contains("MimeType=application/x-vastor-grp;application/x-vastor-pic;application/x-vastor-imz;image/png;\n"));
        QVERIFY(home.read("data/mime/packages/vastor-grp.xml").contains("<glob pattern=\"*.grp\""));
        QVERIFY(!QFile::exists(home.tmp.filePath("data/mime/packages/vastor-idx.xml")));
        // png is checked, yet it gets no package of its own here; only the image/png default in
        // mimeapps.list names it.
        QVERIFY(!QFile::exists(home.tmp.filePath("data/mime/packages/vastor-png.xml")));
        const QString mimeapps = home.read("config/mimeapps.list");
        QVERIFY(mimeapps.startsWith("[Default Applications]\n"));
        QVERIFY(mimeapps.contains("image/png=vastor.desktop;\n"));
        QVERIFY(!mimeapps.contains("x-vastor-idx"));

        // The globs2 cache is only checked where update-mime-database is installed, because that
        // tool is what builds it from the packages.
        if (!QStandardPaths::findExecutable("update-mime-database").isEmpty())
            QVERIFY(home.read("data/mime/globs2").contains("application/x-vastor-grp:*.grp"));
        if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
            QSKIP("xdg-mime is not installed: the desktop's own answer is not checked");
        // Both the program's own type and a standard image type must resolve to vastor.desktop
        // through the desktop's own lookup.
        QCOMPARE(xdgDefault("application/x-vastor-grp"), QString("vastor.desktop"));
        QCOMPARE(xdgDefault("image/png"), QString("vastor.desktop"));
    }

    void aFolderThatCannotBeWrittenShowsTheMessageOnce()
    {
        XdgHome home;
        // A plain file sits where the data folder should be, so no folder can be created under it
        // and writing the association fails.
        QFile blocker(home.data);  // a file where the data folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        FileAssociationDialog d(services);
        d.show();
        button(d, "okButton")->click();
        // The failure is shown exactly once, even though several files would have been written.
        QCOMPARE(prompts.shown, QStringList{"设置失败，win7用户请以管理员身份运行!"});
        QVERIFY(!d.isVisible());
        // mimeapps.list stays unwritten after the failure, so the user's defaults are untouched.
        QVERIFY(!QFile::exists(home.tmp.filePath("config/mimeapps.list")));
    }

    // "取消关联" sits beside "确定" and takes the checked types back: the
    // user's list is as it was, and a portable copy's own files are gone.
    // An installed program offers only its packaged types and writes
    // nothing but the defaults.
    void removeTakesBackTheCheckedTypes_data()
    {
        // One run for a portable copy and one for an installed program, chosen through programDir
        // below.
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable") << false;
        QTest::newRow("installed") << true;
    }
    void removeTakesBackTheCheckedTypes()
    {
        QFETCH(bool, installed);
        XdgHome home;
        InstalledLayout layout;
        // The user already has another program as the png default. The entry added by OK must go
        // in front of it, and removing must leave the file byte for byte as it was.
        const QByteArray others = "[Default Applications]\nimage/png=gimp.desktop;\n";
        QVERIFY(QDir().mkpath(home.config) && putFile(home.config + "/mimeapps.list", others));
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = home.tmp.filePath("Vastor.ini");
        // The installed layout's bin folder marks an installed program; the temporary folder
        // stands for a portable copy.
        ctx.config.programDir = installed ? layout.bin : home.tmp.path() + "/";
        AppServices services{ctx, prompts, {}, {}, {}};
        FileAssociationDialog d(services);
        d.show();
        QPushButton* remove = button(d, "removeAssociationButton");
        QCOMPARE(remove->text(), QString("取消关联"));
        QCOMPARE(remove->parentWidget(), button(d, "okButton")->parentWidget());
        // txt has no packaged type, so its box is disabled only for the installed program.
        QCOMPARE(boxes(d)[4]->isEnabled(), !installed);  // txt: no packaged type
        QCOMPARE(checks(d), kRecommended);
        boxes(d)[6]->setChecked(true);  // png as well
        button(d, "okButton")->click();
        const QString id = installed ? "org.vastor.Vastor.desktop" : "vastor.desktop";
        // For example, the portable run must produce "image/png=vastor.desktop;gimp.desktop;".
        QVERIFY(home.read("config/mimeapps.list").contains("image/png=" + id + ";gimp.desktop;\n"));
        // The data folder is only created by the portable copy; the installed program writes
        // nothing but the defaults.
        QCOMPARE(QFile::exists(home.data), !installed);

        // Showing the dialog again resets the boxes to the recommended four, so png is checked
        // once more so that removal covers it too.
        d.show();
        boxes(d)[6]->setChecked(true);
        remove->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(checks(d), QList<bool>(9, false));
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(fileBytes(home.config + "/mimeapps.list"), others);
        for (const char* ours : {"applications/vastor.desktop", "mime/packages/vastor-grp.xml", "icons/hicolor/48x48/apps/vastor.png"})
            QVERIFY2(!QFile::exists(home.data + "/" + ours), ours);
        // The packaged desktop entry survives removal; only the user's own files are taken back.
        QVERIFY(QFile::exists(layout.entry));
    }
};

QTEST_MAIN(TstAssociationDialog)
#include "tst_fileassociationdialog.moc"

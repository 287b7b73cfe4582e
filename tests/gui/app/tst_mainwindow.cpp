// The main window as a user meets it: menus, quick labels, panels, tray, game folder.
#include "fakeeditors.h"
#include "core/config/gamecontext.h"
#include "core/model/inifile.h"
#include "gui/app/aboutbox.h"
#include "gui/app/editorwindows.h"
#include "gui/app/quicklabel.h"
#include "gui/app/shellconstants.h"
#include "gui/app/mainwindow.h"
#include "gui/common/widgetprompts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QtTest>

namespace {

// Collects the menu's entry texts in menu order and skips separators, so the expected lists need
// not say where the menu groups its entries.
QStringList entries(const QMenu* menu)
{
    QStringList list;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            list << a->text();
    return list;
}

// Finds a menu by its title among the menu bar's entries, taking the first match; gives nullptr
// when no menu has that title.
QMenu* topMenu(QMainWindow& w, const QString& title)
{
    for (QAction* a : w.menuBar()->actions())
        if (a->menu() && a->menu()->title() == title)
            return a->menu();
    return nullptr;
}

// Looks a child up by its object name, so a test can reach a widget without knowing where the
// window places it; gives nullptr when nothing has that name.
template <typename T>
T* named(QObject& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Gives the first quick label whose text matches exactly, or nullptr, since the labels are told
// apart only by their text.
QuickLabel* quickLabel(QWidget& window, const QString& text)
{
    for (QuickLabel* label : window.findChildren<QuickLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// Matches the entry text exactly, so the tray's "升级更新" and the help menu's "自动更新" must each be
// looked up by their own wording; gives nullptr when no entry has that text.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// A program folder with its ini, a context and the services for a main window.
struct Fixture {
    // The temporary folder serves as the program folder, holding the ini that the window reads and
    // writes.
    QTemporaryDir dir;
    // Scripted answers stand in for the user; a text queued with queueText answers the next text
    // prompt.
    ScriptedPrompts prompts;
    GameContext ctx;
    // The context and prompts are declared before the services, so both already exist when the
    // services are built from them.
    AppServices services{ctx, prompts, {}, {}, {}};
    // The fake editors append their entries here, for example "PicFileEditor|<path>" when a file
    // is routed to an editor.
    QStringList log;
    Fixture()
    {
        // Each folder ends in '/': for a folder /tmp/x the game path becomes /tmp/x/game/, and the
        // window caption shows that exact string.
        ctx.config.programDir = dir.path() + '/';
        ctx.config.iniPath = dir.filePath("Vastor.ini");
        ctx.config.run.gamepath = ctx.config.programDir + "game/";
        // The game path is also written to the ini, so the file on disk and the context in memory
        // start out agreeing.
        IniFile::writeKey(ctx.config.iniPath, "run", "gamepath", ctx.config.run.gamepath);
    }
    // Reads the ini from disk on each call, so a test sees what the window actually saved rather
    // than what it holds in memory.
    QString runKey(const QString& key) const { return IniFile(ctx.config.iniPath).readString("run", key); }
    // Creates an empty file in the program folder and returns its path, or an empty string when it
    // cannot be opened; callers check for the empty string before using it.
    QString emptyFile(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
    }
};

} // namespace

// QtTest runs each private slot as its own test; a slot named with "_data" supplies the rows for
// the slot of the same name without it.
class TstMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menuTreeAndCaptions()
    {
        Fixture f;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        // The caption is the program's base caption, then " - ", then the game path, trailing '/'
        // included.
        QCOMPARE(form.windowTitle(), shell::captionBase() + " - " + f.ctx.config.run.gamepath);
        QCOMPARE(form.minimumSize(), QSize(620, 434));

        QStringList titles;
        for (QAction* a : form.menuBar()->actions())
            titles << a->text();
        // The order of the menu bar is checked as well as its contents.
        QCOMPARE(titles, QStringList({"程序", "数据编辑", "贴图处理", "地图编辑", "其他MOD专用功能", "窗口", "帮助"}));
        // The window menu is left out here because its entries depend on which editors are open.
        const std::pair<const char*, QStringList> expected[] = {
            {"程序", {"设置游戏路径", "设置编辑器配置", "设置文件关联", "显示公告栏", "显示侧边栏", "退出"}},
            {"数据编辑", {"R文件编辑", "事件编辑", "战斗数据编辑", "复刻列表文件编辑", "剧本导入", "检查游戏数据"}},
            {"贴图处理", {"图片导入GRP", "Grp贴图查看", "PNG批量导入", "IMZ编辑"}},
            {"地图编辑", {"战斗地图编辑", "场景地图编辑", "主地图编辑"}},
            {"其他MOD专用功能", {"zu头像编辑", "前传Pic图片编辑"}},
            {"帮助", {"意见建议及bug提交", "自动更新", "关于..."}},
        };
        // Titles are given as UTF-8 literals and converted with fromUtf8, so the Chinese titles
        // compare equal to the menus' QString titles.
        for (const auto& [title, items] : expected)
            QCOMPARE(entries(topMenu(form, QString::fromUtf8(title))), items);
        // The tray menu uses its own wording for some entries: "升级更新" and "设置编辑器属性" rather than
        // the menu bar's "自动更新" and "设置编辑器配置".
        QCOMPARE(entries(named<QMenu>(form, "trayMenu")), QStringList({"升级更新", "意见建议及bug提交", "设置游戏路径", "设置编辑器属性",
                                                        "设置文件关联", "关于...", "退出"}));
        QCOMPARE(named<QSystemTrayIcon>(form, "trayIcon")->toolTip(), shell::captionBase());
        QStringList labels;
        for (const QuickLabel* label : form.findChildren<QuickLabel*>())
            labels << label->text();
        // Both lists are sorted so that the check does not depend on the order findChildren
        // returns the labels in.
        labels.sort();
        QStringList want = {"我要改存档", "我要改图片", "我要改场景", "我要改事件"};
        want.sort();
        QCOMPARE(labels, want);
    }

    void editorEntriesOpenTheirWindowsOnce()
    {
        Fixture f;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        for (const EditorKind& kind : editorKinds()) {
            QAction* a = entry(topMenu(form, kind.menu), kind.menuEntry);
            QVERIFY(a && a->isEnabled());
            // Triggering twice checks that the second trigger reuses the open window; the count of
            // sub-windows below proves that no duplicate was made.
            a->trigger();
            a->trigger();
            QVERIFY(form.editors().editor(kind.className));
        }
        // One sub-window per editor kind: each kind opened exactly one window, despite being
        // triggered twice.
        QCOMPARE(named<QMdiArea>(form, "mdiArea")->subWindowList().size(), int(editorKinds().size()));
        // The window list names every open editor.
        QMenu* windows = topMenu(form, "窗口");
        // Emitting aboutToShow fills the window list the way opening the menu would, without the
        // menu having to pop up.
        emit windows->aboutToShow();
        // The window menu has exactly one entry per open editor, and no entries of its own.
        QCOMPARE(windows->actions().size(), int(editorKinds().size()));
        QVERIFY(windows->actions().first()->text().contains(editorKinds().front().caption));
    }

    void entriesWithoutTheirWindowOrAddressAreDisabled()
    {
        Fixture f;
        // Only these two editors have windows in the registry, so every other editor entry and
        // quick label should come up disabled.
        const WindowRegistry registry = fakeEditorRegistry(&f.log, {"RecordEditor", "PictureGroupViewer"});
        MainWindow form(f.services, registry);
        QVERIFY(entry(topMenu(form, "数据编辑"), "R文件编辑")->isEnabled());
        QVERIFY(!entry(topMenu(form, "数据编辑"), "事件编辑")->isEnabled());
        QVERIFY(!entry(topMenu(form, "程序"), "设置文件关联")->isEnabled());
        QVERIFY(!entry(topMenu(form, "帮助"), "意见建议及bug提交")->isEnabled());  // no forum address
        // The fixture's ini has no update address at all.
        QVERIFY(!entry(topMenu(form, "帮助"), "自动更新")->isEnabled());
        QVERIFY(entry(topMenu(form, "帮助"), "关于...")->isEnabled());
        // The save label opens the record editor, which is registered here; the event label's
        // editor is not.
        QVERIFY(quickLabel(form, "我要改存档")->isEnabled());
        QVERIFY(!quickLabel(form, "我要改事件")->isEnabled());
    }

    void updateEntriesSayWhyTheyAreGreyed_data()
    {
        QTest::addColumn<QString>("server");
        // The tip column holds the exact tooltip that explains why the entries are greyed out.
        QTest::addColumn<QString>("tip");  // empty: the entries are enabled
        QTest::newRow("no serverurl") << "" << "Vastor.ini 的 [update] 中没有设置 serverurl，无法在线更新";
        // A file URL is rejected: only http and https addresses enable the update entries.
        QTest::newRow("not a web address") << "file:///etc/passwd"
                                           << "Vastor.ini 的 [update] 中的 serverurl 不是 http 或 https 网址，无法在线更新";
        QTest::newRow("web address") << "https://vastor.example.org/" << "";
    }

    void updateEntriesSayWhyTheyAreGreyed()
    {
        QFETCH(QString, server);
        QFETCH(QString, tip);
        Fixture f;
        // Writes the address even when it is empty, so the "no serverurl" row also covers a key
        // that is present but blank.
        IniFile::writeKey(f.ctx.config.iniPath, "update", "serverurl", server);
        QDialog updateDialog;
        WindowRegistry registry;
        // The update window is made available through the registry and through keptFormNamed, so
        // that the server address is the only thing that differs between rows.
        registry.keptForms["UpdateWindow"] = [](AppServices&, QWidget*) -> QDialog* { return nullptr; };
        f.services.keptFormNamed = [&](const QString& name) { return name == "UpdateWindow" ? &updateDialog : nullptr; };
        MainWindow form(f.services, registry);
        QMenu* help = topMenu(form, "帮助");
        // The help menu's entry and the tray's entry must agree on whether they are enabled and on
        // the tooltip they show.
        for (QAction* a : {entry(help, "自动更新"), entry(named<QMenu>(form, "trayMenu"), "升级更新")}) {
            QCOMPARE(a->isEnabled(), tip.isEmpty());
            if (!tip.isEmpty())
                QCOMPARE(a->toolTip(), tip);
        }
        if (tip.isEmpty())
            return;
        // The tooltip shows over the greyed entry of the open menu.
        help->popup(form.mapToGlobal(QPoint(0, 0)));
        // actionGeometry needs a laid-out, exposed menu; without this wait the centre point could
        // be wrong.
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QPoint at = help->actionGeometry(entry(help, "自动更新")).center();
        // A synthetic tooltip help event aimed at the centre of the entry plays the part of the
        // mouse hovering there.
        QHelpEvent hover(QEvent::ToolTip, at, help->mapToGlobal(at));
        QCoreApplication::sendEvent(help, &hover);
        // The tooltip appears through the event loop, so the check polls until the text arrives.
        QTRY_COMPARE(QToolTip::text(), tip);
        // Closes the popup so it does not outlive the test row.
        help->close();
    }

    void forumAddressEnablesOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("web") << "https://forum.example.org/vastor" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
    }

    void forumAddressEnablesOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, enabled);
        Fixture f;
        IniFile::writeKey(f.ctx.config.iniPath, "update", "forumurl", address);
        // An empty registry: the forum address alone decides whether the entries are enabled.
        const WindowRegistry registry;
        MainWindow form(f.services, registry);
        QCOMPARE(entry(topMenu(form, "帮助"), "意见建议及bug提交")->isEnabled(), enabled);
        // The tray entry follows the same rule as the help menu entry.
        QCOMPARE(entry(named<QMenu>(form, "trayMenu"), "意见建议及bug提交")->isEnabled(), enabled);
    }

    void aboutBoxContactLines_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("forum");
        QTest::newRow("both set") << "https://vastor.example.org/" << "https://forum.example.org/vastor";
        QTest::newRow("forum only") << "" << "http://forum.example.org/";
        QTest::newRow("none") << "" << "";
        // A file URL counts as no contact: its label must be absent, just as it is for an empty
        // address.
        QTest::newRow("local file is no contact") << "file:///etc/passwd" << "";
    }

    // Product, version and welcome always; a contact line with its link for
    // each configured web address; the caption and "OK" stay English.
    void aboutBoxContactLines()
    {
        QFETCH(QString, server);
        QFETCH(QString, forum);
        Fixture f;
        IniFile::writeKey(f.ctx.config.iniPath, "update", "serverurl", server);
        IniFile::writeKey(f.ctx.config.iniPath, "update", "forumurl", forum);
        AboutBox box(f.services);
        QCOMPARE(box.windowTitle(), QString("About"));
        QCOMPARE(box.findChild<QLabel*>("versionLabel")->text(), shell::captionBase());
        QCOMPARE(box.findChild<QLabel*>("welcomeLabel")->text(), QString("欢迎使用"));
        QCOMPARE(box.findChild<QPushButton*>("okButton")->text(), QString("OK"));
        const std::pair<const char*, QString> lines[] = {{"serverLink", server}, {"forumLink", forum}};
        for (const auto& [name, address] : lines) {
            auto* line = box.findChild<QLabel*>(name);
            // A line is expected only for an address that starts with "http", which covers both
            // http and https.
            const bool shown = address.startsWith("http");
            // A contact line that should not be shown is absent, not merely hidden.
            QCOMPARE(line != nullptr, shown);
            if (shown)
                QVERIFY2(line->text().contains("href=\"" + address + "\""), qPrintable(line->text()));
        }
        if (auto* forumLine = box.findChild<QLabel*>("forumLink"))
            QVERIFY(forumLine->text().startsWith("意见建议及bug提交："));
        // The program icon button follows the forum address alone; in every row here a non-empty
        // forum address is also a web address.
        QCOMPARE(box.findChild<QPushButton*>("programIconButton")->isEnabled(), !forum.isEmpty());
    }

    void pictureLabelFollowsGameVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("editor");
        // Version 1 takes the IMZ editor; both 0 and 2 take the picture group viewer, which shows
        // that any value other than 1 falls back to it.
        QTest::newRow("packs") << 1 << "ImzEditor";
        QTest::newRow("groups") << 0 << "PictureGroupViewer";
        QTest::newRow("other") << 2 << "PictureGroupViewer";
    }

    void pictureLabelFollowsGameVersion()
    {
        QFETCH(int, version);
        QFETCH(QString, editor);
        Fixture f;
        f.ctx.config.run.GameVersion = version;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        QuickLabel* label = quickLabel(form, "我要改图片");
        QTest::mouseClick(label, Qt::LeftButton);
        // Exactly one window opens, so the label did not also open the editor of the other
        // version.
        QCOMPARE(named<QMdiArea>(form, "mdiArea")->subWindowList().size(), 1);
        QVERIFY(form.editors().editor(editor));
    }

    void quickLabelTurnsPurpleUnderTheMouse()
    {
        Fixture f;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        QuickLabel* label = quickLabel(form, "我要改存档");
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        // The enter event carries its position three times, as local, window and screen points;
        // the test only needs the event itself.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(label, &enter);
        // Under the mouse the text turns purple, RGB 128,0,128, and on leave it returns to black.
        QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(128, 0, 128));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(label, &leave);
        QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        // The hover styling does not stop the click from opening the record editor.
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(form.editors().editor("RecordEditor"));
    }

    void panelTogglesWriteTheirSettings()
    {
        Fixture f;
        const WindowRegistry registry;
        MainWindow form(f.services, registry);
        // The window is sized and shown first, because isVisible stays false for the panels of a
        // window that was never shown.
        form.resize(1000, 700);
        form.show();
        QVERIFY(named<QWidget>(form, "bulletinPanel")->isVisible());
        QAction* toggle = entry(topMenu(form, "程序"), "显示公告栏");
        QVERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(!named<QWidget>(form, "bulletinPanel")->isVisible());
        QVERIFY(!toggle->isChecked());
        // Each toggle writes the ini at once: "0" when the panel is hidden and "1" when it is
        // shown.
        QCOMPARE(f.runKey("topcolumn"), QString("0"));
        toggle->trigger();
        QVERIFY(named<QWidget>(form, "bulletinPanel")->isVisible());
        QCOMPARE(f.runKey("topcolumn"), QString("1"));

        QAction* side = entry(topMenu(form, "程序"), "显示侧边栏");
        side->trigger();
        QVERIFY(!named<QWidget>(form, "sidePanel")->isVisible());
        QCOMPARE(f.runKey("leftcolumn"), QString("0"));
        // Besides the ini, the config held in memory is updated, so later code reading the context
        // sees the change.
        QCOMPARE(f.ctx.config.run.leftcolumn, 0);
    }

    void panelsStartAsConfiguredAndFollowTheResizeRule()
    {
        Fixture f;
        // Set before the window is built, so the bulletin starts hidden and its menu entry
        // unchecked.
        f.ctx.config.run.topcolumn = 0;
        const WindowRegistry registry;
        MainWindow form(f.services, registry);
        form.resize(1000, 700);
        form.show();
        QVERIFY(!named<QWidget>(form, "bulletinPanel")->isVisible());
        QVERIFY(!entry(topMenu(form, "程序"), "显示公告栏")->isChecked());
        QVERIFY(named<QWidget>(form, "sidePanel")->isVisible());
        // The side panel is a fixed 250 wide, and the bulletin text takes the rest: 1000 − 250 =
        // 750.
        QCOMPARE(named<QWidget>(form, "sidePanel")->width(), 250);
        QCOMPARE(named<QLabel>(form, "bulletinText")->width(), 750);
        form.resize(620, 434);
        // At the minimum size the same rule gives 620 − 250 = 370.
        QCOMPARE(named<QLabel>(form, "bulletinText")->width(), 370);
    }

    void setpathWritesTheFolderAndCaption()
    {
        Fixture f;
        const WindowRegistry registry;
        MainWindow form(f.services, registry);
        QTemporaryDir other;
        // Queues the folder as the answer to the next text prompt, the one setPath is expected to
        // raise.
        f.prompts.queueText(other.path());
        form.setPath();
        // The chosen folder is stored with a '/' appended, as in the fixture's game path.
        const QString chosen = other.path() + '/';
        QCOMPARE(f.prompts.captions.last(), QString("设置游戏路径"));
        QCOMPARE(f.ctx.config.run.gamepath, chosen);
        QCOMPARE(form.windowTitle(), shell::captionBase() + " - " + chosen);
        QCOMPARE(f.runKey("gamepath"), chosen);

        // A cancelled dialog changes nothing.
        form.setPath();
        // With no answer queued the prompt counts as cancelled, and the game path keeps its
        // previous value.
        QCOMPARE(f.ctx.config.run.gamepath, chosen);
        // The tray entry stays usable after a cancelled prompt.
        QVERIFY(entry(named<QMenu>(form, "trayMenu"), "设置游戏路径")->isEnabled());
    }

    void handedPathBringsTheWindowBack()
    {
        Fixture f;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        form.show();
        // The window is shown and then minimized, so the handover has to restore it.
        form.showMinimized();
        const QString path = f.emptyFile("zu.pic");
        QVERIFY(!path.isEmpty());
        // A ".pic" path is routed to the picture file editor; the log entry combines the editor's
        // class and the path.
        form.handOverPath(path);
        QVERIFY(!form.isMinimized());
        QCOMPARE(f.log, QStringList({"PicFileEditor|" + path}));
    }

    void handOversWaitForTheModalDialog_data()
    {
        QTest::addColumn<bool>("messageBox");  // else a plain modal dialog
        QTest::newRow("modal dialog") << false;
        QTest::newRow("message box") << true;
    }

    // An editor's modal dialog may work on data that a routed file replaces:
    // the file is routed only after the dialog's loop has returned. (Qt itself
    // refuses drops on a window that a modal dialog blocks.)
    void handOversWaitForTheModalDialog()
    {
        QFETCH(bool, messageBox);
        Fixture f;
        const WindowRegistry registry = fakeEditorRegistry(&f.log);
        MainWindow form(f.services, registry);
        form.show();
        const QString path = f.emptyFile("zu.pic");
        QVERIFY(!path.isEmpty());

        WidgetPrompts prompts(&form);
        QDialog dialog(&form);
        dialog.setModal(true);
        int routedWhileOpen = -1;
        // The modal opens only once the event loop below runs; "modal closed" is logged only after
        // its exec or message call has returned.
        QTimer::singleShot(0, &form, [&] {
            if (messageBox)
                prompts.message(QStringLiteral("保存成功！"), QString());
            else
                dialog.exec();
            f.log << "modal closed";
        });
        // After 100 ms a modal must be open, and the path is handed over while it still is.
        QTimer::singleShot(100, &form, [&] {
            QVERIFY(QApplication::activeModalWidget());
            form.handOverPath(path);
            // 150 ms later the log is sampled, so an empty log proves that nothing was routed
            // while the dialog stayed open; then whichever modal is open, the message box included
            // as a QDialog, is closed.
            QTimer::singleShot(150, &form, [&] {
                routedWhileOpen = int(f.log.size());
                qobject_cast<QDialog*>(QApplication::activeModalWidget())->done(0);
            });
        });
        // The program routes from its main loop, one level below every dialog's
        // loop: wait in such a loop too, or the dialog's own loop counts as the
        // main one between its hide and the return of exec().
        QEventLoop mainLoop;
        QTimer poll;
        // Quits as soon as both "modal closed" and the routed path are in the log.
        connect(&poll, &QTimer::timeout, &mainLoop, [&] {
            if (f.log.size() >= 2)
                mainLoop.quit();
        });
        poll.start(10);
        // After ten seconds the loop quits anyway, so a missing routing fails the comparison below
        // rather than hanging the test.
        QTimer::singleShot(10000, &mainLoop, &QEventLoop::quit);
        mainLoop.exec();
        QCOMPARE(f.log, QStringList({"modal closed", "PicFileEditor|" + path}));
        // Nothing was routed while the dialog was open.
        QCOMPARE(routedWhileOpen, 0);
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"

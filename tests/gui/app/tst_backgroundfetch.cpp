// The main window's background work against a local server: the bulletin
// label, the side page, the start-up update check as [run] checkupdate says,
// and "刷新".
#include "core/model/inifile.h"
#include "core/config/gamecontext.h"
#include "core/model/sharedhelpers.h"
#include "gui/app/mainwindow.h"
#include "gui/update/sidepagebrowser.h"
#include "support/testhttpserver.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// "公告：新版" in GBK, cut at a zero byte.
const QByteArray kNews = QByteArray::fromHex("b9abb8e6a3bad0c2b0e6") + QByteArray(1, '\0') + "hidden";

// The members are built in the order they are declared, so ctx and prompts already exist when
// services is initialised from them.
struct Fixture {
    QTemporaryDir dir;
    TestHttpServer server;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts, {}, {}, {}};
    WindowRegistry registry;
    QStringList updateDialogs;
    // The checkupdate setting goes into the run settings before any MainWindow exists, so the
    // start-up check sees the value each test row chose.
    explicit Fixture(int checkupdate)
    {
        ctx.config.programDir = dir.path() + '/';
        ctx.config.iniPath = dir.filePath("Vastor.ini");
        ctx.config.run.checkupdate = checkupdate;
        // The server address lives in the ini file, not in ctx. Writing it to the ini path set
        // just above is what points the window at the local server. withoutAServerNothingIsFetched
        // later overwrites this same key with "".
        IniFile::writeKey(ctx.config.iniPath, "update", "serverurl", server.base().toString());
        server.serve("/vastor/news.txt", kNews);
        server.serve("/vastor/vastorpage.html",
                     "<html><head><meta charset=\"utf-8\"></head><body><p>侧边栏页面</p>"
                     "<img src=\"file:///etc/hostname\"></body></html>");
        // Each dialog the window asks for by name is recorded and none is returned, so the update
        // window is never built. A test can still see that it was requested through updateDialogs.
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            updateDialogs << name;
            return nullptr;
        };
    }
};

// Every entry of the main window's menu bar, submenus included.
QStringList menuEntries(const QList<QAction*>& actions)
{
    QStringList texts;
    // The walk is depth first: each entry's text comes before the texts of its own submenu.
    for (const QAction* a : actions) {
        texts << a->text();
        if (a->menu())
            texts << menuEntries(a->menu()->actions());
    }
    return texts;
}

// Both lookups go by object name and return null when no child has that name.
QLabel* bulletin(QWidget& w) { return w.findChild<QLabel*>("bulletinText"); }
SidePageBrowser* sidePage(QWidget& w) { return w.findChild<SidePageBrowser*>("sidePage"); }

} // namespace

class TstBackgroundFetch : public QObject {
    Q_OBJECT

private slots:
    void bulletinAndSidePageArrive()
    {
        Fixture f(0);
        MainWindow form(f.services, f.registry);
        QVERIFY(bulletin(form)->text().isEmpty());
        // The bulletin is still empty just after construction, which shows the constructor fetches
        // nothing. The fetch starts only with newThread().
        form.newThread();
        // QTRY_COMPARE runs the event loop until the fetch lands. The text ends at the zero byte
        // in kNews, so "hidden" never shows.
        QTRY_COMPARE(bulletin(form)->text(), QString("公告：新版"));
        QTRY_VERIFY(sidePage(form)->toPlainText().contains("侧边栏页面"));
        QCOMPARE(sidePage(form)->pageAddress(), QUrl(f.server.base().toString() + "vastor/vastorpage.html"));
        // The page's picture from a local file is not read.
        QVERIFY(!sidePage(form)->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
        // With checkupdate 0 the version file is never requested.
        QVERIFY(!f.server.requests.contains("/vastor/upversion.txt"));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void refreshFetchesAgain()
    {
        Fixture f(0);
        MainWindow form(f.services, f.registry);
        form.newThread();
        QTRY_COMPARE(bulletin(form)->text(), QString("公告：新版"));
        // New content is served on the same paths after the first fetch. Seeing it proves that the
        // refresh makes fresh requests.
        f.server.serve("/vastor/news.txt", "second news");
        f.server.serve("/vastor/vastorpage.html", "<p>second page</p>");
        QPushButton* refresh = nullptr;
        // The refresh button is found by its text among the side panel's buttons. If several
        // match, the last one wins.
        for (QPushButton* b : form.findChild<QWidget*>("sidePanel")->findChildren<QPushButton*>())
            if (b->text() == "刷新")
                refresh = b;
        QVERIFY(refresh);
        refresh->click();
        QTRY_COMPARE(bulletin(form)->text(), QString("second news"));
        QTRY_VERIFY(sidePage(form)->toPlainText().contains("second page"));
    }

    void startUpCheckFollowsTheSetting_data()
    {
        QTest::addColumn<int>("checkupdate");
        QTest::addColumn<QByteArray>("version");  // empty: not served
        QTest::addColumn<QStringList>("shown");
        const QString failed = "自动检测更新失败！如不需自动检测，请在“设置编辑器配置”处取消。";
        const QString newer = "主程序有新版本！现在要更新吗？";
        const QByteArray other = "00000000000000000000000000000000";
        // A setting of 1 reports an unreachable server and a setting of 2 stays silent. Both ask
        // when a newer program is found. A version equal to the running program's digest asks
        // nothing.
        QTest::newRow("1, unreachable") << 1 << QByteArray() << QStringList{failed};
        QTest::newRow("2, unreachable") << 2 << QByteArray() << QStringList{};
        QTest::newRow("1, same program") << 1 << exeMd5Hex().toLatin1() << QStringList{};
        QTest::newRow("1, newer program") << 1 << other << QStringList{newer};
        QTest::newRow("2, newer program") << 2 << other << QStringList{newer};
    }

    void startUpCheckFollowsTheSetting()
    {
        QFETCH(int, checkupdate);
        QFETCH(QByteArray, version);
        QFETCH(QStringList, shown);
        Fixture f(checkupdate);
        if (!version.isEmpty())
            f.server.serve("/vastor/upversion.txt", version);
        // One Ok answer is queued for whatever prompt appears. Rows that expect no prompt leave it
        // unused.
        f.prompts.queueAnswer(Prompts::Answer::Ok);
        MainWindow form(f.services, f.registry);
        form.newThread();
        // The test waits for the request first, so an empty prompt list cannot pass just because
        // the check has not run yet.
        QTRY_VERIFY(f.server.requests.contains("/vastor/upversion.txt"));
        QTRY_COMPARE(f.prompts.shown, shown);
        // The short wait followed by a second comparison shows that no further prompt comes after
        // the first.
        QTest::qWait(100);
        QCOMPARE(f.prompts.shown, shown);
        // The update window is requested only when the prompt shown is the newer-program question,
        // which the queued Ok accepts.
        QCOMPARE(f.updateDialogs.contains("UpdateWindow"), !shown.isEmpty() && shown.first().startsWith("主程序"));
        // A message that points at a menu entry names one the user can find.
        for (const QString& text : shown) {
            // Text between the curly quotes is taken as a menu entry's name. It must appear
            // somewhere in the menu bar, submenus included.
            const qsizetype open = text.indexOf("“"), close = text.indexOf("”");
            if (open >= 0 && close > open)
                QVERIFY2(menuEntries(form.menuBar()->actions()).contains(text.mid(open + 1, close - open - 1)), qPrintable(text));
        }
    }

    void withoutAServerNothingIsFetched()
    {
        Fixture f(1);
        // The server address is emptied after the fixture wrote it; the window constructed next
        // reads the empty value.
        IniFile::writeKey(f.ctx.config.iniPath, "update", "serverurl", "");
        MainWindow form(f.services, f.registry);
        // The side page's text before newThread() is the local page, and it must be unchanged
        // afterwards.
        const QString localPage = sidePage(form)->toPlainText();
        form.newThread();
        // There is no event to wait for here, so a fixed pause gives any fetch time to happen
        // before the request log is checked.
        QTest::qWait(300);
        QVERIFY(f.server.requests.isEmpty());
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(sidePage(form)->toPlainText(), localPage);
    }
};

QTEST_MAIN(TstBackgroundFetch)
#include "tst_backgroundfetch.moc"

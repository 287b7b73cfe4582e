// Start-up as one sequence: title, configuration, the 84 kept forms behind the
// banner, failures of single forms, the first-run folder prompt, the same-folder question.
#include "fakeeditors.h"
#include "core/model/inifile.h"
#include "gui/app/instancechannel.h"
#include "gui/app/loadingbanner.h"
#include "gui/app/loadingdisplay.h"
#include "gui/app/settingsdialog.h"
#include "gui/app/startupsequence.h"
#include "gui/app/mainwindow.h"
#include "support/testgame.h"

#include <QDialog>
#include <QLabel>
#include <QtTest>

namespace {

struct RecordingDisplay : LoadingDisplay {
    std::vector<std::pair<int, int>> steps;
    void showProgress(int counter, int percent) override { steps.emplace_back(counter, percent); }
};

// The banner's labels counted from 1: the back one, the middle one (the shadow), the top one.
QLabel* label(QWidget& banner, int n)
{
    const char* const names[3] = {"backLabel", "shadowLabel", "topLabel"};
    return banner.findChild<QLabel*>(QString::fromLatin1(names[n - 1]));
}

const char* const kFailed = "创建第7个窗体失败了，可能是ini文件没有配置正确！";

} // namespace

class TstStartup : public QObject {
    Q_OBJECT

private slots:
    void bannerReaches100ExactlyAtTheLastForm()
    {
        ScriptedPrompts prompts;
        GameContext ctx;
        QStringList log;
        StartupSequence startup(ctx, prompts, fakeEditorRegistry(&log));
        RecordingDisplay display;
        startup.setLoadingDisplay(&display);
        startup.createAllKeptForms();
        QCOMPARE(int(display.steps.size()), 84);
        for (int i = 0; i < 84; ++i) {
            QCOMPARE(display.steps[size_t(i)].first, i + 1);
            QCOMPARE(display.steps[size_t(i)].second == 100, i == 83);
        }
        QCOMPARE(display.steps[82].second, 99);
        QCOMPARE(display.steps[0].second, 1);
        QCOMPARE(startup.keptFormCounter(), 84);
        QVERIFY(prompts.shown.isEmpty());
    }

    void everyKeptFormExistsWithItsCaption()
    {
        ScriptedPrompts prompts;
        GameContext ctx;
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.createAllKeptForms();
        QVERIFY(startup.mainForm());
        QVERIFY(qobject_cast<SettingsDialog*>(startup.keptForm("SettingsDialog")));
        QCOMPARE(startup.keptForm("SettingsDialog")->windowTitle(), QString("设置编辑器配置"));
        QCOMPARE(startup.keptForm("AboutBox")->windowTitle(), QString("About"));
        // Classes no library has registered yet still get their dialog, as stand-ins.
        QVERIFY(startup.keptForms().isStandIn("UpdateWindow"));
        QCOMPARE(startup.keptForm("UpdateWindow")->windowTitle(), QString("下载更新"));
        QCOMPARE(startup.keptForm("OffsetDialog")->windowTitle(), QString("修改偏移"));
        for (int n = 14; n <= 85; ++n)
            QVERIFY(startup.keptForm(QString("TForm%1").arg(n)));
        QCOMPARE(startup.keptForm("PixelEditor")->parentWidget(), startup.mainForm());
        QCOMPARE(startup.services().keptFormNamed("RecordPicker"), startup.keptForm("RecordPicker"));
    }

    void aFailingFormIsReportedAndStartupGoesOn_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("throws") << true;
        QTest::newRow("gives nothing") << false;
    }

    void aFailingFormIsReportedAndStartupGoesOn()
    {
        QFETCH(bool, throws);
        ScriptedPrompts prompts;
        GameContext ctx;
        WindowRegistry registry;
        // TForm14 is the seventh kept form.
        registry.keptForms["TForm14"] = [throws](AppServices&, QWidget*) -> QDialog* {
            if (throws)
                throw std::runtime_error("bad layout");
            return nullptr;
        };
        StartupSequence startup(ctx, prompts, std::move(registry));
        RecordingDisplay display;
        startup.setLoadingDisplay(&display);
        startup.createAllKeptForms();
        QCOMPARE(prompts.shown, QStringList({kFailed}));
        QCOMPARE(prompts.captions, QStringList({"错误！"}));
        QVERIFY(!startup.keptForm("TForm14"));
        QVERIFY(startup.keptForm("TForm15"));
        QCOMPARE(display.steps.back(), std::make_pair(84, 100));
    }

    void titleWhileOpeningThenFormal()
    {
        TestGame game;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = game.iniPath();
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.beginTitle();
        QCOMPARE(QCoreApplication::applicationName(), QString("Vastor Formal Opening"));
        startup.loadConfig();
        QCOMPARE(QCoreApplication::applicationName(), QString("Vastor Formal"));
        QCOMPARE(ctx.config.run.gamepath, game.dir());
        QVERIFY(!ctx.config.files.saveSlots.empty());
    }

    void firstRunPrompt_data()
    {
        QTest::addColumn<QString>("gamepath");  // "<absent>" leaves the key out
        QTest::addColumn<int>("firstrun");
        QTest::addColumn<bool>("asked");
        QTest::newRow("empty path, first run") << "" << 1 << true;
        QTest::newRow("empty path, not first run") << "" << 0 << false;
        QTest::newRow("path set") << "/games/heroes/" << 1 << false;
        QTest::newRow("key absent") << "<absent>" << 1 << false;
    }

    void firstRunPrompt()
    {
        QFETCH(QString, gamepath);
        QFETCH(int, firstrun);
        QFETCH(bool, asked);
        QTemporaryDir dir;
        const QString ini = dir.filePath("Vastor.ini");
        if (gamepath != "<absent>")
            IniFile::writeKey(ini, "run", "gamepath", gamepath);
        IniFile::writeKey(ini, "run", "firstrun", QString::number(firstrun));
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = ini;
        ctx.config.programDir = dir.path() + '/';
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.loadConfig();
        startup.createAllKeptForms();
        prompts.shown.clear();
        prompts.captions.clear();
        prompts.queueText(dir.path());
        startup.askGameFolderOnFirstRun();
        QCOMPARE(prompts.captions.contains("设置游戏路径"), asked);
        if (asked) {
            QCOMPARE(ctx.config.run.gamepath, dir.path() + '/');
            QCOMPARE(IniFile(ini).readString("run", "firstrun"), QString("0"));
            QCOMPARE(ctx.config.run.firstrun, 0);
            // Only once: a second call has nothing left to ask.
            prompts.captions.clear();
            startup.askGameFolderOnFirstRun();
            QVERIFY(prompts.captions.isEmpty());
        } else {
            QCOMPARE(IniFile(ini).readString("run", "firstrun"), QString::number(firstrun));
        }
    }

    void secondCopyOfTheSameFolderIsAsked_data()
    {
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<QString>("otherFolder");
        QTest::newRow("cancel ends it") << false << "";
        QTest::newRow("ok runs a second copy") << true << "";
        QTest::newRow("other folder is not asked") << false << "/opt/other/";
    }

    void secondCopyOfTheSameFolderIsAsked()
    {
        QFETCH(bool, answerOk);
        QFETCH(QString, otherFolder);
        QTemporaryDir sockets;
        InstanceChannel first(sockets.path(), "/opt/vastor/");
        QVERIFY(first.usable());
        QVERIFY(first.claimFolder());
        QVERIFY(first.listen());

        InstanceChannel second(sockets.path(), otherFolder.isEmpty() ? "/opt/vastor/" : otherFolder);
        ScriptedPrompts prompts;
        prompts.queueAnswer(answerOk ? Prompts::Answer::Ok : Prompts::Answer::Cancel);
        GameContext ctx;
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.setInstanceChannel(&second);
        const bool runs = startup.claimInstance(QString());
        const bool asked = otherFolder.isEmpty();
        QCOMPARE(prompts.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(prompts.shown.first(), QString("检测到已经运行了同一路径下的Vastor编辑器程序，是否要运行多个？"));
            QCOMPARE(prompts.captions.first(), QString("Vastor提示"));
        }
        QCOMPARE(runs, !asked || answerOk);
        // A copy that goes on can still be reached for pictures.
        if (runs)
            QVERIFY(!second.serverName().isEmpty());
    }

    // The folder stays taken while any of its copies runs: after the first
    // copy ends, a copy started later still finds the one that said OK.
    void folderStaysTakenWhileAnyCopyRuns()
    {
        QTemporaryDir sockets;
        bool asked = false;
        auto start = [&](Prompts::Answer answer) -> std::unique_ptr<InstanceChannel> {
            auto channel = std::make_unique<InstanceChannel>(sockets.path(), "/opt/vastor/");
            ScriptedPrompts prompts;
            prompts.queueAnswer(answer);
            GameContext ctx;
            StartupSequence startup(ctx, prompts, WindowRegistry());
            startup.setInstanceChannel(channel.get());
            const bool runs = startup.claimInstance(QString());
            asked = !prompts.shown.isEmpty();
            return runs ? std::move(channel) : nullptr;
        };
        auto first = start(Prompts::Answer::Cancel);
        QVERIFY(first && !asked);
        auto second = start(Prompts::Answer::Ok);
        QVERIFY(second && asked);
        first.reset();
        QVERIFY(!start(Prompts::Answer::Cancel));
        QVERIFY(asked);
        second.reset();
        // The last copy gone, the folder is free again and its name with it.
        auto fourth = start(Prompts::Answer::Cancel);
        QVERIFY(fourth && !asked);
        QVERIFY(fourth->serverName().endsWith("/" + InstanceChannel::folderName("/opt/vastor/")));
    }

    void folderNameFollowsTheMutexRule()
    {
        QCOMPARE(InstanceChannel::folderName("C:\\Games\\Ed\\"), QString("VastorC-Games-Ed-"));
        QCOMPARE(InstanceChannel::folderName("/opt/vastor/"), QString("Vastor-opt-vastor-"));
    }

    void bannerOverlaysGrowWithThePercent()
    {
        LoadingBanner banner(QSize(480, 300));
        QCOMPARE(banner.size(), QSize(587, 50));
        QCOMPARE(label(banner, 1)->text(), QString("Vastor加载中..."));
        banner.beginProgress();
        banner.setPercent(50);
        QCOMPARE(label(banner, 3)->text(), QString("Vastor已载入50% "));
        QCOMPARE(label(banner, 3)->width(), qRound(label(banner, 1)->width() * 0.5));
        QCOMPARE(label(banner, 3)->palette().color(QPalette::WindowText), QColor(229, 16, 240));
        QCOMPARE(label(banner, 2)->palette().color(QPalette::WindowText), QColor(149, 16, 128));
        banner.setPercent(100);
        QCOMPARE(label(banner, 3)->width(), label(banner, 1)->width());
    }
};

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"

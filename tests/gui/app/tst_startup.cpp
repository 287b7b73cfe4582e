// Start-up as one sequence: title, configuration, the 84 kept forms behind the
// banner, failures of single forms, the first-run step, the same-folder question.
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

    // The first-run step: when it is asked, and what each answer leaves in the
    // program's ini and in the context every window is then made from.
    void firstRunStep_data()
    {
        QTest::addColumn<QString>("gamepath");  // "<absent>" leaves the key out, "<no ini>" writes no ini
        QTest::addColumn<int>("firstrun");
        QTest::addColumn<QString>("answer");    // the button chosen; "" when nothing may be asked
        QTest::newRow("empty path, first run, game folder") << "" << 1 << "选择游戏文件夹";
        QTest::newRow("empty path, first run, later") << "" << 1 << "以后再说";
        QTest::newRow("empty path, first run, demo") << "" << 1 << "创建示例游戏";
        QTest::newRow("empty path, not first run") << "" << 0 << "";
        QTest::newRow("path set") << "/games/heroes/" << 1 << "";
        QTest::newRow("key absent") << "<absent>" << 1 << "";
        QTest::newRow("no ini, game folder with its own ini") << "<no ini>" << 1 << "选择游戏文件夹";
        QTest::newRow("no ini, later") << "<no ini>" << 1 << "以后再说";
        QTest::newRow("no ini, demo") << "<no ini>" << 1 << "创建示例游戏";
    }

    void firstRunStep()
    {
        QFETCH(QString, gamepath);
        QFETCH(int, firstrun);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        const QString ini = dir.filePath("program/Vastor.ini");
        QVERIFY(QDir().mkpath(dir.filePath("program")));
        const bool iniMissing = gamepath == "<no ini>";
        if (!iniMissing) {
            if (gamepath != "<absent>")
                IniFile::writeKey(ini, "run", "gamepath", gamepath);
            IniFile::writeKey(ini, "run", "firstrun", QString::number(firstrun));
        }
        // A game folder that brings its layout, and one holding a stray file
        // the demo must not be written over.
        TestGame game;
        const QString demo = dir.filePath("demo");
        QVERIFY(QDir().mkpath(dir.filePath("busy")));
        QFile stray(dir.filePath("busy/notes.txt"));
        QVERIFY(stray.open(QIODevice::WriteOnly) && stray.write("mine") == 4);
        stray.close();

        ScriptedPrompts prompts;
        if (!answer.isEmpty())
            prompts.queueText(answer);
        if (answer == "选择游戏文件夹")
            prompts.queueText(iniMissing ? game.dir() : dir.path());
        if (answer == "创建示例游戏") {
            prompts.queueText(dir.filePath("busy"));
            prompts.queueText(demo);
        }
        GameContext ctx;
        ctx.config.iniPath = ini;
        ctx.config.programDir = dir.filePath("program/");
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.loadConfig();

        QCOMPARE(prompts.choiceButtons.isEmpty(), answer.isEmpty());
        if (iniMissing)  // a first start is no failure
            QVERIFY2(!prompts.shown.contains("读取ini文件失败"), qPrintable(prompts.shown.join('|')));
        if (answer.isEmpty()) {
            QCOMPARE(IniFile(ini).readString("run", "firstrun"), QString::number(firstrun));
            return;
        }
        QCOMPARE(prompts.choiceButtons, QStringList({"选择游戏文件夹", "创建示例游戏", "以后再说"}));
        if (answer == "以后再说") {
            // Asked once when the ini had it so; with no ini nothing is written, so the next start asks again.
            QCOMPARE(QFileInfo::exists(ini), !iniMissing);
            if (!iniMissing)
                QCOMPARE(IniFile(ini).readString("run", "firstrun"), QString("0"));
            return;
        }
        QCOMPARE(IniFile(ini).readString("run", "firstrun"), QString("0"));
        QCOMPARE(ctx.config.run.firstrun, 0);
        if (answer == "选择游戏文件夹") {
            QVERIFY(prompts.captions.contains("设置游戏路径"));
            const QString chosen = (iniMissing ? game.dir() : dir.path() + '/');
            QCOMPARE(ctx.config.run.gamepath, chosen);
            QCOMPARE(IniFile(ini).readString("run", "gamepath"), chosen);
            if (iniMissing)  // the folder's own layout came with it
                QVERIFY(!ctx.config.files.saveSlots.empty());
            return;
        }
        // The demo: not in the busy folder, whose file is untouched; then opened.
        QVERIFY(prompts.shown.contains("所选文件夹不是空的，请选择一个空文件夹。"));
        QCOMPARE(QDir(dir.filePath("busy")).entryList(QDir::Files), QStringList({"notes.txt"}));
        QVERIFY(QFileInfo(demo + "/Vastor.ini").isFile());
        QCOMPARE(ctx.config.run.gamepath, demo + '/');
        QVERIFY(!ctx.config.files.saveSlots.empty());
        QVERIFY(prompts.shown.last().startsWith("示例游戏已创建在："));
        // A program without an ini keeps the demo's; one with an ini keeps its
        // own layout and this session works on the demo's ini.
        QCOMPARE(ctx.config.iniPath, iniMissing ? ini : demo + "/Vastor.ini");
        if (!iniMissing)
            QCOMPARE(IniFile(ini).readString("run", "gamepath"), QString());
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

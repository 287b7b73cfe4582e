// SettingsDialog: the items shown for the current settings and the settings written back.
#include "core/model/inifile.h"
#include "core/config/gamecontext.h"
#include "gui/app/settingsdialog.h"
#include "support/savefaults.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QGroupBox>
#include <QtTest>

namespace {

// A program folder whose ini already holds a few [run] keys.
struct IniFolder {
    // dir is declared before ini, so the temporary folder exists when ini takes its path from it.
    QTemporaryDir dir;
    QString ini = dir.filePath("Vastor.ini");
    IniFolder()
    {
        // Three seeded keys outside the four settings. The other tests use them to check that
        // these keys survive a save and that a cancel leaves the bytes alone.
        IniFile::writeKey(ini, "run", "gamepath", "/games/heroes/");
        IniFile::writeKey(ini, "run", "datacode", "1");
        IniFile::writeKey(ini, "file", "palette", "mmap.col");
    }
};

// The items of the dialog's radio group `g` (0 to 3: data encoding, dialogue
// encoding, dialogue inversion, update check).
QButtonGroup* group(QDialog& dialog, int g)
{
    // g must be 0 to 3. The group box is found by object name and the button group as its first
    // QButtonGroup child; nullptr if the box is missing.
    const char* const names[] = {"dataEncodingGroup", "talkEncodingGroup", "talkInversionGroup", "updateCheckGroup"};
    auto* box = dialog.findChild<QGroupBox*>(QString::fromLatin1(names[g]));
    return box ? box->findChild<QButtonGroup*>() : nullptr;
}

} // namespace

class TstSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    void groupsAndItems()
    {
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        SettingsDialog dialog(services);
        QCOMPARE(dialog.windowTitle(), QString("设置编辑器配置"));
        QStringList captions;
        // Titles are compared in findChildren order, which has to match the order listed.
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            captions << box->title();
        QCOMPARE(captions, QStringList({"游戏数据编码", "对话数据编码", "对话数据是否取反",
                                        "是否自动检查更新(程序每次启动时检查)"}));
        QStringList updateItems;
        for (QAbstractButton* b : group(dialog, 3)->buttons())
            updateItems << b->text();
        QCOMPARE(updateItems, QStringList({"检测", "检测，但检测失败时不提示", "不检测"}));
        QCOMPARE(group(dialog, 0)->buttons().first()->text(), QString("GBK(前传)"));
        QCOMPARE(group(dialog, 2)->buttons().last()->text(), QString("否"));
    }

    void settingsShowAsItems_data()
    {
        QTest::addColumn<int>("datacode");
        QTest::addColumn<int>("talkcode");
        QTest::addColumn<int>("talkinvert");
        QTest::addColumn<int>("checkupdate");
        // Expected checked ids per group, in the order data, dialogue, inversion, update.
        // checkupdate 1, 2, 0 show as ids 0, 1, 2. Values out of range fall back, e.g. checkupdate
        // 9 shows id 2 and datacode 7 shows id 0.
        QTest::addColumn<QList<int>>("items");
        QTest::newRow("big5, inverted, check") << 1 << 1 << 0 << 1 << QList<int>{1, 1, 0, 0};
        QTest::newRow("unicode, plain, silent") << 2 << 0 << 1 << 2 << QList<int>{2, 0, 1, 1};
        QTest::newRow("no check") << 0 << 2 << 0 << 0 << QList<int>{0, 2, 0, 2};
        QTest::newRow("unknown values") << 7 << -1 << 5 << 9 << QList<int>{0, 0, 0, 2};
    }

    void settingsShowAsItems()
    {
        QFETCH(int, datacode);
        QFETCH(int, talkcode);
        QFETCH(int, talkinvert);
        QFETCH(int, checkupdate);
        QFETCH(QList<int>, items);
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.run.datacode = datacode;
        ctx.config.run.talkcode = talkcode;
        ctx.config.run.talkinvert = talkinvert;
        ctx.config.run.checkupdate = checkupdate;
        AppServices services{ctx, prompts, {}, {}, {}};
        SettingsDialog dialog(services);
        // The groups are read only after fillFromSettings, so a dialog built without it is not
        // checked here.
        dialog.fillFromSettings();
        for (int g = 0; g < 4; ++g)
            QCOMPARE(group(dialog, g)->checkedId(), items[g]);
    }

    void itemsWrittenAsSettings_data()
    {
        QTest::addColumn<QList<int>>("items");
        // Keys are in a different order from the items. For {0,0,1,0}: data item 0 gives datacode
        // "0", dialogue item 0 gives talkcode "0", inversion item 1 gives talkinvert "1", update
        // item 0 gives checkupdate "1", so the expected list is "0","1","0","1".
        QTest::addColumn<QStringList>("written");  // talkcode, talkinvert, datacode, checkupdate
        QTest::newRow("gbk, plain, check") << QList<int>{0, 0, 1, 0} << QStringList{"0", "1", "0", "1"};
        QTest::newRow("silent check") << QList<int>{1, 2, 0, 1} << QStringList{"2", "0", "1", "2"};
        QTest::newRow("no check") << QList<int>{2, 1, 0, 2} << QStringList{"1", "0", "2", "0"};
    }

    void itemsWrittenAsSettings()
    {
        QFETCH(QList<int>, items);
        QFETCH(QStringList, written);
        IniFolder folder;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = folder.ini;
        AppServices services{ctx, prompts, {}, {}, {}};
        SettingsDialog dialog(services);
        dialog.fillFromSettings();
        for (int g = 0; g < 4; ++g)
            group(dialog, g)->button(items[g])->setChecked(true);
        // accept() must write to both the ini file and ctx.config.run; both are checked below.
        dialog.accept();
        const IniFile ini(folder.ini);
        const QStringList keys = {"talkcode", "talkinvert", "datacode", "checkupdate"};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(ini.readString("run", keys[k]), written[k]);
        QCOMPARE(ini.readString("run", "gamepath"), QString("/games/heroes/"));  // other keys survive
        QCOMPARE(ini.readString("file", "palette"), QString("mmap.col"));
        QCOMPARE(ctx.config.run.talkcode, written[0].toInt());
        QCOMPARE(ctx.config.run.talkinvert, written[1].toInt());
        QCOMPARE(ctx.config.run.datacode, written[2].toInt());
        QCOMPARE(ctx.config.run.checkupdate, written[3].toInt());

        // Round trip: reopening shows the same items.
        SettingsDialog again(services);
        again.fillFromSettings();
        for (int g = 0; g < 4; ++g)
            QCOMPARE(group(again, g)->checkedId(), items[g]);
    }

    void cancelChangesNothing()
    {
        IniFolder folder;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = folder.ini;
        // A copy taken before the dialog, compared against after reject().
        const GameContext before = ctx;
        const QByteArray iniBefore = [&] { QFile f(folder.ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        AppServices services{ctx, prompts, {}, {}, {}};
        SettingsDialog dialog(services);
        dialog.fillFromSettings();
        // Item 2 of the data group differs from the seeded datacode 1, so a write on reject would
        // show up in both checks.
        group(dialog, 0)->button(2)->setChecked(true);
        dialog.reject();
        QCOMPARE(ctx.config.run.datacode, before.config.run.datacode);
        QFile f(folder.ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), iniBefore);
    }

    // The four settings are one save: whichever step the disk refuses, the
    // user is told and the ini keeps its old bytes.
    void everyDiskFaultIsReportedAndKeepsTheIni()
    {
        IniFolder folder;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.iniPath = folder.ini;
        AppServices services{ctx, prompts, {}, {}, {}};
        // Each run builds a new dialog, checks item 1 in every group, accepts, and returns whether
        // "保存失败！" stayed unshown. The sweep must report no problem and count four steps.
        const FaultSweep sweep = sweepSaveFaults(folder.dir.path(), [&] {
            prompts.shown.clear();
            SettingsDialog dialog(services);
            dialog.fillFromSettings();
            for (int g = 0; g < 4; ++g)
                group(dialog, g)->button(1)->setChecked(true);
            dialog.accept();
            return !prompts.shown.contains(QStringLiteral("保存失败！"));
        });
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 4);
    }

    void failedWriteIsReported()
    {
        ScriptedPrompts prompts;
        GameContext ctx;
        // A path whose folder does not exist, so the write fails and exactly one failure message
        // is expected.
        ctx.config.iniPath = "/nonexistent-folder/Vastor.ini";
        AppServices services{ctx, prompts, {}, {}, {}};
        SettingsDialog dialog(services);
        dialog.fillFromSettings();
        dialog.accept();
        QCOMPARE(prompts.shown, QStringList({"保存失败！"}));
    }
};

QTEST_MAIN(TstSettingsDialog)
#include "tst_settingsdialog.moc"

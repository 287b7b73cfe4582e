// ScriptImportWindow driven as a modder would: a play script picked or routed in, the
// import run off the window thread with the converter's messages shown, a
// runaway converter stopped from the progress dialog, errors told.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/demo/demogame.h"
#include "core/script/scriptbridge.h"
#include "gui/records/scriptimportwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Each test builds a fresh game and opens the import window over it.
struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<ScriptImportWindow> form;

    Session()
    {
        ctx = game.load(prompts);
        // With programDir set to the test binary's folder, the converter used is the one shipped
        // there unless useConverter writes one into the game folder.
        ctx.config.programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');  // the shipped lua.txt
        form = std::make_unique<ScriptImportWindow>(services);
        form->show();
    }
    template <class T> T* child(const char* name) { return form->findChild<T*>(QString::fromLatin1(name)); }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    // A converter of the mod's own, beside its ini.
    bool useConverter(const QString& source)
    {
        return putFile(game.file(QStringLiteral("lua.txt")), source.toUtf8());  // ASCII only
    }
    // kdef.idx holds 4 bytes per event, so a 1200-byte index counts 300 events.
    int eventCount() const { return int(fileBytes(game.file(QStringLiteral("data/kdef.idx"))).size() / 4); }
};

} // namespace

class TestScriptImport : public QObject {
    Q_OBJECT
private slots:
    void showsItsControlsAndHelp();
    void picksOrReceivesThePlayScript();
    void importsTheDemoPlayScript();
    void tellsErrorsOfTheRun_data();
    void tellsErrorsOfTheRun();
    void stopsARunawayConverter();
};

void TestScriptImport::showsItsControlsAndHelp()
{
    Session s;
    QCOMPARE(s.form->windowTitle(), QStringLiteral("剧本导入"));
    QCOMPARE(s.child<QLabel>("scriptPathLabel")->text(), QStringLiteral("剧本文件名称"));
    QCOMPARE(s.child<QPushButton>("chooseScriptButton")->text(), QStringLiteral("选择剧本文件"));
    QCOMPARE(s.child<QPushButton>("importButton")->text(), QStringLiteral("导入"));
    QVERIFY(s.child<QLabel>("explanationLabel")->text().startsWith(QStringLiteral("选择Unicode编码的剧本文件")));
    QVERIFY(s.child<QLabel>("forumLink")->text().contains(QStringLiteral("剧本格式说明以及lua脚本的修改")));
    QVERIFY(s.child<QLineEdit>("scriptPathEdit")->text().isEmpty());
    QCOMPARE(s.form->scriptPath(), QString());
    const QPlainTextEdit* memo = s.child<QPlainTextEdit>("helpText");
    QVERIFY(memo->isReadOnly());
    // The help covers the format and every function a converter can call.
    const QString help = memo->toPlainText();
    // Each missing word is named in the failure message.
    for (const char* word : {"战斗4：", "战斗标签4：", "黑屏", "事件结束", "{", "TXTLeadIn", "0 基本数据", "5 商店"})
        QVERIFY2(help.contains(QString::fromUtf8(word)), word);
    // Every name returned by bridgeFunctionNames must appear in the help text.
    for (const char* name : bridgeFunctionNames())
        QVERIFY2(help.contains(QLatin1String(name)), name);
}

void TestScriptImport::picksOrReceivesThePlayScript()
{
    Session s;
    s.prompts.queueText(QStringLiteral("/games/剧本.txt"));
    s.click("chooseScriptButton");
    QCOMPARE(s.child<QLineEdit>("scriptPathEdit")->text(), QStringLiteral("/games/剧本.txt"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("选择剧本文件"));
    s.click("chooseScriptButton");  // cancelled: the field keeps its path
    QCOMPARE(s.child<QLineEdit>("scriptPathEdit")->text(), QStringLiteral("/games/剧本.txt"));
    const int events = s.eventCount();
    // Routing a file only fills the path field; the import waits for the button.
    s.form->openRoutedFile(s.game.file(demoPlayScriptName()));
    QCOMPARE(s.child<QLineEdit>("scriptPathEdit")->text(), s.game.file(demoPlayScriptName()));
    QCOMPARE(s.eventCount(), events);  // routing a file imports nothing yet
}

void TestScriptImport::importsTheDemoPlayScript()
{
    Session s;
    const int events = s.eventCount();
    s.child<QLineEdit>("scriptPathEdit")->setText(s.game.file(demoPlayScriptName()));
    s.click("importButton");
    QCOMPARE(s.form->scriptPath(), s.game.file(demoPlayScriptName()));
    QCOMPARE(s.prompts.shown.size(), 1);
    // Events are counted from 0, so the new event's number is the old count: 300 events means it
    // is imported as event 300.
    QVERIFY2(s.prompts.shown[0].startsWith(QStringLiteral("剧本已导入为%1号事件").arg(events)), qPrintable(s.prompts.shown[0]));
    QCOMPARE(s.eventCount(), events + 1);
}

void TestScriptImport::tellsErrorsOfTheRun_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QString>("message");
    QTest::newRow("bridge error") << QStringLiteral("function TXTLeadIn()\n  getU8(createbyte(0), 5)\nend\n")
                                  << QStringLiteral("Vastor提示错误信息：RangeError: [string \"code\"]:2: getU8："
                                                    "偏移5起的1个字节不在2个字节的数据块内");
    QTest::newRow("script error") << QStringLiteral("function TXTLeadIn()\n  showmessage('a')\n  nothing()\nend\n")
                                  << QStringLiteral("lua.txt运行出错：[string \"code\"]:3: attempt to call global "
                                                    "'nothing' (a nil value)");
    QTest::newRow("syntax error") << QStringLiteral("function TXTLeadIn(\n") << QStringLiteral("lua.txt有语法错误：[string \"code\"]:2: <name> or '...' expected near '<eof>'");
}

void TestScriptImport::tellsErrorsOfTheRun()
{
    QFETCH(QString, converter);
    QFETCH(QString, message);
    Session s;
    QVERIFY(s.useConverter(converter));
    s.click("importButton");
    // The last message is checked because a converter may show messages of its own first, as
    // showmessage('a') does.
    QCOMPARE(s.prompts.shown.last(), message);
}

void TestScriptImport::stopsARunawayConverter()
{
    Session s;
    // The converter shows one message and then loops forever, so the import can only end through
    // the stop button.
    QVERIFY(s.useConverter(QStringLiteral("function TXTLeadIn() showmessage('running') while true do end end")));
    bool sawDialog = false;
    // The import blocks in the progress dialog; press its stop button once it is there.
    QTimer poll;
    // click() blocks inside the modal dialog, so a timer firing every 20 ms looks for that dialog
    // and waits until the converter's first message is shown, which proves it is running.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("scriptRunDialog") || s.prompts.shown.isEmpty())
            return;
        // sawDialog becomes true only if the dialog really holds a progress bar.
        sawDialog = modal->findChild<QProgressBar*>(QStringLiteral("progressBar")) != nullptr;
        modal->findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        poll.stop();
    });
    poll.start(20);
    s.click("importButton");
    QVERIFY(sawDialog);
    // Exactly two messages: the converter's own, then the warning that the files may be partly
    // written.
    QCOMPARE(s.prompts.shown, (QStringList{QStringLiteral("running"),
                                           QStringLiteral("已停止运行lua.txt，事件和对话文件可能只写入了一部分。")}));
}

QTEST_MAIN(TestScriptImport)
#include "tst_scriptimport.moc"

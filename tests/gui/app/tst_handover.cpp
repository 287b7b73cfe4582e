// Running copies talk over local sockets: a second copy hands its file to the
// first and ends; a copied picture reaches the others; bad messages do nothing.
// The second copy is this test program started again as a real process.
#include "fakeeditors.h"
#include "core/config/gamecontext.h"
#include "gui/app/handovermessage.h"
#include "gui/app/instancechannel.h"
#include "gui/app/startupsequence.h"
#include "gui/app/mainwindow.h"
#include "gui/common/widgetprompts.h"

#include <QLocalSocket>
#include <QMdiArea>
#include <QProcess>
#include <QtTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>

namespace {

const QString kFolder = QStringLiteral("/opt/vastor/");

// The first copy: started as far as the message loop, with stand-in editors.
struct FirstCopy {
    QTemporaryDir sockets;
    GameContext ctx;
    ScriptedPrompts prompts;
    QStringList log;
    InstanceChannel channel{sockets.path(), kFolder};
    StartupSequence startup{ctx, prompts, fakeEditorRegistry(&log)};

    FirstCopy()
    {
        startup.setInstanceChannel(&channel);
        startup.claimInstance(QString());
        startup.createAllKeptForms();
        startup.showMainWindow();
    }
};

// Starts this program again as a second copy doing `mode` ("path" or "picture").
std::unique_ptr<QProcess> startSecondCopy(const QString& sockets, const QString& mode, const QString& value)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VASTOR_TEST_SOCKETS", sockets);
    env.insert("VASTOR_TEST_MODE", mode);
    env.insert("VASTOR_TEST_VALUE", value);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child->setProcessEnvironment(env);
    child->start(QCoreApplication::applicationFilePath(), {"secondCopy"});
    return child;
}

// The exit code of the second copy; the first copy keeps serving its socket meanwhile.
int finishSecondCopy(QProcess& child)
{
    if (child.state() == QProcess::Starting)
        child.waitForStarted(10000);
    if (child.error() == QProcess::FailedToStart)
        return -1;
    QDeadlineTimer deadline(30000);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        child.waitForFinished(20);
    }
    if (child.exitCode() != 0)
        qWarning().noquote() << child.readAllStandardOutput();
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

int runSecondCopy(const QString& sockets, const QString& mode, const QString& value)
{
    return finishSecondCopy(*startSecondCopy(sockets, mode, value));
}

QString emptyFile(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    return f.fileName();
}

// The ini failure message of a starting copy: while it shows, the copy's
// event loop runs (here until the second copy has finished).
struct MessageLoopPrompts : ScriptedPrompts {
    QProcess* childToWaitFor = nullptr;
    void message(const QString& text, const QString& caption) override
    {
        ScriptedPrompts::message(text, caption);
        if (childToWaitFor)
            finishSecondCopy(*childToWaitFor);
    }
};

void sendRaw(const QString& server, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    QVERIFY(socket.waitForConnected(3000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(3000));
    QTest::qWait(100);
}

} // namespace

class TstHandOver : public QObject {
    Q_OBJECT

private slots:
    // Runs only inside the second process.
    void secondCopy()
    {
        const QString sockets = qEnvironmentVariable("VASTOR_TEST_SOCKETS");
        if (sockets.isEmpty())
            QSKIP("the second copy of the two-process tests");
        const QString mode = qEnvironmentVariable("VASTOR_TEST_MODE");
        const QString value = qEnvironmentVariable("VASTOR_TEST_VALUE");
        InstanceChannel channel(sockets, kFolder);
        if (mode == "picture") {
            QCOMPARE(channel.broadcastPicture(value.toUtf8()), 1);
            return;
        }
        GameContext ctx;
        ScriptedPrompts prompts;
        StartupSequence startup(ctx, prompts, WindowRegistry());
        startup.setInstanceChannel(&channel);
        QVERIFY(!startup.claimInstance(value));  // handed over: this copy ends
        QVERIFY(prompts.shown.isEmpty());        // without asking anything
    }

    void secondCopyHandsItsFileToTheFirst()
    {
        FirstCopy first;
        QVERIFY(!first.channel.serverName().isEmpty());
        first.startup.mainForm()->showMinimized();
        QTemporaryDir files;
        const QString idx = files.filePath("smap.idx");
        QFile f(idx);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(runSecondCopy(first.sockets.path(), "path", idx), 0);
        QTRY_COMPARE(first.log, QStringList({"PictureGroupViewer|" + idx}));
        QVERIFY(!first.startup.mainForm()->isMinimized());

        // A second hand-over reuses the open viewer.
        QCOMPARE(runSecondCopy(first.sockets.path(), "path", idx), 0);
        QTRY_COMPARE(first.log.size(), 2);
        QCOMPARE(first.startup.mainForm()->findChild<QMdiArea*>()->subWindowList().size(), 1);
    }

    // Two copies started with a file at the same moment: the one that takes
    // the folder first has not listened yet when the other looks for it. The
    // other waits until it listens and hands its file over; nobody is asked.
    void copiesStartedTogetherEndWithOneServing()
    {
        QTemporaryDir sockets, files;
        const QString idx = emptyFile(files, "smap.idx");
        InstanceChannel first(sockets.path(), kFolder);
        QStringList received;
        connect(&first, &InstanceChannel::pathReceived, this, [&](const QString& p) { received << p; });
        QCOMPARE(first.claimOrHandOver(idx), InstanceChannel::Claim::Alone);

        std::atomic<int> secondClaim{-1};
        std::thread second([&] {
            InstanceChannel channel(sockets.path(), kFolder);
            secondClaim = int(channel.claimOrHandOver(idx));
        });
        // Give the second copy the time to look for a server before the first listens.
        QDeadlineTimer early(300);
        while (secondClaim < 0 && !early.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QVERIFY(first.listen());
        QDeadlineTimer late(10000);
        while (secondClaim < 0 && !late.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        second.join();
        QCOMPARE(secondClaim.load(), int(InstanceChannel::Claim::HandedOver));
        QTRY_COMPARE(received, QStringList({idx}));
    }

    void copiedPictureReachesTheOtherCopy()
    {
        FirstCopy first;
        QCOMPARE(runSecondCopy(first.sockets.path(), "picture", "picture-bytes"), 0);
        QTRY_COMPARE(first.ctx.pictures.PictureClipboard, QByteArray("picture-bytes"));
        QVERIFY(first.log.isEmpty());
        QVERIFY(first.startup.mainForm()->findChild<QMdiArea*>()->subWindowList().isEmpty());
    }

    void malformedMessagesAreDropped()
    {
        FirstCopy first;
        const QString server = first.channel.serverName();
        QTemporaryDir files;
        const QString pic = files.filePath("a.pic");
        QFile f(pic);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QByteArray invalidUtf8 = QByteArray("\xff\xfe/a.pic", 8) + '\0';
        sendRaw(server, frameHandOver(invalidUtf8));
        sendRaw(server, frameHandOver(QByteArray("\x01\xff\x00\x00\x00xy", 7)));  // picture longer than sent
        sendRaw(server, QByteArray("\xff\xff\xff\x7f", 4) + "abc");               // length beyond any message
        sendRaw(server, frameHandOver(QByteArray()));
        QVERIFY(first.log.isEmpty());
        QVERIFY(first.ctx.pictures.PictureClipboard.isEmpty());
        // The server still serves well-formed messages afterwards.
        sendRaw(server, frameHandOver(encodePathHandOver(pic)));
        QTRY_COMPARE(first.log, QStringList({"PicFileEditor|" + pic}));
    }

    void handOverDuringStartUpWaitsForTheMainWindow_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("duringIniMessage");
        QTest::newRow("path while the forms are made") << "path" << false;
        QTest::newRow("path during the ini failure message") << "path" << true;
        QTest::newRow("picture while the forms are made") << "picture" << false;
    }

    // A second copy hands its file over while the first one is still starting:
    // the file waits and opens once the main window shows.
    void handOverDuringStartUpWaitsForTheMainWindow()
    {
        QFETCH(QString, mode);
        QFETCH(bool, duringIniMessage);
        QTemporaryDir sockets, files;
        const QString idx = emptyFile(files, "smap.idx");
        GameContext ctx;
        ctx.config.iniPath = emptyFile(files, "Vastor.ini");  // no save slot: the loader complains
        MessageLoopPrompts prompts;
        QStringList log;
        InstanceChannel channel(sockets.path(), kFolder);
        StartupSequence startup(ctx, prompts, fakeEditorRegistry(&log));
        startup.setInstanceChannel(&channel);
        QVERIFY(startup.claimInstance(QString()));

        auto child = startSecondCopy(sockets.path(), mode, mode == "path" ? idx : "picture-bytes");
        if (duringIniMessage)
            prompts.childToWaitFor = child.get();
        startup.loadConfig();
        QCOMPARE(prompts.shown, QStringList({"读取ini文件失败"}));
        startup.createAllKeptForms();
        QCOMPARE(finishSecondCopy(*child), 0);
        QVERIFY(log.isEmpty());
        if (mode == "picture") {
            QCOMPARE(ctx.pictures.PictureClipboard, QByteArray("picture-bytes"));
            QVERIFY(startup.waitingHandOvers().isEmpty());
            return;
        }
        QCOMPARE(startup.waitingHandOvers(), QStringList({idx}));
        startup.showMainWindow();
        QTRY_COMPARE(log, QStringList({"PictureGroupViewer|" + idx}));
        QVERIFY(startup.waitingHandOvers().isEmpty());
    }

    // Another copy's file arrives while the first copy shows a message box:
    // it opens after the box's loop has returned, not under it.
    void handOverWaitsForAnOpenMessageBox()
    {
        FirstCopy first;
        QTemporaryDir files;
        const QString idx = emptyFile(files, "smap.idx");
        WidgetPrompts prompts(first.startup.mainForm());
        int secondCopyExit = -1;
        int routedWhileOpen = -1;
        QTimer::singleShot(0, first.startup.mainForm(), [&] {
            prompts.message(QStringLiteral("保存成功！"), QString());
            first.log << "message closed";
        });
        QTimer::singleShot(50, first.startup.mainForm(), [&] {
            secondCopyExit = runSecondCopy(first.sockets.path(), "path", idx);
            routedWhileOpen = int(first.log.size());
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->done(0);
        });
        QTRY_COMPARE_WITH_TIMEOUT(first.log, QStringList({"message closed", "PictureGroupViewer|" + idx}), 30000);
        QCOMPARE(secondCopyExit, 0);
        QCOMPARE(routedWhileOpen, 0);
    }

    void decodeTable_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("path") << QByteArray("/g/a.grp\0junk", 13) << int(HandOver::Kind::Path) << QByteArray("/g/a.grp");
        QTest::newRow("unterminated path") << QByteArray("/g/a.grp") << int(HandOver::Kind::Path) << QByteArray("/g/a.grp");
        QTest::newRow("picture") << QByteArray("\x01\x03\x00\x00\x00" "abcde", 10) << int(HandOver::Kind::Picture)
                                 << QByteArray("abc");
        QTest::newRow("empty picture") << QByteArray("\x01\x00\x00\x00\x00", 5) << int(HandOver::Kind::Picture)
                                       << QByteArray();
        QTest::newRow("short picture header") << QByteArray("\x01\x03\x00", 3) << int(HandOver::Kind::None)
                                              << QByteArray();
        QTest::newRow("empty") << QByteArray() << int(HandOver::Kind::None) << QByteArray();
        QTest::newRow("only a zero") << QByteArray("\0", 1) << int(HandOver::Kind::None) << QByteArray();
    }

    void decodeTable()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, kind);
        QFETCH(QByteArray, content);
        const HandOver h = decodeHandOver(payload);
        QCOMPARE(int(h.kind), kind);
        if (h.kind == HandOver::Kind::Path)
            QCOMPARE(h.path.toUtf8(), content);
        if (h.kind == HandOver::Kind::Picture) {
            QCOMPARE(h.picture, content);
            QVERIFY(!h.picture.isNull());  // the viewer tells "nothing copied" by a null clipboard
        }
    }

    void socketsStayPrivate()
    {
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
        InstanceChannel shared(open.path(), kFolder);
        QVERIFY(!shared.usable());
        QVERIFY(!shared.listen());

        QTemporaryDir mine;
        InstanceChannel channel(mine.path(), kFolder);
        QVERIFY(channel.claimFolder());
        QVERIFY(channel.listen());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(channel.serverName()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 077), 0);
    }
};

QTEST_MAIN(TstHandOver)
#include "tst_handover.moc"

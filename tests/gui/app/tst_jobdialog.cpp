// The modal dialog of long jobs, driven as a user would: the job's steps
// show in its text and bar, "停止" reaches the job on its thread, and the
// dialog hands back what the job returned.

#include "gui/common/jobdialog.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

namespace {

// Counts how often a widget was shown.
struct ShowCounter : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

} // namespace

class TstJobDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheStepsAndStopsOnTheButton()
    {
        JobDialog dialog(QStringLiteral("导出"), QStringLiteral("开始"));
        dialog.setStepText([](const QString& step) { return QStringLiteral("正在(") + step + QLatin1Char(')'); });
        dialog.setDoneText(QStringLiteral("完成"));
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("statusLabel"));
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        auto* stop = dialog.findChild<QPushButton*>(QStringLiteral("stopButton"));
        QVERIFY(text && bar && stop);
        QCOMPARE(text->text(), QStringLiteral("开始"));
        QCOMPARE(bar->maximum(), 0);  // busy until the job knows its size

        // Once the job's step is on screen, "停止" is pressed.
        int barMaximum = -1, barValue = -1;
        QString afterStop;
        bool stopStaysEnabled = true;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (text->text() != QStringLiteral("正在(s:3/4)"))
                return;
            poll.stop();
            barMaximum = bar->maximum();
            barValue = bar->value();
            stop->click();
            afterStop = text->text();
            stopStaysEnabled = stop->isEnabled();
        });
        poll.start(10);
        std::atomic_bool jobSawTheStop{false}, offTheWindowThread{false};
        const bool result = dialog.run([&](JobControl& control) {
            offTheWindowThread = QThread::currentThread() != qApp->thread();
            control.progress(3, 4, QStringLiteral("s:3/4"));
            while (!control.stopRequested())
                QThread::msleep(1);
            jobSawTheStop = true;
            return false;
        });
        QVERIFY(!result);
        QVERIFY(offTheWindowThread);
        QVERIFY(jobSawTheStop);
        QVERIFY(dialog.stopRequested());
        QCOMPARE(barMaximum, 4);
        QCOMPARE(barValue, 3);
        QCOMPARE(afterStop, QStringLiteral("正在停止……"));
        QVERIFY(!stopStaysEnabled);
        QCOMPARE(dialog.text(), QStringLiteral("正在停止……"));  // a stopped job shows no done text

        // A job left alone: its result comes back and the done text is shown last.
        JobDialog second(QStringLiteral("导出"), QStringLiteral("开始"));
        second.setDoneText(QStringLiteral("完成"));
        QVERIFY(second.run([](JobControl&) { return true; }));
        QCOMPARE(second.text(), QStringLiteral("完成"));
        QVERIFY(!second.stopRequested());
    }

    // With a show delay, a job that ends within it passes without the dialog;
    // one that runs on shows it, and "停止" still reaches it.
    void aDelayedDialogShowsOnlyForAJobThatRunsOn()
    {
        JobDialog quick(QStringLiteral("查找"), QStringLiteral("开始"));
        ShowCounter quickShows;
        quick.installEventFilter(&quickShows);
        quick.setShowDelay(3600 * 1000);
        QVERIFY(quick.run([](JobControl&) { return true; }));
        QCOMPARE(quickShows.shows, 0);

        JobDialog slow(QStringLiteral("查找"), QStringLiteral("开始"));
        ShowCounter slowShows;
        slow.installEventFilter(&slowShows);
        slow.setShowDelay(1);
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (slow.isVisible())
                slow.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
        });
        poll.start(5);
        QDeadlineTimer giveUp(20000);  // a dialog that never shows fails below, not by hanging
        const bool result = slow.run([&](JobControl& control) {
            while (!control.stopRequested() && !giveUp.hasExpired())
                QThread::msleep(1);
            return !control.stopRequested();
        });
        QVERIFY(!result);
        QCOMPARE(slowShows.shows, 1);
        QVERIFY(slow.stopRequested());
    }
};

QTEST_MAIN(TstJobDialog)
#include "tst_jobdialog.moc"

// Quitting the program while a long job runs in a hidden window: the job
// stops, says what it wrote, and what it wrote is consistent.

#include "support/testfiles.h"
#include "core/pictures/picturegroup.h"
#include "gui/app/mainwindow.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/grouppngexportdialog.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Pictures that take a while to compress, so that the quit comes mid-way.
PictureGroup slowGroup(int count)
{
    QByteArray picture = QByteArray::fromHex("c800c80000000000");
    for (int row = 0; row < 200; ++row) {
        picture.append(char(2 + 200 / 2)).append(char(0)).append(char(100));
        for (int i = 0; i < 100; ++i)
            picture.append(char((row * 7 + i * 13) & 0xFF));
    }
    return PictureGroup(size_t(count), makePicture(picture));
}

} // namespace

class TstQuitJobs : public QObject {
    Q_OBJECT
private slots:
    void quitStopsAHiddenExportAndSaysWhatItWrote()
    {
        GameCopy game;
        HandOverPrompts prompts;
        GameContext ctx = game.load(prompts);
        AppServices services{ctx, prompts};
        const WindowRegistry registry;
        MainWindow main(services, registry);
        auto* exporter = new GroupPngExportDialog(services, &main);  // a kept dialog of the main window
        exporter->setGroup(slowGroup(400), ctx.pictures.paletteTable);
        const QString out = game.file(QStringLiteral("quit"));
        named<QLineEdit>(exporter, "Edit1")->setText(out);
        exporter->show();
        named<QPushButton>(exporter, "Button3")->click();
        named<QPushButton>(exporter, "Button5")->click();  // "隐藏此窗口"
        QVERIFY(!exporter->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(named<QProgressBar>(exporter, "ProgressBar1")->value() > 0, 30000);

        prompts.shown.clear();
        QVERIFY(main.close());
        QVERIFY(!exporter->isExporting());
        const qsizetype pngs = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files).size();
        QVERIFY2(pngs >= 1 && pngs < 400, qPrintable(QString::number(pngs)));
        QCOMPARE(prompts.shown, QStringList{QStringLiteral("已停止：导出了 %1/400").arg(pngs)});
        QCOMPARE(fileBytes(out + QStringLiteral("/index.ka")).size(), pngs * 4);
    }
};

QTEST_MAIN(TstQuitJobs)
#include "tst_quitjobs.moc"

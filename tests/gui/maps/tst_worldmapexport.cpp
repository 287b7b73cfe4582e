// WorldMapExportDialog driven on the demo game's main map: its defaults, what it refuses,
// the file name rule, exports that equal the command line's bytes, and
// exports stopped by the button or by closing the dialog.
#include "core/maps/mapfiles.h"
#include "gui/common/windowregistry.h"
#include "gui/maps/worldmapexportdialog.h"
#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Converts the UTF-8 literals below so that the expected Chinese captions and messages compare
// equal to what the dialog shows.
QString utf8(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Each test slot builds its own Session, so one slot's prompts, log lines and widget states do not
// carry into the next. The file name rule, the exports and the stopping are all driven through the
// dialog's named child widgets.
class TestMainMapExport : public QObject {
    Q_OBJECT

    struct Session {
        // The copied demo game; every path the tests choose or check is made from it with file().
        TestGame game;
        // Answers are queued here before the click that asks for them, and shown records every
        // message the dialog puts up.
        ScriptedPrompts prompts;
        GameContext ctx;
        // Declared after ctx and prompts, because members are built in declaration order and app
        // is constructed from both of them.
        AppServices app{ctx, prompts};
        Tmap map;
        MapPictures pictures;
        // Declared last, so it is destroyed first, before the map and pictures whose addresses
        // setSource hands it.
        std::unique_ptr<WorldMapExportDialog> form;
        // The mode decides which pictures load. IMZMode is the one that makes the export button
        // ask its slow-drawing question first.
        explicit Session(TMapEditMode mode = TMapEditMode::RLEMode)
        {
            ctx = game.load(prompts);
            // Drops any messages raised while loading the game, so the comparisons on shown see
            // only what the dialog says.
            prompts.shown.clear();
            pictures = MapPictures(ctx.config.iniPath);
            // A failed load only warns; the comparisons that follow then fail with a visible
            // cause.
            if (!loadMainMap(ctx.config, map) || !pictures.load(mode, ctx.config, MapPictureKeys::mainMap(ctx.config)))
                qWarning("the demo's main map did not load");
            form = std::make_unique<WorldMapExportDialog>(app);
            form->setSource(&map, &pictures);
        }
        template <typename W>
        W* child(const char* name) const
        {
            W* w = form->findChild<W*>(QLatin1String(name));
            if (!w)
                qWarning("no child %s", name);
            return w;
        }
        void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
        // Splits the log into lines so that tests can check its first line, its last line, or
        // whether a line is present.
        QStringList memo() const { return child<QPlainTextEdit>("logText")->toPlainText().split(QLatin1Char('\n')); }
        /// Sets the output file through "修改保存文件名".
        QString chooseFile(const QString& name)
        {
            // The queued text is what the file prompt returns. The edit's text is read back after
            // the dialog has applied its own naming rule to that text.
            prompts.queueText(game.file(name));
            click("fileNameButton");
            return child<QLineEdit>("fileNameEdit")->text();
        }
        // The signal may already have been caught before the wait begins. Otherwise it waits up to
        // 120000 ms, which is two minutes.
        bool finished(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(120000); }
    };

private slots:
    void opensWithItsDefaultsAndIsTheEditorsExporter()
    {
        Session s;
        WorldMapExportDialog& f = *s.form;
        QCOMPARE(f.windowTitle(), utf8("导出大地图"));
        QCOMPARE(s.child<QLineEdit>("scaleEdit")->text(), QStringLiteral("25"));
        // Masks out the vertical flags that alignment() also carries, so only the horizontal flag
        // is compared.
        QCOMPARE(s.child<QLineEdit>("scaleEdit")->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(s.child<QLineEdit>("fileNameEdit")->text(), s.game.file(QStringLiteral("map.bmp")));
        QVERIFY(!s.child<QLineEdit>("fileNameEdit")->isReadOnly());
        for (const char* box : {"drawNamesCheck", "groundCheck", "surfaceCheck", "buildingsCheck"})
            QVERIFY(s.child<QCheckBox>(box)->isChecked());
        QCOMPARE(s.child<QCheckBox>("drawNamesCheck")->text(), utf8("绘制场景名称"));
        QCOMPARE(s.child<QPushButton>("exportButton")->text(), utf8("导出"));
        QCOMPARE(s.child<QPushButton>("closeButton")->text(), utf8("关闭"));
        QVERIFY(!s.child<QPushButton>("stopButton")->isEnabled());
        // Samples an inner pixel of the colour swatch; the default text colour is pure yellow.
        QCOMPARE(s.child<QLabel>("colourSample")->pixmap().toImage().pixel(3, 3), qRgb(255, 255, 0));

        // The registry's kept-form factory must build this same exporter type under the same
        // object name, so the editor gets the dialog tested here.
        WindowRegistry registry;
        registerMapsWindows(registry);
        QVERIFY(registry.keptForms.count(QStringLiteral("WorldMapExportDialog")));
        std::unique_ptr<QDialog> kept(registry.keptForms[QStringLiteral("WorldMapExportDialog")](s.app, nullptr));
        QVERIFY(dynamic_cast<WorldMapExporter*>(kept.get()) != nullptr);
        QCOMPARE(kept->objectName(), QStringLiteral("WorldMapExportDialog"));
    }

    void refusesWithoutLayersAndAsksInPackModes()
    {
        Session s(TMapEditMode::IMZMode);
        for (const char* box : {"groundCheck", "surfaceCheck", "buildingsCheck"})
            s.child<QCheckBox>(box)->setChecked(false);
        s.click("exportButton");
        // With no layer ticked, this one message is all the dialog shows; nothing is asked and
        // nothing starts.
        QCOMPARE(s.prompts.shown, QStringList{utf8("未选择任何需要绘制的图层!")});
        QVERIFY(!s.form->exporting());

        s.child<QCheckBox>("groundCheck")->setChecked(true);
        // Answering Cancel to the pack-mode question leaves the log empty and no export running.
        s.prompts.queueAnswer(Prompts::Answer::Cancel);
        s.click("exportButton");
        QCOMPARE(s.prompts.shown.last(), utf8("因为是PNG模式，绘制速度相当慢，在绘制地面层时会卡住很长时间。确实要导出地图吗？"));
        QCOMPARE(s.prompts.captions.last(), utf8("导出Excel"));
        QVERIFY(!s.form->exporting());
        QCOMPARE(s.child<QPlainTextEdit>("logText")->toPlainText(), QString());
    }

    void fileNamesEndInBmp_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        // An extension other than bmp gets .bmp appended rather than replaced. An upper-case BMP
        // is kept as it is, and a bare name gains .bmp.
        QTest::newRow("other extension") << "out.png" << "out.png.bmp";
        QTest::newRow("upper case") << "OUT.BMP" << "OUT.BMP";
        QTest::newRow("none") << "world" << "world.bmp";
    }

    void fileNamesEndInBmp()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        Session s;
        QCOMPARE(s.chooseFile(chosen), s.game.file(shown));
        s.click("fileNameButton");  // cancelled: the name stays
        QCOMPARE(s.child<QLineEdit>("fileNameEdit")->text(), s.game.file(shown));
    }

    void exportEqualsTheCommandLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("rle, defaults") << int(TMapEditMode::RLEMode) << QStringList{QStringLiteral("--mode"), QStringLiteral("rle")};
        // These options mirror what the custom branch below picks: the font, the magenta colour
        // 255,0,255, and ground and building with surface unticked.
        QTest::newRow("pack, font, colour, two layers")
            << int(TMapEditMode::IMZMode)
            << QStringList{QStringLiteral("--mode"), QStringLiteral("imz"), QStringLiteral("--font"), QStringLiteral("DejaVu Serif,20"),
                           QStringLiteral("--colour"), QStringLiteral("#FF00FF"), QStringLiteral("--layers"), QStringLiteral("ground,building")};
    }

    void exportEqualsTheCommandLine()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, options);
        Session s{TMapEditMode(mode)};
        const bool custom = options.contains(QStringLiteral("--font"));
        // Replacing both pickers keeps native dialogs from opening, and returns the same font and
        // colour that the command-line row passes.
        s.form->chooseFont = [](const QFont&) { QFont f(QStringLiteral("DejaVu Serif")); f.setPointSize(20); return std::optional<QFont>(f); };
        s.form->chooseColour = [](const QColor&) { return QColor(255, 0, 255); };
        if (custom) {
            s.click("fontButton");
            QTest::mouseClick(s.child<QLabel>("colourSample"), Qt::LeftButton);  // the sample works as "更改字体色"
            s.child<QCheckBox>("surfaceCheck")->setChecked(false);
            QCOMPARE(s.child<QLabel>("colourSample")->pixmap().toImage().pixel(3, 3), qRgb(255, 0, 255));
        }
        s.child<QLineEdit>("scaleEdit")->setText(QStringLiteral("4"));
        const QString dialogFile = s.chooseFile(QStringLiteral("dialog.bmp"));
        s.prompts.queueAnswer(Prompts::Answer::Ok);  // the pack mode question
        QSignalSpy ended(s.form.get(), &WorldMapExportDialog::exportFinished);
        s.click("exportButton");
        // The export runs after the click returns; meanwhile Export and the scale edit are
        // disabled and only Stop is enabled.
        QVERIFY(s.form->exporting());
        QVERIFY(!s.child<QPushButton>("exportButton")->isEnabled());
        QVERIFY(!s.child<QLineEdit>("scaleEdit")->isEnabled());
        QVERIFY(s.child<QPushButton>("stopButton")->isEnabled());
        QVERIFY(s.finished(ended));
        // The signal's first argument is true for a finished export and false for a stopped one.
        QCOMPARE(ended.first().first().toBool(), true);
        // Polled, because the last log line can arrive after the signal.
        QTRY_COMPARE(s.memo().last(), utf8("导出完成！"));
        QCOMPARE(s.memo().contains(utf8("正在添加场景名称...")), true);
        QCOMPARE(s.memo().contains(utf8("正在绘制表面层...")), !custom);
        QCOMPARE(s.memo().first() == utf8("因为是PNG模式，绘制速度相当慢，在绘制地面层时会卡住很长时间!"), mode != 0);
        QCOMPARE(s.child<QProgressBar>("progressBar")->value(), 100);
        QVERIFY(s.child<QPushButton>("exportButton")->isEnabled());

        const QString cliFile = s.game.file(QStringLiteral("cli.bmp"));
        // Runs the command line against the same ini at the same scale, writing to cli.bmp in the
        // same game folder.
        const CliRun run = runCliWithIni(s.game.iniPath(), QStringList{QStringLiteral("map"), QStringLiteral("export-main"), QStringLiteral("--out"),
                                                                       cliFile, QStringLiteral("--scale"), QStringLiteral("4")} + options);
        QCOMPARE(run.code, 0);
        const QByteArray bytes = fileBytes(dialogFile);
        // The size is fixed by the map and by scale 4, and it is checked before the full byte
        // comparison.
        QCOMPARE(bytes.size(), 1078 + 696 * 348);
        QVERIFY(bytes == fileBytes(cliFile));
    }

    void stopButtonEndsTheExportWithoutAFile()
    {
        Session s;
        // A large scale keeps the export running long enough for the stop click to reach it before
        // it ends.
        s.child<QLineEdit>("scaleEdit")->setText(QStringLiteral("100"));
        const QString file = s.chooseFile(QStringLiteral("stopped.bmp"));
        QSignalSpy ended(s.form.get(), &WorldMapExportDialog::exportFinished);
        s.click("exportButton");
        s.click("stopButton");
        QVERIFY(s.finished(ended));
        QCOMPARE(ended.first().first().toBool(), false);
        QTRY_COMPARE(s.memo().last(), utf8("导出错误，终止！"));
        QVERIFY(!QFile::exists(file));
        // Neither the named file nor any partial file that starts with its name is left in the
        // game folder.
        QCOMPARE(QDir(s.game.dir()).entryList({QStringLiteral("stopped*")}, QDir::Files), QStringList());
        QVERIFY(s.child<QPushButton>("exportButton")->isEnabled());
        QVERIFY(!s.child<QPushButton>("stopButton")->isEnabled());
    }

    void closingStopsTheExportSaysSoAndClearsTheMemo()
    {
        Session s;
        const QString file = s.chooseFile(QStringLiteral("closed.bmp"));
        s.child<QLineEdit>("scaleEdit")->setText(QStringLiteral("100"));
        // Shown so that close() runs the dialog's close handling, which both stops the export and
        // reports the stop.
        s.form->show();
        s.click("exportButton");
        QVERIFY(s.form->exporting());
        s.form->close();
        // The export is already stopped when close() returns, not just after later events.
        QVERIFY(!s.form->exporting());
        QVERIFY(!s.form->isVisible());
        QCOMPARE(s.prompts.shown, QStringList{utf8("已停止：导出了 0/1")});  // the user learns nothing was written
        // The empty log is checked only after pending events have run.
        QCoreApplication::processEvents();
        QCOMPARE(s.child<QPlainTextEdit>("logText")->toPlainText(), QString());
        QVERIFY(!QFile::exists(file));
        QVERIFY(s.child<QPushButton>("exportButton")->isEnabled());
        QCOMPARE(s.child<QLineEdit>("fileNameEdit")->text(), file);  // settings are kept for the next opening
    }

    // A name typed into the box is the file written, completed as the box then
    // shows it; the next opening (a new run, or the kept dialog shown again) offers it.
    void typedFileNameIsWrittenAndOfferedAgain()
    {
        Session s;
        QLineEdit* name = s.child<QLineEdit>("fileNameEdit");
        name->clear();
        // Typed key by key as a user would, so the edit's own signals fire.
        QTest::keyClicks(name, QStringLiteral("typed"));
        s.child<QLineEdit>("scaleEdit")->setText(QStringLiteral("1"));
        s.child<QCheckBox>("drawNamesCheck")->setChecked(false);
        QSignalSpy ended(s.form.get(), &WorldMapExportDialog::exportFinished);
        s.click("exportButton");
        QVERIFY(s.finished(ended));
        QCOMPARE(ended.first().first().toBool(), true);
        const QString typed = s.game.file(QStringLiteral("typed.bmp"));
        // After the export the box holds the completed path, and that path is the file that was
        // written.
        QCOMPARE(name->text(), typed);
        QVERIFY(QFile::exists(typed));
        QVERIFY(!QFile::exists(s.game.file(QStringLiteral("map.bmp"))));

        // A fresh dialog offers the typed path, so the choice outlives the dialog instance that
        // made it.
        WorldMapExportDialog again(s.app);
        QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), typed);
        name->setText(QStringLiteral("elsewhere.bmp"));
        // A zero timer fires only once exportMap's modal loop is running, and closing the dialog
        // is what lets exportMap return.
        QTimer::singleShot(0, s.form.get(), [&] { s.form->close(); });
        s.form->exportMap(s.map, s.pictures);
        // exportMap restored the stored path over the elsewhere.bmp set just before.
        QCOMPARE(name->text(), typed);
    }

    void exportMapShowsTheDialogModally()
    {
        Session s;
        // With no source set, any map the dialog uses must come from exportMap's own arguments.
        s.form->setSource(nullptr, nullptr);
        bool wasModal = false;
        // Runs inside the modal loop, records whether the dialog is the active modal widget, then
        // clicks Close to end the loop.
        QTimer::singleShot(0, s.form.get(), [&] {
            wasModal = s.form->isVisible() && QApplication::activeModalWidget() == s.form.get();
            QTest::mouseClick(s.child<QPushButton>("closeButton"), Qt::LeftButton);
        });
        s.form->exportMap(s.map, s.pictures);
        QVERIFY(wasModal);
        QVERIFY(!s.form->isVisible());
    }
};

// Creates the application object and runs each private slot in order, once per data row.
QTEST_MAIN(TestMainMapExport)
#include "tst_worldmapexport.moc"

// PngBatchImportWindow "PNG批量导入" and its offset dialog OffsetDialog, driven as a user would.

#include "support/savefaults.h"
#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pngbatchimport.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/offsetdialog.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pngbatchimportwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <memory>

namespace {

// Holds one test's game copy, prompts, loaded context, services, the OffsetDialog and the import
// window. Members are built in declaration order, so `services` binds to `ctx` and `prompts`,
// which already exist; `ctx` is then replaced by the loaded game in the body.
struct Session {
    GameCopy game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<OffsetDialog> dialog;
    std::unique_ptr<PngBatchImportWindow> form;
    int dialogRuns = 0;

    Session()
    {
        // The game is loaded before any window exists, so every window built below sees the copy's
        // configuration.
        ctx = game.load(prompts);
        // The dialog exists before the lookup is installed, and the lookup is in place before the
        // window is built. From then on, asking for "OffsetDialog" yields this one dialog; any
        // other name yields null.
        dialog = std::make_unique<OffsetDialog>(services);
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("OffsetDialog") ? dialog.get() : nullptr;
        };
        form = std::make_unique<PngBatchImportWindow>(services);
        form->popupMenu = [](QPoint) {};
        form->resize(900, 600);
        // Shown and given 20 ms of event processing, so clicks and geometry in the tests act on a
        // window already on screen.
        form->show();
        QTest::qWait(20);
    }
    // Defaults to QPushButton, so `control("Button8")` needs no type.
    template <class T = QPushButton>
    T* control(const char* name) const { return named<T>(form.get(), name); }
    template <class T>
    T* inDialog(const char* name) const { return named<T>(dialog.get(), name); }
    // The window's file list, one row per entry in `form->entries()`.
    QListWidget* list() const { return control<QListWidget>("ListBox1"); }
    /// PNG files in the game folder: `count` of them, each a w x h picture with a transparent border.
    QStringList pngFiles(int count, int w = 20, int h = 10) const
    {
        // Each call starts again at in0.png, so a later call overwrites the files an earlier call
        // wrote. Inner pixels differ per file: for i = 1, x = 1 gives red (9 + 40) & 0xFF = 49.
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(w, h, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    image.setPixel(x, y, qRgba((x * 9 + i * 40) & 0xFF, (y * 20) & 0xFF, 100, 255));
            paths << game.file(QStringLiteral("in%1.png").arg(i));
            image.save(paths.last());
        }
        return paths;
    }
    /// "添加新文件" with these files; each dialog run goes through `run`.
    void add(const QStringList& paths, std::function<int(OffsetDialog&)> run)
    {
        // Replaces the window's dialog runner so each run is counted and answered by `run` instead
        // of a modal exec.
        form->execOffsetDialog = [this, run](OffsetDialog& d) { ++dialogRuns; return run(d); };
        // The file dialog's answer is the chosen paths, one per line; queued before the click,
        // since "Button4" opens the dialog at once.
        prompts.queueText(paths.join(QLatin1Char('\n')));
        control("Button4")->click();
    }
    // False if the import is still running after 60 s.
    bool waitForEnd() const { return QTest::qWaitFor([this] { return !form->isImporting(); }, 60000); }
};

// Accepts the dialog unchanged, with its default offsets.
int accept(OffsetDialog&) { return QDialog::Accepted; }

} // namespace

// Each slot builds its own Session, so no window or file state crosses tests.
class TstPngImport : public QObject {
    Q_OBJECT
private slots:
    void fileButtonsFillTheirFields_data();
    void fileButtonsFillTheirFields();
    void addingAppliesTheFirstSettingsToTheRest();
    void offsetDialogClicksAndTyping();
    void cancelEditAndRemove();
    void importAppendsInOneSave();
    void failedOrStoppedBatchLeavesThePair_data();
    void failedOrStoppedBatchLeavesThePair();
    void diskFaultsLeaveThePair();
    void controlsFitInTheMainWindow_data();
    void controlsFitInTheMainWindow();
    void screenshots();
};

// Rows: the button, the line edit it fills, and the filter the file dialog is expected to receive,
// in "description|pattern" pairs.
void TstPngImport::fileButtonsFillTheirFields_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("filter");
    QTest::newRow("读取col文件") << "Button1" << "Edit1" << "Col files (*.Col)|*.Col|All files (*.*)|*.*";
    QTest::newRow("读取idx文件") << "Button2" << "Edit2" << "Idx files (*.Idx)|*.Idx|All files (*.*)|*.*";
    QTest::newRow("读取grp文件") << "Button3" << "Edit3" << "Grp files (*.Grp)|*.Grp|All files (*.*)|*.*";
}

// The dialog starts at the field's text and a chosen file fills it; a
// cancelled dialog leaves it. Only a chosen palette is read at once (a
// missing one is logged).
void TstPngImport::fileButtonsFillTheirFields()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, filter);
    Session s;
    auto* edit = s.control<QLineEdit>(qPrintable(field));
    edit->setText(s.game.file(QStringLiteral("before")));
    const QString chosen = s.game.file(QStringLiteral("none.file"));
    // Only the palette button reads its file at once; "none.file" does not exist, so that row
    // alone expects the logged warning.
    if (button == QLatin1String("Button1"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^reading palette .*none\\.file : .+")));
    s.prompts.queueText(chosen);
    s.control(qPrintable(button))->click();
    // The dialog opened at the field's text.
    QCOMPARE(s.prompts.dialogStarts, QStringList{s.game.file(QStringLiteral("before"))});
    QCOMPARE(s.prompts.dialogFilters, QStringList{filter});
    QCOMPARE(edit->text(), chosen);
    // An empty answer stands for a cancelled dialog.
    s.prompts.queueText(QString());
    s.control(qPrintable(button))->click();
    // The second dialog starts at the previously chosen file, and the field keeps it.
    QCOMPARE(s.prompts.dialogStarts.value(1), chosen);
    QCOMPARE(edit->text(), chosen);
}

void TstPngImport::addingAppliesTheFirstSettingsToTheRest()
{
    Session s;
    const QStringList paths = s.pngFiles(5);
    bool offered = false;
    // A click at (3, 4) sets X to 3 and Y to 4; typing "2" appends to X's "3", giving 32. Ticking
    // CheckBox1 applies these settings to the other four files.
    s.add(paths, [&](OffsetDialog& d) {
        offered = s.inDialog<QCheckBox>("CheckBox1")->isVisibleTo(&d) && !s.inDialog<QCheckBox>("CheckBox1")->isChecked();
        QTest::mouseClick(s.inDialog<QLabel>("Image1"), Qt::LeftButton, {}, QPoint(3, 4));
        QTest::keyClicks(s.inDialog<QLineEdit>("Edit1"), QStringLiteral("2"));  // "3" becomes "32"
        s.inDialog<QCheckBox>("CheckBox1")->setChecked(true);
        return int(QDialog::Accepted);
    });
    // One run for five files, because the first run applied its settings to the rest.
    QCOMPARE(s.dialogRuns, 1);
    QVERIFY(offered);
    QCOMPARE(s.list()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        const PngImportEntry& e = s.form->entries()[size_t(i)];
        QCOMPARE(e.path, paths[i]);
        QCOMPARE(int(e.xOffset), 32);
        QCOMPARE(int(e.yOffset), 4);
        QVERIFY(!e.keepPng);
        // A row shows the path, two spaces, the format and, for RLE8, both offsets.
        QCOMPARE(s.list()->item(i)->text(), paths[i] + QStringLiteral("  RLE8  X偏移：32 Y偏移：4"));
    }
    // A new batch asks again.
    s.add(s.pngFiles(2), accept);
    // The new batch runs the dialog once per file (3 = 1 + 2), since `accept` leaves CheckBox1
    // unticked.
    QCOMPARE(s.dialogRuns, 3);
}

// A click on the picture takes the pixel, a click beside it the distance to
// the picture (negative to the left); typing takes integers only. The cross
// follows.
void TstPngImport::offsetDialogClicksAndTyping()
{
    Session s;
    const QString png = s.pngFiles(1, 30, 20)[0];
    s.dialog->showPicture(png, 0, 0);
    auto* image = s.inDialog<QLabel>("Image1");
    // The click lands on the picture's parent, 10 pixels left of the picture, so X is -10 and Y is
    // 3.
    QTest::mouseClick(image->parentWidget(), Qt::LeftButton, {}, image->pos() + QPoint(-10, 3));
    QCOMPARE(s.dialog->xoffset(), -10);
    QCOMPARE(s.dialog->yoffset(), 3);
    // Beside the picture, far to the right and below: beyond its size.
    QTest::mouseClick(image->parentWidget(), Qt::LeftButton, {}, image->pos() + QPoint(200, 120));
    // Offsets are not clamped to the 30 x 20 picture.
    QCOMPARE(QPoint(s.dialog->xoffset(), s.dialog->yoffset()), QPoint(200, 120));
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 6));
    QCOMPARE(s.dialog->xoffset(), 5);
    QCOMPARE(s.dialog->yoffset(), 6);
    QCOMPARE(s.inDialog<QLineEdit>("Edit2")->text(), QStringLiteral("6"));
    // The cross is red across row 6 and down column 5, drawn over the whole picture; the checks
    // probe both ends of the row and the bottom of the column.
    const QImage cross = image->pixmap().toImage();
    QCOMPARE(cross.size(), QSize(30, 20));
    QCOMPARE(QColor(cross.pixel(0, 6)), QColor(Qt::red));
    QCOMPARE(QColor(cross.pixel(29, 6)), QColor(Qt::red));
    QCOMPARE(QColor(cross.pixel(5, 19)), QColor(Qt::red));
    QCOMPARE(QColor(cross.pixel(0, 0)), QColor(Qt::white));  // the PNG's transparent border over white
    auto* x = s.inDialog<QLineEdit>("Edit1");
    x->clear();
    // "a" is rejected, so X keeps 5.
    QTest::keyClicks(x, QStringLiteral("a"));
    QCOMPARE(s.dialog->xoffset(), 5);
    x->clear();
    QTest::keyClicks(x, QStringLiteral("-7"));
    QCOMPARE(s.dialog->xoffset(), -7);
    // After X becomes -7, the row 0 pixel of column 5 is white again.
    QCOMPARE(QColor(image->pixmap().toImage().pixel(5, 0)), QColor(Qt::white));  // the old column is gone
}

void TstPngImport::cancelEditAndRemove()
{
    Session s;
    const QStringList paths = s.pngFiles(4);
    int run = 0;
    // `run` is read before the increment. The first run is rejected, so entry 0 keeps 0,0 and
    // RLE8. The second run (run == 1) keeps the PNG. The third and fourth set 7,8. CheckBox1 stays
    // unticked, so all four runs happen.
    s.add(paths, [&](OffsetDialog& d) {
        d.setOffsets(7, 8);
        d.setKeepPng(run == 1);
        return ++run == 1 ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    QCOMPARE(s.list()->item(0)->text(), paths[0] + QStringLiteral("  RLE8  X偏移：0 Y偏移：0"));  // cancelled
    QCOMPARE(s.list()->item(1)->text(), paths[1] + QStringLiteral("  PNG"));
    QCOMPARE(s.list()->item(2)->text(), paths[2] + QStringLiteral("  RLE8  X偏移：7 Y偏移：8"));

    // A double click edits the entry; "apply to the rest" is not offered then.
    bool asked = false;
    s.form->execOffsetDialog = [&](OffsetDialog& d) {
        // The edit run hides CheckBox1 and opens with entry 0's own values: X 0, not PNG.
        asked = !s.inDialog<QCheckBox>("CheckBox1")->isVisibleTo(&d) && d.xoffset() == 0 && !d.keepPng();
        d.setOffsets(-3, 300);
        return int(QDialog::Accepted);
    };
    QListWidget* list = s.list();
    list->setCurrentRow(0);
    const QPoint onFirst = list->visualItemRect(list->item(0)).center();
    // Without the press, the view would not treat the next event as a double click.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onFirst);  // a view takes a double click after a press
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onFirst);
    QVERIFY(asked);
    QCOMPARE(list->item(0)->text(), paths[0] + QStringLiteral("  RLE8  X偏移：-3 Y偏移：300"));

    // The popup's "删除所选" removes every selected entry; later ones move up.
    list->clearSelection();
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    named<QAction>(s.form.get(), "N3")->trigger();
    QCOMPARE(list->count(), 2);
    QCOMPARE(s.form->entries().size(), size_t(2));
    QCOMPARE(s.form->entries()[1].path, paths[2]);
    QCOMPARE(list->item(1)->text(), paths[2] + QStringLiteral("  RLE8  X偏移：7 Y偏移：8"));
}

void TstPngImport::importAppendsInOneSave()
{
    Session s;
    // Group 3 fills Edit2 and Edit3 with the configured idx/grp pair, here data/thing.grp.
    s.form->chooseConfiguredGroup(3);
    const QString idx = s.control<QLineEdit>("Edit2")->text(), grp = s.control<QLineEdit>("Edit3")->text();
    QCOMPARE(grp, s.game.file(QStringLiteral("data/thing.grp")));
    PictureGroup before;
    QVERIFY(readPictureGroup(idx, grp, before));
    const QStringList paths = s.pngFiles(4);
    // One run with CheckBox1 ticked gives all four files offsets 6, -2.
    s.add(paths, [&](OffsetDialog& d) {
        d.setOffsets(6, -2);
        s.inDialog<QCheckBox>("CheckBox1")->setChecked(true);
        return int(QDialog::Accepted);
    });
    // While importing, the start button and list are disabled and only StopButton is enabled.
    // After the end, this reverses and the progress bar is reset to 0.
    s.control("Button8")->click();
    QVERIFY(!s.control("Button8")->isEnabled());
    QVERIFY(!s.list()->isEnabled());
    QVERIFY(s.control("StopButton")->isEnabled());
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("成功！")});
    QVERIFY(s.control("Button8")->isEnabled());
    QVERIFY(!s.control("StopButton")->isEnabled());
    QCOMPARE(s.control<QProgressBar>("ProgressBar1")->value(), 0);
    PictureGroup after;
    QVERIFY(readPictureGroup(idx, grp, after));
    QCOMPARE(after.size(), before.size() + 4);
    for (int i = 0; i < 4; ++i) {
        QByteArray expected;
        // The appended pictures equal the encoding of each entry with the game's palette table, in
        // list order, after the old pictures.
        QVERIFY(encodePngImportEntry(s.form->entries()[size_t(i)], s.ctx.pictures.paletteTable, expected));
        QCOMPARE(after[before.size() + size_t(i)].data, expected);
        RLE8Header h;
        QVERIFY(readRLE8Header(expected, h));
        QCOMPARE(QPoint(h.xOffset, h.yOffset), QPoint(6, -2));
    }
}

void TstPngImport::failedOrStoppedBatchLeavesThePair_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("no entries") << "none" << QStringLiteral("没有可以导入的PNG文件！");
    QTest::newRow("a broken PNG after good ones") << "broken" << QStringLiteral("出现错误！");
    QTest::newRow("the index file is missing") << "missing" << QStringLiteral("原IDX或GRP文件不存在！无法保存！");
    QTest::newRow("stopped") << "stop" << QString();
    QTest::newRow("the window closed") << "close" << QStringLiteral("已停止：导入了 0/200");
}

void TstPngImport::failedOrStoppedBatchLeavesThePair()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Session s;
    s.form->chooseConfiguredGroup(3);
    const QString grp = s.control<QLineEdit>("Edit3")->text();
    QString idx = s.control<QLineEdit>("Edit2")->text();
    const QByteArray idxBytes = fileBytes(idx), grpBytes = fileBytes(grp);
    // Stop and close need a run long enough to interrupt: 200 pictures of 200 x 200 instead of 3
    // of 200 x 10.
    const bool longRun = kind == QLatin1String("stop") || kind == QLatin1String("close");
    QStringList paths = s.pngFiles(longRun ? 200 : 3, 200, longRun ? 200 : 10);
    if (kind == QLatin1String("broken"))
        QVERIFY(putFile(paths[2], fileBytes(paths[2]).left(60)));
    if (kind == QLatin1String("missing")) {
        // The idx field points at a file that does not exist.
        idx = s.game.file(QStringLiteral("data/none.idx"));
        s.control<QLineEdit>("Edit2")->setText(idx);
    }
    // "none" adds no entries, so the start meets an empty list.
    if (kind != QLatin1String("none"))
        s.add(paths, [&](OffsetDialog&) {
            s.inDialog<QCheckBox>("CheckBox1")->setChecked(true);
            return int(QDialog::Accepted);
        });
    // Failing runs log a warning naming the grp file; stopped and closed runs log none.
    if (!longRun && kind != QLatin1String("none"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^importing into .*thing\\.grp : .+")));
    s.control("Button8")->click();
    if (kind == QLatin1String("stop"))
        s.control("StopButton")->click();
    if (kind == QLatin1String("close"))
        s.form->close();  // the window's own close (its buttons are disabled meanwhile)
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown, message.isEmpty() ? QStringList() : QStringList{message});
    // Every case leaves the pair byte for byte as before, and the missing idx is still absent
    // afterwards.
    QCOMPARE(fileBytes(idx), kind == QLatin1String("missing") ? QByteArray() : idxBytes);
    QCOMPARE(fileBytes(grp), grpBytes);
    QCOMPARE(QFileInfo::exists(idx), kind != QLatin1String("missing"));
    QVERIFY(s.control("Button8")->isEnabled());
    QCOMPARE(s.control<QProgressBar>("ProgressBar1")->value(), 0);
}

// Whichever step of the save fails, the pair keeps its bytes and the user
// reads "保存失败！"; the run the disk lets through appends the pictures.
void TstPngImport::diskFaultsLeaveThePair()
{
    Session s;
    s.form->chooseConfiguredGroup(3);
    s.add(s.pngFiles(3), accept);
    QStringList failures;
    bool allEnded = true;
    // 2 files x 4 steps = 8, one fault for each.
    constexpr int kSaveSteps = 2 * 4;  // open, write, flush, rename of each file
    for (int i = 0; i < kSaveSteps; ++i)  // each failure is logged with its reason
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^importing into .*thing\\.grp : .+")));
    // The run succeeds only if the sole prompt is "成功！". Any other prompts are collected, so each
    // faulted run must add exactly one "保存失败！".
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.control("Button8")->click();
        allEnded = s.waitForEnd() && allEnded;
        if (s.prompts.shown == QStringList{QStringLiteral("成功！")})
            return true;
        failures << s.prompts.shown;
        return false;
    });
    QVERIFY(allEnded);
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    QCOMPARE(sweep.steps, kSaveSteps);
    QCOMPARE(failures, QStringList(kSaveSteps, QStringLiteral("保存失败！")));
}

void TstPngImport::controlsFitInTheMainWindow_data()
{
    // Rows of main window sizes, each giving `size`.
    mainWindowSizeRows();
}

void TstPngImport::controlsFitInTheMainWindow()
{
    QFETCH(QSize, size);
    Session s;
    s.add(s.pngFiles(3), accept);
    // An empty string means every control fits in the window at that size.
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
    s.dialog->showPicture(s.pngFiles(1)[0], 4, 5);
    QCOMPARE(whatDoesNotFit(s.dialog.get()), QString());
}

void TstPngImport::screenshots()
{
    // Skips unless a screenshot folder is given, which is then named `dir`.
    SCREENSHOT_FOLDER_OR_SKIP(dir);
    Session s;
    s.form->chooseConfiguredGroup(3);
    int run = 0;
    s.add(s.pngFiles(6, 64, 48), [&](OffsetDialog& d) {
        // Entries differ per run: the third (run 2) keeps its PNG, and the others get X = run * 3
        // and Y = 40 - run, for example 3, 39 for the second.
        d.setOffsets(run * 3, 40 - run);
        d.setKeepPng(run == 2);
        ++run;
        return int(QDialog::Accepted);
    });
    QVERIFY(saveScreenshot(s.form.get(), dir, QStringLiteral("pngimport")));
    // A cross at 30, 70 on a 120 x 90 picture, drawn before the dialog is shown for its
    // screenshot.
    s.dialog->showPicture(s.pngFiles(1, 120, 90)[0], 30, 70);
    s.dialog->show();
    QTest::qWait(20);
    QVERIFY(saveScreenshot(s.dialog.get(), dir, QStringLiteral("offsetdialog")));
}

QTEST_MAIN(TstPngImport)
#include "tst_pngimport.moc"

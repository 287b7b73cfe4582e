// The prompts of a real session: file dialogs list the files their filter
// names, whichever form the filter comes in; every button is Chinese; with
// Qt's translation loaded Qt's own dialog texts are Chinese too.
#include "gui/app/qttranslation.h"
#include "gui/common/filedialogfilter.h"
#include "gui/common/widgetprompts.h"
#include "support/testgame.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Calls `look` with the modal dialog each time it is polled until `look`
// returns true; then (or after ten seconds) the dialog is cancelled.
void whileModal(std::function<bool(QWidget*)> look)
{
    // The timer is parented to the application so that it outlives the calling function, and it
    // deletes itself once it is done.
    auto* timer = new QTimer(qApp);
    // The clock sits on the heap so the copied lambda can share it; it is deleted only once, when
    // the dialog is rejected.
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, look] {
        // Until a modal dialog is active the poll does nothing, so this must be set up before the
        // blocking prompt call that opens the dialog.
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        // Rejecting makes the prompt call return, with its cancel result, to the test that is
        // waiting on it.
        if (look(modal) || clock->elapsed() > 10000) {
            modal->reject();
            timer->deleteLater();
            delete clock;
        }
    });
    timer->start(20);
}

// The enabled entries a file dialog shows for its current folder and filter.
QStringList listedNames(QWidget* dialog)
{
    QStringList names;
    // Finds the file dialog's list view by its object name; when there is no such view or no model
    // yet, the empty result keeps the caller polling.
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QAbstractItemModel* model = view->model();
    // Rows are read under the view's root index, which is the folder being shown, and only enabled
    // rows count as listed.
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, 0, view->rootIndex());
        if (model->flags(index).testFlag(Qt::ItemIsEnabled))
            names << index.data().toString();
    }
    return names;
}

QStringList buttonTexts(QWidget* dialog)
{
    QStringList texts;
    for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* b : box->buttons())
            if (b->isVisible())
                texts << b->text();
    // Sorted so that the expected lists need not follow the order the buttons are laid out in.
    texts.sort();
    return texts;
}

} // namespace

class TstPrompts : public QObject {
    Q_OBJECT

    std::unique_ptr<TestGame> m_game;  // one demo for the whole run: it takes seconds to write

private slots:
    void initTestCase()
    {
        // Built once before the first test and shared by every test that needs the game's files.
        m_game = std::make_unique<TestGame>();
        QVERIFY(m_game->ok());
    }

    void filterForms_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("qt");
        // The filters the windows pass, as written in their code.
        QTest::newRow("description repeats its mask")
            << "Idx files (*.Idx)|*.Idx|All files (*.*)|*.*" << "Idx files (*.Idx);;All files (*.*)";
        // When the description equals its mask, only the mask remains.
        QTest::newRow("mask as description") << "*.imz|*.imz" << "*.imz";
        QTest::newRow("several masks")
            << "PNG,JPG,BMP,GIF|*.Png;*.jpg;*.jpeg;*.bmp;*.gif|All files (*.*)|*.*"
            << "PNG,JPG,BMP,GIF (*.Png *.jpg *.jpeg *.bmp *.gif);;All files (*.*)";
        // A description that differs from its mask only in case still gets the mask added in
        // brackets.
        QTest::newRow("two mask pairs") << "*.PNG|*.Png" << "*.PNG (*.Png)";
        // A filter without '|' is taken to be in Qt form already and passes through unchanged.
        QTest::newRow("Qt form stays") << "文本文件(*.txt)" << "文本文件(*.txt)";
        QTest::newRow("Qt form with two entries") << "A (*.a);;B (*.b)" << "A (*.a);;B (*.b)";
        QTest::newRow("empty") << "" << "";
        // A trailing description with no mask after it is dropped.
        QTest::newRow("description without masks is dropped") << "Map files|*.Map|Other" << "Map files (*.Map)";
        // A pair whose mask is empty is dropped, along with its description.
        QTest::newRow("empty masks are dropped") << "None||Map|*.map" << "Map (*.map)";
    }

    void filterForms()
    {
        QFETCH(QString, given);
        QFETCH(QString, qt);
        QCOMPARE(qtFileDialogFilter(given), qt);
    }

    void openDialogListsTheFilesOfItsFilter_data()
    {
        QTest::addColumn<QString>("filter");
        // The mask's case differs from the ".idx" files on disk, and they must still be listed.
        QTest::newRow("pairs, mask in another case") << "Idx files (*.Idx)|*.Idx|All files (*.*)|*.*";
        QTest::newRow("pairs") << "*.idx|*.idx";
        QTest::newRow("Qt form") << "索引文件 (*.idx)";
    }

    // A real dialog on the demo game's data folder lists its .idx files and
    // nothing the filter excludes.
    void openDialogListsTheFilesOfItsFilter()
    {
        QFETCH(QString, filter);
        const QString data = m_game->file(QStringLiteral("data"));
        const QStringList idx = QDir(data).entryList({QStringLiteral("*.idx")}, QDir::Files);
        // More than five files, so the check covers a real listing rather than a lone entry.
        QVERIFY(idx.size() > 5);
        QStringList listed;
        whileModal([&](QWidget* dialog) {
            listed = listedNames(dialog);
            // The list fills in while the dialog runs, so polling continues until the last .idx
            // file appears.
            return listed.contains(idx.last());
        });
        WidgetPrompts prompts;
        // The poller rejects the dialog, so the open call returns an empty path.
        QVERIFY(prompts.openFile(QString(), data, filter).isEmpty());  // cancelled
        for (const QString& name : idx)
            QVERIFY2(listed.contains(name), qPrintable(name + " missing from " + listed.join(' ')));
        // The folder also holds .grp files, which the filter must exclude.
        for (const QString& name : listed)
            QVERIFY2(!name.endsWith(QStringLiteral(".grp")), qPrintable(name));
    }

    void buttonsAreChinese_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("buttons");
        // Each expected list is given sorted, to match the sorting in buttonTexts.
        QTest::newRow("message") << "message" << QStringList({"确定"});
        QTest::newRow("ok/cancel") << "okcancel" << QStringList({"取消", "确定"});
        QTest::newRow("yes/no") << "yesno" << QStringList({"否", "是"});
        QTest::newRow("yes/no/cancel") << "yesnocancel" << QStringList({"取消", "否", "是"});
        QTest::newRow("input box") << "input" << QStringList({"取消", "确定"});
        QTest::newRow("open file") << "open" << QStringList({"取消", "打开"});
        QTest::newRow("save file") << "save" << QStringList({"保存", "取消"});
        QTest::newRow("folder") << "folder" << QStringList({"取消", "确定"});
        QTest::newRow("save question") << "choice" << QStringList({"不保存", "保存", "取消"});
    }

    void buttonsAreChinese()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, buttons);
        QTemporaryDir dir;
        QStringList shown;
        // The poll stops at the first time the dialog shows any visible button.
        whileModal([&](QWidget* dialog) {
            shown = buttonTexts(dialog);
            return !shown.isEmpty();
        });
        WidgetPrompts prompts;
        const QString caption = QStringLiteral("提示");
        if (kind == "message")
            prompts.message(QStringLiteral("保存成功！"), caption);
        else if (kind == "okcancel")
            QVERIFY(!prompts.askOkCancel(QStringLiteral("是否继续？"), caption));
        else if (kind == "yesno")
            QVERIFY(!prompts.askYesNo(QStringLiteral("是否继续？"), caption));
        else if (kind == "yesnocancel")
            QCOMPARE(prompts.askYesNoCancel(QStringLiteral("是否保存？"), caption), Prompts::Answer::Cancel);
        else if (kind == "choice")  // closed without a click: the last button's answer
            QCOMPARE(prompts.askChoice(QStringLiteral("是否保存修改？"), caption,
                                       {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")}),
                     2);
        else if (kind == "input")
            QVERIFY(!prompts.inputText(caption, QStringLiteral("数值"), QStringLiteral("5")));
        else if (kind == "open")
            QVERIFY(prompts.openFile(caption, dir.path(), QStringLiteral("*.idx|*.idx")).isEmpty());
        else if (kind == "save")
            QVERIFY(prompts.saveFile(caption, dir.path(), QStringLiteral("*.pic|*.pic")).isEmpty());
        else
            QVERIFY(prompts.chooseFolder(caption, dir.path()).isEmpty());
        QCOMPARE(shown, buttons);
    }

    void yesNoQuestionsPressTheirDefaultOnEnter_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("plain") << false << "是";
        QTest::newRow("hard to take back") << true << "否";
    }

    // Enter in the box presses its default button, and the answer follows it.
    void yesNoQuestionsPressTheirDefaultOnEnter()
    {
        QFETCH(bool, defaultNo);
        QFETCH(QString, pressed);
        QString defaultText;
        whileModal([&](QWidget* dialog) {
            // The poll waits for a message box that has a default button, then clicks that button,
            // which is what Enter presses.
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box || !box->defaultButton())
                return false;
            defaultText = box->defaultButton()->text();
            box->defaultButton()->click();
            return true;
        });
        WidgetPrompts prompts;
        const QString text = QStringLiteral("确定要保存到进度一吗？");
        // The default-no variant should make "否" the default, so the answer comes back false.
        const bool yes = defaultNo ? prompts.askYesNoDefaultNo(text, QString()) : prompts.askYesNo(text, QString());
        QCOMPARE(defaultText, pressed);
        QCOMPARE(yes, !defaultNo);
    }

    // A short text does not squeeze the box below its caption: the whole
    // caption fits, where it used to be cut to "Va… mal".
    void messageBoxesAreWideEnoughForTheirCaption()
    {
        const QString caption = QStringLiteral("Vastor Formal");
        int width = 0, needed = 0;
        whileModal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box || !box->isVisible())
                return false;
            width = box->width();
            // The width the caption needs, measured in the box's own font.
            needed = box->fontMetrics().horizontalAdvance(box->windowTitle());
            return true;
        });
        WidgetPrompts prompts;
        prompts.message(QStringLiteral("完成"), caption);
        // The box must be at least 100 pixels wider than its caption text.
        QVERIFY2(width >= needed + 100, qPrintable(QStringLiteral("%1 < %2 + 100").arg(width).arg(needed)));
    }

    void choiceAnswersTheButtonClicked_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        QTest::newRow("保存") << "保存" << 0;
        QTest::newRow("不保存") << "不保存" << 1;
        QTest::newRow("取消") << "取消" << 2;
    }

    void choiceAnswersTheButtonClicked()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        whileModal([&](QWidget* dialog) {
            // Searches every button of the dialog by its text, not only those in a button box.
            for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                if (b->text() == button) {
                    b->click();
                    return true;
                }
            return false;
        });
        WidgetPrompts prompts;
        const QStringList buttons{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
        // The answer is the index of the clicked button in the list that was passed.
        QCOMPARE(prompts.askChoice(QStringLiteral("是否保存修改？"), QString(), buttons), index);
    }

    // Last: the translation stays installed for the rest of the program.
    void qtTranslationMakesQtsOwnTextsChinese()
    {
        // Installed into the application itself, which is why this test runs last.
        QVERIFY(installChineseQtTranslation(*qApp));
        QTemporaryDir dir;
        QString label;
        whileModal([&](QWidget* dialog) {
            // The poll waits for the file dialog's file-name label to have text.
            if (auto* l = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel")))
                label = l->text();
            return !label.isEmpty();
        });
        WidgetPrompts prompts;
        prompts.openFile(QString(), dir.path(), QStringLiteral("*.idx|*.idx"));
        QVERIFY2(label.contains(QStringLiteral("文件名")), qPrintable(label));
        // A standard Ok button of a message box now reads "确定" too.
        QCOMPARE(QMessageBox(QMessageBox::Information, "", "").addButton(QMessageBox::Ok)->text(),
                 QStringLiteral("确定"));
    }
};

QTEST_MAIN(TstPrompts)
#include "tst_prompts.moc"

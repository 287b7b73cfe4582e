// The event windows as a user sees them: every instruction dialog lays out
// its controls inside itself without overlaps, and the editor shows a long
// event. With VASTOR_SCREENSHOTS set to a folder the windows are saved there
// as PNG pictures to look at.

#include "eventstestkit.h"
#include "core/config/gamecontext.h"

#include "gui/events/addinstructiondialog.h"
#include "gui/events/eventeditor.h"
#include "gui/events/instructiondialog.h"
#include "gui/events/instructiondialogs.h"
#include "gui/events/subcommandpicker.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>

namespace {

// The result of save is not checked, so a folder that cannot be written leaves the test outcome
// unchanged; mkpath first creates any missing parent folders.
void saveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VASTOR_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Labels are named by their text because that identifies them in a failure message; other widgets
// are named by class name plus object name, which may be empty.
QString describe(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return QStringLiteral("label \"%1\"").arg(label->text());
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

/// Visible input controls and labels that stick out of the window or overlap each other.
QString layoutProblems(QWidget* window)
{
    // isVisibleTo skips hidden children and those under hidden parents, and only line edits, combo
    // boxes and labels are kept.
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->parentWidget() == nullptr)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w))
            controls << w;
    }
    // Maps each control's origin into window coordinates, so nested controls compare in one frame;
    // a label at (4,4) inside a box at (10,20) becomes (14,24).
    auto rectOf = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (QWidget* w : controls) {
        // The first problem found is returned, so a failure names one control or one pair only.
        if (!window->rect().contains(rectOf(w)))
            return QStringLiteral("%1 outside the window").arg(describe(w));
        // Pairs where one widget contains the other are skipped, since a child always lies inside
        // its parent and would count as an overlap.
        for (QWidget* other : controls)
            if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w) &&
                rectOf(w).intersects(rectOf(other)))
                return QStringLiteral("%1 overlaps %2").arg(describe(w), describe(other));
    }
    // An empty string means no problem, which the tests check with isEmpty.
    return QString();
}

}  // namespace

class TestEventScreens : public QObject {
    Q_OBJECT

private slots:
    // Each dialog is filled with sample data before adjustSize, so its layout is measured with
    // content in its controls.
    void everyDialogFitsItsControls()
    {
        DemoEventsData d;
        for (const QString& name : QStringList{QStringLiteral("AddInstructionDialog")} + instructionDialogClasses()) {
            std::unique_ptr<QDialog> dlg(createInstructionDialog(name, nullptr));
            auto* member = qobject_cast<InstructionDialog*>(dlg.get());
            if (member) {
                member->setEnvironment(d.env.get());
                // A dialog class reaching this point needs a spec with at least one code, since
                // neither is checked.
                const DialogSpec* spec = dialogSpecForClass(name);
                const int code = spec->codes.front();
                // Dialogs flagged sub50 get an entry of code 50 whose first parameter is the
                // dialog's code, followed by 0 to 5; the others get their own code with parameters
                // 1, 2, 3.
                member->load(spec->sub50 ? d.entry(50, {code, 0, 1, 2, 3, 4, 5}) : d.entry(code, {1, 2, 3}));
            }
            if (auto* picker = qobject_cast<AddInstructionDialog*>(dlg.get())) {
                picker->prepare(d.table);
                picker->list()->setCurrentRow(5);  // a jump: both choices show
            }
            if (auto* picker = qobject_cast<SubCommandPicker*>(dlg.get()))
                picker->prepare(d.names50, 16);
            // adjustSize shrinks or grows the dialog to its size hint, so the check sees its
            // natural size.
            dlg->adjustSize();
            dlg->show();
            // Waiting for exposure lets the layout be applied before geometries are read.
            QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
            const QString problem = layoutProblems(dlg.get());
            QVERIFY2(problem.isEmpty(), qPrintable(name + QStringLiteral(": ") + problem));
            saveShot(dlg.get(), name);
        }
    }

    void editorShowsALongEvent()
    {
        TestGame game;
        ScriptedPrompts prompts;
        GameContext ctx = game.load(prompts);
        AppServices services{ctx, prompts};
        EventEditor editor(services);
        auto* listing = editor.findChild<QListWidget*>(QStringLiteral("instructionListing"));
        int longest = 0;
        int lines = 0;
        // Selecting each event refills the listing; the strict greater-than keeps the first of
        // several events with equal line counts.
        for (int n = 0; n < int(editor.events().size()); ++n) {
            editor.selectEvent(n);
            if (listing->count() > lines) {
                lines = listing->count();
                longest = n;
            }
        }
        qInfo("longest event %d: %d lines", longest, lines);
        editor.selectEvent(longest);
        // Row 3 is selected so the screenshot shows a highlighted line.
        listing->setCurrentRow(3);
        editor.resize(1280, 800);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Fails when the test game has no event longer than 30 lines.
        QVERIFY(listing->count() > 30);
        const QString problem = layoutProblems(&editor);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        saveShot(&editor, QStringLiteral("EventEditor"));
    }

    void opensMaximisedInTheMainWindow()
    {
        TestGame game;
        ScriptedPrompts prompts;
        GameContext ctx = game.load(prompts);
        AppServices services{ctx, prompts};
        QMdiArea area;
        area.resize(900, 600);
        QMdiSubWindow* sub = area.addSubWindow(new EventEditor(services));
        area.show();
        sub->show();
        // QTRY_VERIFY retries until its timeout, since the maximised state may be set later
        // through the event loop.
        QTRY_VERIFY(sub->isMaximized());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(TestEventScreens)
#include "tst_eventscreens.moc"

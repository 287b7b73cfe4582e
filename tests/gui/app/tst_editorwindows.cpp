// Editor windows exist at most once, and files reach the editor of their extension.
#include "fakeeditors.h"
#include "core/config/gamecontext.h"
#include "gui/app/editorwindows.h"
#include "gui/app/mainwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An editor that sets its own opening size, as the real ones do, and needs
// at least a given minimum.
class SizedEditor : public QWidget {
public:
    // Stores the hint for sizeHint(), sets the minimum, then resizes to the hint, so before any
    // placement the widget's own size already equals the hint that the test later compares
    // against.
    SizedEditor(QSize hint, QSize minimum) : m_hint(hint)
    {
        setMinimumSize(minimum);
        resize(hint);
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

} // namespace

// Each slot builds its own prompts, game context, services and registry, so no window or log entry
// carries over between tests; the fake editors append "Class|path" strings to the local log.
class TstEditorWindows : public QObject {
    Q_OBJECT

private:
    // Writes one byte so the path exists as a regular non-empty file; a failed open is recorded as
    // a test failure and returns from this helper only.
    void makeFile(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Destroys objects queued with deleteLater now, so checks made straight after a close see the
    // deletion instead of a still-living widget.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // For every kind, a second request must return the same widget, carry the kind's caption and
    // keep the kind's maximised flag; the sub-window count then proves that no request created a
    // duplicate.
    void oneWindowPerEditorKind()
    {
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        const WindowRegistry registry = fakeEditorRegistry(&log);
        QMdiArea area;
        EditorWindows editors(registry, services, &area);
        for (const EditorKind& kind : editorKinds()) {
            QWidget* first = editors.openEditorWindow(kind.className);
            QVERIFY2(first, qPrintable(kind.className));
            QCOMPARE(editors.openEditorWindow(kind.className), first);
            QCOMPARE(first->windowTitle(), kind.caption);
            QCOMPARE(editors.subWindow(kind.className)->isMaximized(), kind.maximised);
        }
        QCOMPARE(area.subWindowList().size(), int(editorKinds().size()));

        // Closing frees the window and clears the flag: the next request makes a new one.
        QPointer<QWidget> r = editors.editor(QStringLiteral("RecordEditor"));
        // Closing goes through the sub-window, not the editor, as a user closing the frame would.
        editors.subWindow(QStringLiteral("RecordEditor"))->close();
        flushDeletes();
        // The guarded pointer only becomes null once the editor widget is really deleted, which
        // the flush above makes happen.
        QVERIFY(r.isNull());
        QVERIFY(!editors.editor(QStringLiteral("RecordEditor")));
        QWidget* again = editors.openEditorWindow(QStringLiteral("RecordEditor"));
        QVERIFY(again);
        // The count is back to the number of kinds: the new window replaced the closed one rather
        // than adding to it.
        QCOMPARE(area.subWindowList().size(), int(editorKinds().size()));
    }

    void secondRequestBringsWindowForward()
    {
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        const WindowRegistry registry = fakeEditorRegistry(&log);
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        EditorWindows editors(registry, services, &area);
        editors.openEditorWindow(QStringLiteral("RecordEditor"));
        editors.openEditorWindow(QStringLiteral("EventEditor"));
        // RecordEditor is minimised while EventEditor, opened later, is the other window, so the
        // next request must both restore it and make it active.
        editors.subWindow(QStringLiteral("RecordEditor"))->showMinimized();
        editors.openEditorWindow(QStringLiteral("RecordEditor"));
        QCOMPARE(area.activeSubWindow(), editors.subWindow(QStringLiteral("RecordEditor")));
        QVERIFY(!editors.subWindow(QStringLiteral("RecordEditor"))->isMinimized());
    }

    // With a 1024 x 768 window: 1400x1000 is larger than the area but its 300x200 minimum fits, so
    // it is shrunk; 420x300 fits unchanged; the 1100x800 minimum cannot fit at all, so the window
    // is maximised instead.
    void editorsOpenInsideTheFreeArea_data()
    {
        QTest::addColumn<QSize>("hint");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("larger than the area: shrunk") << QSize(1400, 1000) << QSize(300, 200) << false;
        QTest::newRow("fits: kept") << QSize(420, 300) << QSize(100, 100) << false;
        QTest::newRow("minimum larger than the area: maximised") << QSize(1200, 900) << QSize(1100, 800) << true;
    }

    // In a 1024 x 768 main window with the side panel shown, an editor opened
    // after another one (placed further right and down) stays whole in sight.
    void editorsOpenInsideTheFreeArea()
    {
        QFETCH(QSize, hint);
        QFETCH(QSize, minimum);
        QFETCH(bool, maximised);
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        WindowRegistry registry = fakeEditorRegistry(&log, {QStringLiteral("EventEditor")});
        // Replaces the fake RecordEditor with one sized from the current row; the sizes are
        // captured by value, so the factory does not depend on this stack frame.
        registry.editors[QStringLiteral("RecordEditor")] = [hint, minimum](AppServices&, QWidget*) -> QWidget* {
            return new SizedEditor(hint, minimum);
        };
        MainWindow form(services, registry);
        form.setSidePanelVisible(true);
        form.resize(1024, 768);
        form.show();
        form.editors().openEditorWindow(QStringLiteral("EventEditor"));
        form.editors().openEditorWindow(QStringLiteral("RecordEditor"));
        QMdiSubWindow* sub = form.editors().subWindow(QStringLiteral("RecordEditor"));
        // The viewport rectangle is in its own coordinates, starting at 0,0, which matches the
        // sub-window geometry inside the area.
        const QRect free = form.findChild<QMdiArea*>()->viewport()->rect();
        // 1024 - 200 = 824: the area must be narrower than that.
        QVERIFY(free.width() < 1024 - 200);  // the side panel takes its share
        QCOMPARE(sub->isMaximized(), maximised);
        // A window that cannot shrink enough starts at the area's corner, the
        // rest reachable by the area's scroll bars.
        if (maximised)
            QCOMPARE(sub->pos(), free.topLeft());
        else
            QVERIFY2(free.contains(sub->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                         .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())
                         .arg(free.width()).arg(free.height())));
        // Only the 420-wide row is narrower than the area (under 824), so only its editor must
        // keep its exact hint; the 1400 row was shrunk and the 1200 row is maximised.
        if (hint.width() < free.width())
            QCOMPARE(sub->widget()->size(), hint);
    }

    void editorWithoutFactoryIsNotOpened()
    {
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        WindowRegistry registry = fakeEditorRegistry(&log, {QStringLiteral("RecordEditor")});
        // A factory that returns null stands for an editor that could not be built.
        registry.editors[QStringLiteral("EventEditor")] = [](AppServices&, QWidget*) -> QWidget* { return nullptr; };
        QMdiArea area;
        EditorWindows editors(registry, services, &area);
        QVERIFY(!editors.available(QStringLiteral("PictureGroupViewer")));
        QVERIFY(!editors.openEditorWindow(QStringLiteral("PictureGroupViewer")));
        // A factory that fails leaves the flag clear, so a later request tries again.
        QVERIFY(!editors.openEditorWindow(QStringLiteral("EventEditor")));
        // No empty frame is left behind by the failed build, and no sub-window exists at all.
        QVERIFY(!editors.subWindow(QStringLiteral("EventEditor")));
        QVERIFY(area.subWindowList().isEmpty());
    }

    // Extensions match regardless of case ("script.TXT", "a.JPEG"); .grp and .idx share one
    // viewer; an unknown extension or none gives an empty expected editor.
    void routingTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("editor");
        QTest::newRow("pic") << "head.pic" << "PicFileEditor";
        QTest::newRow("txt") << "script.TXT" << "ScriptImportWindow";
        QTest::newRow("grp") << "smap.grp" << "PictureGroupViewer";
        QTest::newRow("idx") << "smap.idx" << "PictureGroupViewer";
        QTest::newRow("png") << "a.png" << "ImageImportWindow";
        QTest::newRow("jpg") << "a.jpg" << "ImageImportWindow";
        QTest::newRow("jpeg") << "a.JPEG" << "ImageImportWindow";
        QTest::newRow("bmp") << "a.bmp" << "ImageImportWindow";
        QTest::newRow("gif") << "a.gif" << "ImageImportWindow";
        QTest::newRow("imz") << "smap.imz" << "ImzEditor";
        QTest::newRow("unknown") << "r1.col" << "";
        QTest::newRow("no extension") << "readme" << "";
    }

    void routingTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, editor);
        // The temporary folder and the file made in it are removed when the test returns.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        makeFile(path);
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        const WindowRegistry registry = fakeEditorRegistry(&log);
        MainWindow form(services, registry);
        // Routed twice, so each row checks both the first opening and the reuse.
        form.routeFileToEditor(path);
        form.routeFileToEditor(path);
        if (editor.isEmpty()) {
            // For unrouted names nothing is logged and no window appears, even empty.
            QVERIFY(log.isEmpty());
            QVERIFY(form.findChild<QMdiArea*>()->subWindowList().isEmpty());
            return;
        }
        // The second route reuses the window of the first.
        QCOMPARE(log, QStringList({editor + '|' + path, editor + '|' + path}));
        // Two log entries but one sub-window: the same editor took both files.
        QCOMPARE(form.findChild<QMdiArea*>()->subWindowList().size(), 1);
        QVERIFY(form.editors().editor(editor));
    }

    void missingFilesAndUnregisteredEditorsAreIgnored()
    {
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        // Only PicFileEditor is registered here, so a.grp has no editor; missing.pic is registered
        // but absent on disk.
        const WindowRegistry registry = fakeEditorRegistry(&log, {QStringLiteral("PicFileEditor")});
        MainWindow form(services, registry);
        QTemporaryDir dir;
        makeFile(dir.filePath(QStringLiteral("a.grp")));
        form.routeFileToEditor(dir.filePath(QStringLiteral("missing.pic")));
        form.routeFileToEditor(dir.path());  // a folder is not a file
        form.routeFileToEditor(dir.filePath(QStringLiteral("a.grp")));
        QVERIFY(log.isEmpty());
        // All three cases are dropped silently: no prompt is shown to the user.
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(form.findChild<QMdiArea*>()->subWindowList().isEmpty());
    }

    void dropRoutesOnlyTheFirstFile()
    {
        QTemporaryDir dir;
        const QString idx = dir.filePath(QStringLiteral("wmap.idx"));
        const QString pic = dir.filePath(QStringLiteral("head.pic"));
        makeFile(idx);
        makeFile(pic);
        QStringList log;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices services{ctx, prompts, {}, {}, {}};
        const WindowRegistry registry = fakeEditorRegistry(&log);
        MainWindow form(services, registry);
        form.resize(800, 600);
        form.show();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(idx), QUrl::fromLocalFile(pic)});
        // The drag must be accepted on entry, otherwise the drop that follows would not be meant
        // for this window.
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &drop);
        // Two URLs are dropped, but only the first (the .idx) reaches an editor; the .pic is never
        // logged.
        QCOMPARE(log, QStringList({QStringLiteral("PictureGroupViewer|") + idx}));
        // Routed through the main window, the viewer opens maximised, as its kind asks.
        QVERIFY(form.editors().subWindow(QStringLiteral("PictureGroupViewer"))->isMaximized());
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the moc include below is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstEditorWindows)
#include "tst_editorwindows.moc"

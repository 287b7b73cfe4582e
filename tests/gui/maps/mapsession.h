#pragma once
// A map editor window on a fresh demo game, driven as the user's hand would:
// controls found by the form designer's names, mouse events on map cells.
// A test's own session derives from it and says where a cell is on screen.

#include "core/maps/isogeometry.h"
#include "core/maps/sceneview.h"
#include "gui/common/appservices.h"
#include "gui/maps/mapeditortest.h"
#include "gui/maps/mapimagewidget.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

template <class Form>
struct MapSession {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices app{ctx, prompts};
    std::unique_ptr<Form> form;

    MapSession()
    {
        ctx = game.load(prompts);
        prompts.shown.clear();
    }
    virtual ~MapSession() = default;

    /// The image point in the middle of a map cell's diamond.
    virtual QPoint pixelOf(QPoint cell) const = 0;

    /// The editor, kept alive when it closes so that a test can look at it.
    Form& open()
    {
        form = std::make_unique<Form>(app);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        return *form;
    }
    template <typename W>
    W* child(const char* name) const
    {
        W* w = form->template findChild<W*>(QLatin1String(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    MapImageWidget* image() const { return child<MapImageWidget>("mapImage"); }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    void press(const char* button) const { child<QPushButton>(button)->click(); }

    void mouse(QEvent::Type type, QPoint cell, Qt::MouseButton b = Qt::NoButton)
    {
        sendMouse(image(), type, pixelOf(cell), b);
    }
    /// A press and a release on the cell, nothing before or after.
    void tap(QPoint cell, Qt::MouseButton b)
    {
        mouse(QEvent::MouseButtonPress, cell, b);
        mouse(QEvent::MouseButtonRelease, cell, b);
    }
    void hover(QPoint cell)
    {
        mouse(QEvent::MouseMove, cell);
        form->viewTick();
    }
    /// The mouse moved onto the cell, pressed and released; then a view tick.
    void click(QPoint cell, Qt::MouseButton b)
    {
        mouse(QEvent::MouseMove, cell);
        tap(cell, b);
        form->viewTick();
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    }
    void drop() { dropPicture(image()); }

    /// "导出图块" of the block dragged from `from` to `to`, written over an
    /// older module `name` + `ext` and its preview, with every save step
    /// refused in turn.
    FaultSweep sweepModuleExportFaults(const char* name, const char* ext, QPoint from, QPoint to)
    {
        const QString module = game.file(QLatin1String(name) + QLatin1String(ext));
        if (!putFile(module, "old") || !putFile(module + QStringLiteral(".bmp"), "old"))
            return {0, QStringLiteral("the older module could not be written")};
        return sweepSaveFaults(game.dir(), [&] {
            prompts.shown.clear();
            drag(from, to);
            prompts.queueText(game.file(QLatin1String(name)));
            form->exportBlock();
            return !prompts.shown.contains(QStringLiteral("保存失败！"));
        });
    }
};

/// The image point in the middle of a cell's diamond on a view of `size`
/// that shows the whole map (the battle and scene editors).
inline QPoint diamondMiddle(QSize view, QPoint cell)
{
    const QPoint o = viewOrigin(view);
    return iso::cellAnchor(o.x(), o.y(), cell.x(), cell.y()) - QPoint(0, 9);
}

/// `editor` in a 774 x 690 sub-window of a 1000 x 700 area (a 1024 x 768
/// main window's free area), its settings strip ("更多设置") shown.
inline bool showInSmallArea(QMdiArea& area, QWidget& editor)
{
    QMdiSubWindow* sub = area.addSubWindow(&editor);
    area.resize(1000, 700);
    area.show();
    if (!QTest::qWaitForWindowExposed(&area))
        return false;
    sub->resize(774, 690);
    editor.findChild<QCheckBox*>(QStringLiteral("moreSettingsCheck"))->setChecked(true);
    QCoreApplication::processEvents();
    return true;
}

/// The text of the first mode radio, button or shown label of `editor` that
/// is narrower than its text needs, or of a hidden button; empty when all fit.
inline QString textThatDoesNotFit(QWidget* editor)
{
    const auto fits = [](QWidget* w) { return w->width() >= w->sizeHint().width(); };
    const auto* modes = editor->findChild<QGroupBox*>(QStringLiteral("pictureModeGroup"));
    for (QRadioButton* radio : modes->findChildren<QRadioButton*>())
        if (!fits(radio))
            return radio->text();
    for (QPushButton* b : editor->findChildren<QPushButton*>())
        if (!fits(b) || !b->isVisible())
            return b->text();
    for (QLabel* label : editor->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty() && !fits(label))
            return label->text();
    return QString();
}

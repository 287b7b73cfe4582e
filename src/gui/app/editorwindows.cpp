/*
 * Keeps at most one MDI sub window per editor class. m_open maps each class name to a guarded
 * pointer to its window. openEditorWindow brings an existing window forward and otherwise builds
 * one through the registry's factory. A new window is deleted when closed, and its destroyed
 * signal clears the map entry and emits editorClosed. Windows that are not maximised are fitted
 * into the area's viewport once shown.
 */
#include "gui/app/editorwindows.h"
#include "gui/app/editorkinds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {

// A window larger than the free area would open partly out of sight (under
// the side panel or past the bottom): it is shrunk to the area and moved
// into it, or maximised when even its minimum size does not fit.
void fitInside(QMdiSubWindow* sub, const QWidget* viewport)
{
    const QRect free = viewport->rect();
    if (!viewport->isVisible() || free.isEmpty())
        return;
    // The larger of the hint and the set minimum in each dimension decides whether the window can
    // fit at all.
    const QSize minimum = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    if (minimum.width() > free.width() || minimum.height() > free.height()) {
        sub->showMaximized();
        return;
    }
    const QSize size = sub->size().boundedTo(free.size());
    // Example: free area 800 wide, window 300 wide at x 700: x is clamped to the range 0 to 500,
    // so it lands at 500.
    const int x = std::clamp(sub->x(), free.left(), free.right() + 1 - size.width());
    const int y = std::clamp(sub->y(), free.top(), free.bottom() + 1 - size.height());
    sub->setGeometry(x, y, size.width(), size.height());
}

} // namespace

EditorWindows::EditorWindows(const WindowRegistry& registry, AppServices& services, QMdiArea* area)
    : QObject(area), m_registry(registry), m_services(services), m_area(area)
{
}

bool EditorWindows::available(const QString& className) const
{
    // Tells only whether a factory exists; whether a window is open is subWindow's answer.
    return m_registry.editors.count(className) > 0;
}

QMdiSubWindow* EditorWindows::subWindow(const QString& className) const
{
    const auto it = m_open.find(className);
    // The QPointer reads null once the window is deleted, so a destroyed window counts as not
    // open.
    return it == m_open.end() ? nullptr : it->second.data();
}

QWidget* EditorWindows::editor(const QString& className) const
{
    QMdiSubWindow* sub = subWindow(className);
    return sub ? sub->widget() : nullptr;
}

QWidget* EditorWindows::openEditorWindow(const QString& className)
{
    if (QMdiSubWindow* sub = subWindow(className)) {
        if (sub->isMinimized())
            sub->showNormal();
        m_area->setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    return create(className);
}

QWidget* EditorWindows::create(const QString& className)
{
    const auto factory = m_registry.editors.find(className);
    if (factory == m_registry.editors.end())
        return nullptr;
    // Built without a parent; addSubWindow below makes the sub window its owner.
    QWidget* widget = factory->second(m_services, nullptr);
    if (!widget)
        return nullptr;
    const EditorKind* kind = findEditorKind(className);
    if (widget->windowTitle().isEmpty() && kind)
        widget->setWindowTitle(kind->caption);
    QMdiSubWindow* sub = m_area->addSubWindow(widget);
    // Closing therefore deletes the window, which fires the destroyed handler below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_open[className] = sub;
    // The flag resets whenever the window goes, however it was closed.
    connect(sub, &QObject::destroyed, this, [this, className, sub] {
        const auto it = m_open.find(className);
        // An entry that already points to a different window of this kind is left in place.
        if (it != m_open.end() && (it->second.isNull() || it->second.data() == sub))
            m_open.erase(it);
        emit editorClosed(className);
    });
    // A widget deleted on its own also takes its empty frame with it.
    connect(widget, &QObject::destroyed, sub, [sub] { sub->close(); });
    if (kind && kind->maximised) {
        sub->showMaximized();
    } else {
        sub->show();
        // fitInside does nothing while the viewport is hidden or empty, so it runs after show.
        fitInside(sub, m_area->viewport());
    }
    emit editorOpened(className);
    return widget;
}

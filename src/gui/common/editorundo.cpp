#include "gui/common/editorundo.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

namespace {

const QString kMarker = QStringLiteral("[*]");

enum Choice { SaveChoice, DiscardChoice, CancelChoice };

} // namespace

EditorUndo::EditorUndo(QWidget* window, Prompts& prompts, SaveFunction save)
    : EditorUndo(window, prompts, nullptr, std::move(save))
{
}

EditorUndo::EditorUndo(QWidget* window, Prompts& prompts, QUndoStack* documentStack, SaveFunction save)
    : QObject(window), m_window(window), m_prompts(prompts), m_save(std::move(save)),
      m_stack(documentStack ? documentStack : new QUndoStack(this))
{
    setObjectName(QStringLiteral("editorUndo"));
    buildActions();
    ensureMarker();
    connect(m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) { m_window->setWindowModified(!clean); });
    m_window->installEventFilter(this);
}

EditorUndo* EditorUndo::of(const QWidget* window)
{
    return window ? window->findChild<EditorUndo*>(QStringLiteral("editorUndo"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString EditorUndo::questionText()
{
    return QStringLiteral("是否保存修改？");
}

QStringList EditorUndo::questionButtons()
{
    return {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
}

void EditorUndo::buildActions()
{
    m_undo = new QAction(QStringLiteral("撤销"), m_window);
    m_undo->setObjectName(QStringLiteral("undoAction"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = new QAction(QStringLiteral("重做"), m_window);
    m_redo->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Y first: menus and buttons show the first key.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {m_undo, m_redo}) {
        // Only the window that has the focus answers the keys: every MDI child has its own pair.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setEnabled(false);
        m_window->addAction(a);
    }
    connect(m_undo, &QAction::triggered, m_stack, &QUndoStack::undo);
    connect(m_redo, &QAction::triggered, m_stack, &QUndoStack::redo);
    connect(m_stack, &QUndoStack::canUndoChanged, m_undo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, m_redo, &QAction::setEnabled);
    // The step's name goes into the tip, the entry keeps its short text.
    connect(m_stack, &QUndoStack::undoTextChanged, m_undo,
            [this](const QString& step) { m_undo->setToolTip(m_undo->text() + QLatin1Char(' ') + step); });
    connect(m_stack, &QUndoStack::redoTextChanged, m_redo,
            [this](const QString& step) { m_redo->setToolTip(m_redo->text() + QLatin1Char(' ') + step); });
}

void EditorUndo::addActionsTo(QMenu* menu) const
{
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(m_undo);
    menu->addAction(m_redo);
}

void EditorUndo::push(QUndoCommand* step)
{
    m_stack->push(step);
}

// Qt's stack takes a new limit only while it is empty, and no step may be
// given up for a setting: with steps held, the new limit waits for the next load.
void EditorUndo::setLimit(int steps)
{
    if (m_stack->count() > 0) {
        m_pendingLimit = steps;
        return;
    }
    m_stack->setUndoLimit(steps);
    m_pendingLimit = -1;
}

void EditorUndo::markSaved()
{
    m_stack->setClean();
}

void EditorUndo::resetAfterLoad()
{
    m_stack->clear();
    if (m_pendingLimit >= 0)
        setLimit(m_pendingLimit);
    // clear() leaves an empty stack as it was, so a mark of unsaved work
    // from an import would outlive the reload without this.
    m_stack->setClean();
    m_discarded = false;
}

void EditorUndo::markUnsaved()
{
    m_stack->resetClean();
}

bool EditorUndo::hasUnsavedChanges() const
{
    return !m_stack->isClean();
}

bool EditorUndo::save()
{
    if (!m_save || !m_save())
        return false;
    markSaved();
    return true;
}

bool EditorUndo::settleBeforeReplacing()
{
    if (!hasUnsavedChanges())
        return true;
    switch (m_prompts.askChoice(questionText(), caption(), questionButtons())) {
    case SaveChoice: return save();
    case DiscardChoice: return true;
    default: return false;
    }
}

QString EditorUndo::caption() const
{
    QString title = m_window->windowTitle();
    return title.remove(kMarker);
}

QString EditorUndo::shownCaption(const QWidget* window)
{
    QString title = window->windowTitle();
    return title.replace(kMarker, window->isWindowModified() ? QStringLiteral("*") : QString());
}

void EditorUndo::ensureMarker()
{
    // Qt shows "[*]" as "*" while the window is modified and as nothing otherwise.
    const QString title = m_window->windowTitle();
    if (!title.isEmpty() && !title.contains(kMarker))
        m_window->setWindowTitle(title + kMarker);
}

bool EditorUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::WindowTitleChange)
        ensureMarker();  // a window that retitles itself keeps its mark
    if (event->type() == QEvent::Close && !m_discarded && !settleBeforeReplacing()) {
        event->ignore();
        return true;
    }
    return false;
}

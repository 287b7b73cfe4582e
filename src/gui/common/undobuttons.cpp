/*
 * Builds undo and redo buttons that mirror QActions and places them beside a save button. Each
 * button triggers its action, follows its enabled state and tooltip, and shows the action's text
 * with its shortcut. placeUndoButtonsAfter finds the layout that holds the save button, searching
 * nested layouts, and inserts the pair after it according to the layout's type. The EditorUndo
 * overloads only pass on that object's two actions.
 */
#include "gui/common/undobuttons.h"
#include "gui/common/editorundo.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace {

QPushButton* buttonFor(QAction* action, const char* name, QWidget* parent)
{
    // The text is read once; a later change of the action's text or shortcut does not reach the
    // button, only its tooltip follows.
    auto* b = new QPushButton(textWithKey(action), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(action->isEnabled());
    // The editor keeps the focus on its data, so the key goes on working after a click.
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
    QObject::connect(action, &QAction::changed, b, [b, action] { b->setToolTip(action->toolTip()); });
    return b;
}

// The layout whose own items include `w`, searched below `layout`.
QLayout* holderOf(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    // Depth-first: this layout's own items first, then each child layout in order; items that are
    // widgets or spacers give a null layout, which ends that branch.
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = holderOf(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

} // namespace

QString textWithKey(const QAction* action)
{
    const QKeySequence key = action->shortcut();
    if (key.isEmpty())
        return action->text();
    return QStringLiteral("%1 (%2)").arg(action->text(), key.toString(QKeySequence::NativeText));
}

QWidget* makeUndoButtons(QAction* undo, QAction* redo, QWidget* parent, Qt::Orientation orientation)
{
    auto* pair = new QWidget(parent);
    auto* row = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buttonFor(undo, "undoButton", pair));
    row->addWidget(buttonFor(redo, "redoButton", pair));
    return pair;
}

QWidget* makeUndoButtons(const EditorUndo& undo, QWidget* parent)
{
    return makeUndoButtons(undo.undoAction(), undo.redoAction(), parent);
}

bool placeUndoButtonsAfter(QWidget* saveButton, QAction* undo, QAction* redo)
{
    QWidget* owner = saveButton->parentWidget();
    QLayout* layout = owner ? holderOf(owner->layout(), saveButton) : nullptr;
    if (!layout)
        return false;
    QWidget* pair = makeUndoButtons(undo, redo, owner);
    const int index = layout->indexOf(saveButton);
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        // index + 1 puts the pair right after the save button in the box.
        box->insertWidget(index + 1, pair);
        return true;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        const int below = row + rows;
        // The pair goes to the cell under the button when that row exists and the cell is empty,
        // else to a new row below all others; a button at row 2 spanning one row in a four-row
        // grid gets row 3 if free, else row 4.
        const bool free = below < grid->rowCount() && !grid->itemAtPosition(below, column);
        grid->addWidget(pair, free ? below : grid->rowCount(), column, 1, columns);
        return true;
    }
    // Any other layout type just gets the pair at its end.
    layout->addWidget(pair);
    return true;
}

bool placeUndoButtonsAfter(QWidget* saveButton, const EditorUndo& undo)
{
    return placeUndoButtonsAfter(saveButton, undo.undoAction(), undo.redoAction());
}

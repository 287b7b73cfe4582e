#pragma once
// Undo and redo where a user looks for them, not only as keys: two buttons
// "撤销 (Ctrl+Z)" and "重做 (Ctrl+Y)" (the keys as this platform writes them)
// that run the editor's own undo and redo actions and are enabled with them.
// Editors with a context menu put the actions there (EditorUndo::addActionsTo);
// the others place these buttons beside their save button.

#include <QString>
#include <Qt>

class EditorUndo;
class QAbstractButton;
class QAction;
class QWidget;

/// The pair of buttons for `undo` and `redo`, side by side or one above the other.
QWidget* makeUndoButtons(QAction* undo, QAction* redo, QWidget* parent, Qt::Orientation = Qt::Horizontal);
/// The pair for an editor's EditorUndo.
QWidget* makeUndoButtons(const EditorUndo& undo, QWidget* parent);
/// "撤销 (Ctrl+Z)": an action's text with its first shortcut.
QString textWithKey(const QAction* action);
/// Puts the pair right after `saveButton` in the layout that holds it (the
/// next row of a grid); false when no layout holds the button.
bool placeUndoButtonsAfter(QWidget* saveButton, QAction* undo, QAction* redo);
bool placeUndoButtonsAfter(QWidget* saveButton, const EditorUndo& undo);

#pragma once
// Ctrl+S in an editor runs its save command: the very handler of the button
// or menu entry, with the same refusals and messages. The shortcut belongs to
// the editor (Qt::WidgetWithChildrenShortcut), so in the MDI area it saves
// only the editor that holds the focus; the command shows the key beside its
// caption (the menu entry's shortcut text, the button's tooltip).

class QAbstractButton;
class QAction;
class QWidget;

/// Ctrl+S in `editor` clicks `saveButton`.
void addSaveShortcut(QWidget* editor, QAbstractButton* saveButton);
/// Ctrl+S in `editor` triggers `saveAction`; `sameCommand` (a button that
/// runs the action's handler too) gets the key in its tooltip.
void addSaveShortcut(QWidget* editor, QAction* saveAction, QAbstractButton* sameCommand = nullptr);

#pragma once
// Undo, redo and unsaved work of one editor window. The window creates one
// EditorUndo, pushes a step for every change it makes to its data, marks
// the stack saved after each save and resets it after each load. In return
// the window gets Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z, the "撤销"/"重做" actions
// for its context menu or its buttons (undobuttons.h), a "*" after its caption while changes are unsaved,
// and the question "是否保存修改？" before it closes with unsaved changes.
// The shell finds the object with EditorUndo::of() to ask once on quitting.

#include "core/model/prompts.h"
#include "core/model/replacestep.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QUndoCommand;
class QUndoStack;
class QWidget;

class EditorUndo : public QObject {
    Q_OBJECT
public:
    /// Saves the window's data as its save button does, without asking for a
    /// confirmation; true when the files were written.
    using SaveFunction = std::function<bool()>;

    /// Becomes a child of `window` and watches its caption and its closing.
    EditorUndo(QWidget* window, Prompts& prompts, SaveFunction save);
    /// The same over a stack the window's document owns (it must outlive this object's use).
    EditorUndo(QWidget* window, Prompts& prompts, QUndoStack* documentStack, SaveFunction save);

    /// The object of an editor window, nullptr when the window has none.
    static EditorUndo* of(const QWidget* window);
    /// The texts of the save question and of its buttons.
    static QString questionText();
    static QStringList questionButtons();

    QUndoStack* stack() const { return m_stack; }
    QAction* undoAction() const { return m_undo; }  // "撤销", Ctrl+Z
    QAction* redoAction() const { return m_redo; }  // "重做", Ctrl+Y and Ctrl+Shift+Z
    /// Appends "撤销" and "重做" (after a separator when the menu has entries).
    void addActionsTo(QMenu* menu) const;

    /// Pushes a step; QUndoStack runs its redo() at once.
    void push(QUndoCommand* step);
    /// Pushes a step that puts `after` through `apply` now and `before` on undo.
    template <typename T>
    void change(const QString& text, T before, T after, typename ReplaceStep<T>::Apply apply)
    {
        push(new ReplaceStep<T>(text, std::move(before), std::move(after), std::move(apply), false));
    }
    /// As change(), for a change the window has already made.
    template <typename T>
    void record(const QString& text, T before, T after, typename ReplaceStep<T>::Apply apply)
    {
        push(new ReplaceStep<T>(text, std::move(before), std::move(after), std::move(apply), true));
    }

    /// The most steps the stack keeps; the oldest go first. While the stack
    /// holds steps they stay, and the limit applies from the next load.
    void setLimit(int steps);

    /// After a successful save: the current state is the one on disk.
    void markSaved();
    /// After every load or slot switch: earlier steps refer to data that is gone.
    void resetAfterLoad();
    /// The data changed in a way no step can take back (an import replaced it):
    /// the window counts as unsaved until the next save or load.
    void markUnsaved();

    bool hasUnsavedChanges() const;
    /// Runs the save function; true (and clean) when it succeeded.
    bool save();
    /// Lets the window close without the question (its changes are given up).
    void discard() { m_discarded = true; }
    /// Before a load would replace unsaved changes: asks "是否保存修改？" and
    /// saves on "保存"; true when the load may go on (nothing unsaved, saved, or "不保存").
    bool settleBeforeReplacing();
    /// The window's caption without the modified marker, for lists of windows.
    QString caption() const;
    /// A caption as the title bar shows it: "[*]" becomes "*" while modified.
    static QString shownCaption(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureMarker();
    void buildActions();

    QWidget* m_window;
    Prompts& m_prompts;
    SaveFunction m_save;
    QUndoStack* m_stack;
    int m_pendingLimit = -1;  // a limit set while steps were held
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    bool m_discarded = false;
};

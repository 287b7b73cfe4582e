/*
 * Finds the editors whose EditorUndo reports unsaved changes and asks one question listing their
 * captions. The answer saves all of them, discards all of them, or cancels the quit.
 */
#include "gui/app/unsavededitors.h"
#include "gui/common/editorundo.h"

#include <QWidget>

QString unsavedEditorsQuestion(const QStringList& captions)
{
    // E.g. captions "A" and "B" give the heading line, "A", "B", a blank line and EditorUndo's
    // question.
    return QStringLiteral("下列窗口有未保存的修改：\n") + captions.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
        + EditorUndo::questionText();
}

QList<QWidget*> unsavedEditors(const QList<QWidget*>& editors)
{
    QList<QWidget*> unsaved;
    // Editors without an EditorUndo never count as unsaved.
    for (QWidget* editor : editors)
        if (EditorUndo* undo = EditorUndo::of(editor); undo && undo->hasUnsavedChanges())
            unsaved << editor;
    return unsaved;
}

bool settleUnsavedEditors(const QList<QWidget*>& editors, Prompts& prompts,
                          const std::function<void(QWidget*)>& showEditor)
{
    const QList<QWidget*> unsaved = unsavedEditors(editors);
    if (unsaved.isEmpty())
        return true;
    QStringList captions;
    for (QWidget* editor : unsaved)
        captions << EditorUndo::of(editor)->caption();
    const int answer = prompts.askChoice(unsavedEditorsQuestion(captions), QStringLiteral("退出"),
                                         EditorUndo::questionButtons());
    // Answer 2 cancels, 0 saves each editor in turn, and any other answer gives the changes up.
    if (answer == 2)
        return false;
    for (QWidget* editor : unsaved) {
        EditorUndo* undo = EditorUndo::of(editor);
        // Saving stops at the first failure: editors saved before it stay saved, and none is
        // discarded.
        if (answer == 0 && !undo->save()) {
            if (showEditor)
                showEditor(editor);
            return false;
        }
    }
    // Only once every save went through are the windows let go without asking again.
    for (QWidget* editor : unsaved)
        EditorUndo::of(editor)->discard();
    return true;
}

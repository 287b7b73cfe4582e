/*
 * Declares WidgetPrompts, the Prompts implementation that shows modal Qt dialogs over a parent
 * widget. Each public question and file picker overrides Prompts, while the private helpers
 * captionOr, ask and runFileDialog hold what several of the overrides share. The parent is set at
 * construction or later through setParent, and it is the only state the class keeps.
 */
#pragma once
// The prompts of a real session: Qt message boxes, input boxes and dialogs,
// with Chinese buttons whether or not Qt's own translations are installed.

#include "core/model/prompts.h"

#include <QMessageBox>

class QFileDialog;
class QWidget;

class WidgetPrompts : public Prompts {
public:
    // A null parent is allowed; every dialog is then created without a parent and shown as its own
    // top-level window.
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text, const QString& caption) override;
    bool askOkCancel(const QString& text, const QString& caption) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    bool askYesNoDefaultNo(const QString& text, const QString& caption) override;
    Answer askYesNoCancel(const QString& text, const QString& caption) override;
    int askChoice(const QString& text, const QString& caption, const QStringList& buttons,
                  int defaultButton = 0) override;
    std::optional<QString> inputText(const QString& caption, const QString& label,
                                     const QString& initial) override;
    /// `filter` may be in either form that qtFileDialogFilter reads.
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;
    QStringList openFiles(const QString& caption, const QString& dir, const QString& filter) override;

private:
    // Returns the application name for an empty caption, so message boxes never show a blank
    // title.
    QString captionOr(const QString& caption) const;
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text, const QString& caption,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred);
    QString runFileDialog(QFileDialog& dialog, const QString& acceptText);
    // Not owned; every dialog is created with this widget as its parent, so it has to outlive any
    // prompt shown through it.
    QWidget* m_parent = nullptr;
};

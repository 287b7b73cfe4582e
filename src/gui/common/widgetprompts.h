#pragma once
// The prompts of a real session: Qt message boxes, input boxes and dialogs.

#include "core/model/prompts.h"

class QWidget;

class WidgetPrompts : public Prompts {
public:
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& text, const QString& caption) override;
    bool askOkCancel(const QString& text, const QString& caption) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    Answer askYesNoCancel(const QString& text, const QString& caption) override;
    std::optional<QString> inputText(const QString& caption, const QString& label,
                                     const QString& initial) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;

private:
    QString captionOr(const QString& caption) const;
    QWidget* m_parent = nullptr;
};

#include "gui/common/widgetprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

QString WidgetPrompts::captionOr(const QString& caption) const
{
    return caption.isEmpty() ? QApplication::applicationName() : caption;
}

void WidgetPrompts::message(const QString& text, const QString& caption)
{
    QMessageBox::information(m_parent, captionOr(caption), text);
}

bool WidgetPrompts::askOkCancel(const QString& text, const QString& caption)
{
    return QMessageBox::question(m_parent, captionOr(caption), text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

bool WidgetPrompts::askYesNo(const QString& text, const QString& caption)
{
    return QMessageBox::question(m_parent, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

Prompts::Answer WidgetPrompts::askYesNoCancel(const QString& text, const QString& caption)
{
    const auto b = QMessageBox::question(m_parent, captionOr(caption), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes);
    return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::optional<QString> WidgetPrompts::inputText(const QString& caption, const QString& label,
                                                const QString& initial)
{
    bool ok = false;
    const QString t = QInputDialog::getText(m_parent, caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

QString WidgetPrompts::openFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, dir, filter);
}

QString WidgetPrompts::saveFile(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, dir, filter);
}

QString WidgetPrompts::chooseFolder(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, dir);
}

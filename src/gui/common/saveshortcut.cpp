#include "gui/common/saveshortcut.h"

#include <QAbstractButton>
#include <QAction>
#include <QShortcut>
#include <QWidget>

namespace {

const QKeySequence kSaveKey(Qt::CTRL | Qt::Key_S);

// "保存文件 (Ctrl+S)": a tooltip the button had keeps its text in front.
void showKeyOn(QAbstractButton* button)
{
    const QString lead = button->toolTip().isEmpty() ? button->text() : button->toolTip();
    button->setToolTip(QStringLiteral("%1 (%2)").arg(lead, kSaveKey.toString(QKeySequence::NativeText)));
}

} // namespace

void addSaveShortcut(QWidget* editor, QAbstractButton* saveButton)
{
    auto* shortcut = new QShortcut(kSaveKey, editor);
    shortcut->setObjectName(QStringLiteral("saveShortcut"));
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // click() does nothing on a disabled button, as a mouse click would not.
    QObject::connect(shortcut, &QShortcut::activated, saveButton, &QAbstractButton::click);
    showKeyOn(saveButton);
}

void addSaveShortcut(QWidget* editor, QAction* saveAction, QAbstractButton* sameCommand)
{
    saveAction->setShortcut(kSaveKey);
    saveAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The menu is not where the focus is: the editor carries the action too.
    editor->addAction(saveAction);
    if (sameCommand)
        showKeyOn(sameCommand);
}

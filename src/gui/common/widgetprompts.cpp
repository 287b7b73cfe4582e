/*
 * Implements the Prompts interface with modal Qt dialogs parented to m_parent. Each yes/no style
 * question goes through ask, which builds a QMessageBox holding only the requested standard
 * buttons, relabels them in Chinese through buttonText, widens the box for its caption and returns
 * the clicked standard button; the public askers turn that button into a bool or an Answer.
 * askChoice builds its own box from free button labels. The file pickers share runFileDialog for
 * their button labels and the accepted or rejected outcome. An empty caption falls back to the
 * application name only in the message boxes; inputText and the file dialogs use the caption as
 * given.
 */
#include "gui/common/widgetprompts.h"
#include "gui/common/filedialogfilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPushButton>

namespace {

// Shared by the message boxes, the input dialog and the file dialogs, so OK and Cancel read the
// same in every prompt.
const QString kOk = QStringLiteral("确定");
const QString kCancel = QStringLiteral("取消");

// Only the four buttons that ask can add have a label here; any other button gets an empty string,
// which ask never requests.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return kOk;
    case QMessageBox::Cancel: return kCancel;
    case QMessageBox::Yes: return QStringLiteral("是");
    case QMessageBox::No: return QStringLiteral("否");
    default: return QString();
    }
}

// A message box sizes itself to its text; with a short text the title bar
// cut its caption to "Va… mal". A spacer as wide as the caption plus the
// title bar's buttons keeps the caption whole (up to a sane width).
void widenForCaption(QMessageBox& box)
{
    // The spacer needs the box's grid layout; if the layout is anything else the box keeps its
    // natural width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int titleButtons = 140;
    // Worked example: a caption 200 px wide gives a 340 px spacer; a caption 650 px wide would
    // give 790, which is capped at 720.
    const int width = qMin(box.fontMetrics().horizontalAdvance(box.windowTitle()) + titleButtons, 720);
    // The spacer takes a new row below the existing ones and spans every column; its zero height
    // and fixed vertical policy make it add width only.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QString WidgetPrompts::captionOr(const QString& caption) const
{
    return caption.isEmpty() ? QApplication::applicationName() : caption;
}

QMessageBox::StandardButton WidgetPrompts::ask(QMessageBox::Icon icon, const QString& text, const QString& caption,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton preferred)
{
    // Starting from NoButton means only the buttons added below appear, always in the order Ok,
    // Yes, No, Cancel, whatever order the flags were combined in.
    QMessageBox box(icon, captionOr(caption), text, QMessageBox::NoButton, m_parent);
    for (const auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (buttons.testFlag(b))
            box.addButton(b)->setText(buttonText(b));
    // `preferred` becomes the button that Enter triggers.
    box.setDefaultButton(preferred);
    widenForCaption(box);
    box.exec();
    // The clicked button is mapped back to its standard value, which is what the public askers
    // compare against.
    return box.standardButton(box.clickedButton());
}

void WidgetPrompts::message(const QString& text, const QString& caption)
{
    ask(QMessageBox::Information, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

bool WidgetPrompts::askOkCancel(const QString& text, const QString& caption)
{
    return ask(QMessageBox::Question, text, caption, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
           == QMessageBox::Ok;
}

bool WidgetPrompts::askYesNo(const QString& text, const QString& caption)
{
    return ask(QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

bool WidgetPrompts::askYesNoDefaultNo(const QString& text, const QString& caption)
{
    // Same question as askYesNo, but Enter answers No.
    return ask(QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

Prompts::Answer WidgetPrompts::askYesNoCancel(const QString& text, const QString& caption)
{
    const auto b = ask(QMessageBox::Question, text, caption,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Any result other than Yes or No counts as Cancel.
    return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
}

int WidgetPrompts::askChoice(const QString& text, const QString& caption, const QStringList& buttons,
                             int defaultButton)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::NoButton, m_parent);
    QList<QPushButton*> added;
    // Worked example: three labels get AcceptRole, DestructiveRole and RejectRole; two get
    // AcceptRole and RejectRole; a single label takes AcceptRole, because the first test wins.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Roles place the buttons as the desktop expects: accept first, escape last.
        const auto role = i == 0 ? QMessageBox::AcceptRole
            : i == buttons.size() - 1 ? QMessageBox::RejectRole : QMessageBox::DestructiveRole;
        added << box.addButton(buttons[i], role);
    }
    // With no labels no box is shown at all and the result is -1.
    if (added.isEmpty())
        return -1;
    // value() falls back to the first button when `defaultButton` is out of range, for example 5
    // with three buttons.
    box.setDefaultButton(added.value(defaultButton, added.first()));
    // Escape picks the last button, matching the fallback in the return below.
    box.setEscapeButton(added.last());
    widenForCaption(box);
    box.exec();
    const int chosen = int(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // A close that matches none of the added buttons reports the last index, the same as Escape;
    // with three buttons that is 2.
    return chosen >= 0 ? chosen : int(added.size()) - 1;
}

std::optional<QString> WidgetPrompts::inputText(const QString& caption, const QString& label,
                                                const QString& initial)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    // Cancel gives nullopt, so an accepted empty text stays distinguishable from a cancelled
    // prompt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString WidgetPrompts::runFileDialog(QFileDialog& dialog, const QString& acceptText)
{
    dialog.setLabelText(QFileDialog::Accept, acceptText);
    dialog.setLabelText(QFileDialog::Reject, kCancel);
    // An empty string is the only sign of a cancelled file dialog.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string if the dialog somehow accepted with no selection.
    return dialog.selectedFiles().value(0);
}

QString WidgetPrompts::openFile(const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(m_parent, caption, dir, qtFileDialogFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, QStringLiteral("打开"));
}

QStringList WidgetPrompts::openFiles(const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(m_parent, caption, dir, qtFileDialogFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // runFileDialog's string only tells accepted from cancelled here; the full selection is read
    // from the dialog afterwards.
    if (runFileDialog(dialog, QStringLiteral("打开")).isEmpty())
        return QStringList();
    return dialog.selectedFiles();
}

QString WidgetPrompts::saveFile(const QString& caption, const QString& dir, const QString& filter)
{
    QFileDialog dialog(m_parent, caption, dir, qtFileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog, QStringLiteral("保存"));
}

QString WidgetPrompts::chooseFolder(const QString& caption, const QString& dir)
{
    QFileDialog dialog(m_parent, caption, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog, kOk);
}

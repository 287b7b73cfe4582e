/*
 * Edits one save slot's R file. It reads a slot into m_file, lists its categories and the items of
 * the chosen category, and shows the chosen item's values as padded lines in a check list.
 * m_fileSlot, the slot the data came from or was last written to, is kept apart from the slot
 * chosen in the list, so writing over a different slot is confirmed first. The undo helper saves
 * through writeSlot to m_fileSlot. arrange refills the item list and displayR rebuilds the lines,
 * with m_arranging keeping displayR idle during the refill.
 */
#include "gui/records/recordeditor.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/records/rbulk.h"
#include "core/records/rfile.h"
#include "core/records/ritemnames.h"
#include "core/records/ritems.h"
#include "core/records/rlines.h"
#include "core/records/rslots.h"
#include "gui/common/columnvaluelist.h"
#include "gui/records/recordpicker.h"
#include "gui/common/editorundo.h"
#include "gui/common/sheetroutes.h"
#include "gui/common/undobuttons.h"

#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStatusBar>

namespace {

const QString kReadFailed = QStringLiteral("读取R文件失败！");
const QString kSaveFailed = QStringLiteral("保存失败！");

// Label, blanks by the label's pixel width, then the value: two blanks per
// step of six pixels short of 126 keep the values roughly aligned.
QString paddedLine(const QFontMetrics& metrics, const QString& label, const QString& value)
{
    // Example: a 48-pixel label gives 8 steps and 26 blanks.
    const int steps = metrics.horizontalAdvance(label) / 6;
    const int pad = steps <= 20 ? 2 * (21 - steps) : 0;
    return label + QString(pad, QLatin1Char(' ')) + value;
}

} // namespace

RecordEditor::RecordEditor(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    buildControls();
    connectControls();
    m_undo = new EditorUndo(this, m_services.prompts, [this] { return writeSlot(m_fileSlot); });
    // Needs buildControls to have created removeItemButton and the undo helper to exist first.
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("removeItemButton")), *m_undo);
    connectSheetButtons();
    for (const SaveSlot& s : m_services.ctx.config.files.saveSlots)
        m_slots->addItem(s.RecordNote);
    // The index is -1 when no save slots are configured, and readSlot then does nothing.
    m_slots->setCurrentIndex(m_slots->count() ? 0 : -1);
    readSlot();
}

RecordEditor::~RecordEditor() = default;

int RecordEditor::category() const { return m_categories->currentIndex(); }
int RecordEditor::item() const { return m_items->currentIndex(); }
int RecordEditor::slot() const { return m_slots->currentIndex(); }

TRtype* RecordEditor::shownType()
{
    const int c = category();
    // Null when no category is chosen or the index lies past the file's types.
    return c >= 0 && c < int(m_file.Rtype.size()) ? &m_file.Rtype[size_t(c)] : nullptr;
}

TRdata* RecordEditor::shownItem()
{
    TRtype* type = shownType();
    const int n = item();
    return type && n >= 0 && n < int(type->Rdata.size()) ? &type->Rdata[size_t(n)] : nullptr;
}

void RecordEditor::fillCategories()
{
    m_categories->clear();
    for (size_t c = 0; c < m_file.Rtype.size(); ++c)
        m_categories->addItem(m_services.ctx.records.RTypeNames.value(qsizetype(c)));
    m_categories->setCurrentIndex(m_categories->count() ? 0 : -1);
}

void RecordEditor::readSlot()
{
    const int s = slot();
    // If settleBeforeReplacing refuses, the shown data stays as it is.
    if (s < 0 || !m_undo->settleBeforeReplacing())
        return;
    const GameContext& ctx = m_services.ctx;
    // Cleared first, so a failed read never mixes with the slot shown before.
    m_file = TRFile{};
    QString reason;
    m_loadState.setLoaded(readRSlot(ctx.config, ctx.records.RLayout, s, m_file, &reason));
    if (!m_loadState.loaded()) {
        qCWarning(lcRecords).noquote() << "reading slot" << s << ":" << reason;
        // Missing files give empty categories; a file that broke off keeps what was read.
        m_file.Rtype.resize(ctx.records.RLayout.size());
        locateNameLines(ctx.records.RLayout, m_file);
    }
    fillCategories();
    if (!m_loadState.loaded()) {
        m_items->clear();
        m_services.prompts.message(kReadFailed);
    }
    else
        checkDamage(s);
    // The slot is recorded even when the read failed, so undo and saving refer to it.
    m_fileSlot = s;
    m_fileSlotWasRead = true;
    m_undo->resetAfterLoad();
    arrange();
    displayR();
}

// What saving the slot unchanged would write, against the files just read.
void RecordEditor::checkDamage(int s)
{
    FileBatch save;
    // loadState compares against the files under the game path only when the save files could be
    // assembled.
    if (addRSlotFiles(save, m_services.ctx.config, s, m_file))
        m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
}

void RecordEditor::saveSlot()
{
    if (confirmOtherSlot(slot()))
        writeSlot(slot());
}

// The slot list may have been moved without 读取进度: writing then would put
// one slot's data over another's, so that is asked first (default No).
bool RecordEditor::confirmOtherSlot(int s)
{
    // There is nothing to confirm with no chosen slot, with nothing read yet, or with the same
    // slot.
    if (s < 0 || m_fileSlot < 0 || s == m_fileSlot)
        return true;
    const QString question = m_fileSlotWasRead ? QStringLiteral("当前数据读自%1，确定要保存到%2吗？")
                                               : QStringLiteral("当前数据已保存在%1，确定要保存到%2吗？");
    if (m_services.prompts.askYesNoDefaultNo(question.arg(m_slots->itemText(m_fileSlot), m_slots->itemText(s)),
                                    QStringLiteral("保存进度")))
        return true;
    qCInfo(lcRecords).noquote() << "saving slot" << s << "declined: the items belong to slot" << m_fileSlot;
    return false;
}

// The save button writes to the chosen slot; the close question's save to the
// slot the items came from or went to last.
bool RecordEditor::writeSlot(int s)
{
    if (s < 0 || !m_loadState.allowSave(m_services.prompts))
        return false;
    QString reason;
    if (!writeRSlot(m_services.ctx.config, s, m_file, &reason)) {
        qCWarning(lcRecords).noquote() << "saving slot" << s << ":" << reason;
        m_services.prompts.message(kSaveFailed);
        return false;
    }
    // Example: read from slot 2 and saved to slot 3, the flag turns false, so a later question
    // says the data was saved in slot 3.
    m_fileSlotWasRead = m_fileSlotWasRead && s == m_fileSlot;
    m_fileSlot = s;
    m_undo->markSaved();
    // Every other editor names things from slot 0.
    if (s == 0 && !loadBaseRFile(m_services.ctx.config, m_services.ctx.records, &reason))
        qCWarning(lcRecords).noquote() << "rereading the base records:" << reason;
    return true;
}

void RecordEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fitting only on the first show keeps any size the user sets later.
    if (!m_fitted) {
        m_fitted = true;
        fitToFreeArea();
    }
}

// The list shows more the larger the window: it opens over the whole free
// area of the main window (as a normal window, so others can still be placed).
void RecordEditor::fitToFreeArea()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized())
        return;
    // Covers the MDI area's viewport from its top-left corner while staying a normal subwindow.
    sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
}

void RecordEditor::arrange()
{
    m_arranging = true;
    m_items->clear();
    if (shownType()) {
        m_items->addItems(rItemLabels(m_file, category(), m_services.ctx.config.run.datacode));
        m_items->setCurrentIndex(m_items->count() ? 0 : -1);
    }
    m_arranging = false;
}

void RecordEditor::displayR()
{
    // Skipped while arrange refills the items, so the caller builds the lines once afterwards.
    if (m_arranging)
        return;
    const TRdata* shown = shownItem();
    const int c = category();
    // The lines are empty when no item is shown or the category has no layout entry.
    m_lines = shown && c < int(m_services.ctx.records.RLayout.size())
        ? rItemLines(m_services.ctx.records.RLayout[size_t(c)], *shown) : std::vector<Tselect>();
    QStringList texts;
    texts.reserve(qsizetype(m_lines.size()));
    for (const Tselect& line : m_lines)
        texts << paddedLine(m_list->fontMetrics(), line.name, rLineValueText(m_file, *shown, line, m_services.ctx.config.run.datacode));
    m_list->setLines(texts);
}

void RecordEditor::changeRitem(int line)
{
    const TRdata* shown = shownItem();
    if (!shown || line < 0 || line >= int(m_lines.size()))
        return;
    const Tselect& s = m_lines[size_t(line)];
    m_list->setLineText(line, paddedLine(m_list->fontMetrics(), s.name, rLineValueText(m_file, *shown, s, m_services.ctx.config.run.datacode)));
}

void RecordEditor::refreshItemEntry(int n)
{
    const TRtype* type = shownType();
    // Only types with a name position get a new label; the others keep theirs.
    if (type && type->namepos >= 0 && n >= 0 && n < m_items->count())
        m_items->setItemText(n, rItemLabel(m_file, category(), n, m_services.ctx.config.run.datacode));
}

void RecordEditor::selectCategory(int c)
{
    m_categories->setCurrentIndex(c);
    // arrange must come before displayR, since displayR reads the item that arrange chose.
    arrange();
    displayR();
}

void RecordEditor::selectItem(int n)
{
    m_items->setCurrentIndex(n);
    displayR();
}

/*
 * Edits the four int16 tables of the remake lists held in the shared context, reading them when
 * the window is built. Each table gets a group box with a scroll bar picking the entry and one
 * field per value of that entry: a combo of item labels from a base records category, or a line
 * edit. Every field writes straight into the shared vector through changeValue, which also pushes
 * a ReplaceStep whose callback rewrites the value and redisplays its entry on undo and redo.
 * writeLists saves and marks the stack clean; closing with unsaved steps moves the stack back to
 * its clean index, so the shared tables return to their saved values.
 */
#include "gui/records/remakelisteditor.h"
#include "gui/common/saveshortcut.h"
#include "core/model/logging.h"
#include "core/model/integertext.h"
#include "core/records/ritemnames.h"
#include "gui/common/editorundo.h"
#include "gui/common/undobuttons.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Any non-negative field number is instead the records category whose item labels fill a combo
// box.
constexpr int kEdit = -1;  // a field typed in, not picked from a category
// Combined with table × 100000 + index as merge id, only keystrokes into one and the same value
// merge.
constexpr int kTypingStep = 86;  // keystrokes into one value merge into one step

} // namespace

RemakeListEditor::RemakeListEditor(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("RemakeListEditor"));
    setWindowTitle(QStringLiteral("复刻版列表文件编辑"));
    // writeLists is the undo helper's save action too, so saving there follows the same load
    // check.
    m_undo = new EditorUndo(this, m_services.prompts, [this] { return writeLists(); });
    QString reason;
    // The load state later lets allowSave refuse to write tables that did not read whole.
    m_loadState.setLoaded(readRemakeLists(m_services.ctx.config, m_services.ctx.records.remakeLists, &reason));
    if (!m_loadState.loaded())  // opening stays silent, as it always was; the log keeps why
        qCWarning(lcRecords).noquote() << "reading the remake lists:" << reason;
    else
        m_loadState.checkDamage(remakeListsBatch(m_services.ctx.config, m_services.ctx.records.remakeLists),
                                m_services.ctx.config.run.gamepath, m_services.prompts);
    // The indexes 0 to 3 follow remakeListSpecs and scrollNames, which buildTable reads by index.
    m_tables.resize(4);
    auto* grid = new QGridLayout;
    // The numbers 1, 2 and 4 choose the base records categories listed for 队员, 武器 and 武功.
    grid->addWidget(buildTable(0, "离队列表", {{"队员", 1}}), 0, 0);
    grid->addWidget(buildTable(1, "效果列表", {{"帧数", kEdit}}), 0, 1);
    grid->addWidget(buildTable(2, "武器武功配合列表", {{"武器", 2}, {"武功", 4}, {"加成", kEdit}}), 1, 0);
    grid->addWidget(buildTable(3, "升级经验列表", {{"经验", kEdit}}), 1, 1);
    auto* saveButton = new QPushButton(QStringLiteral("保存"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));  // Button1
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));  // Button2
    connect(saveButton, &QPushButton::clicked, this, &RemakeListEditor::save);
    connect(closeButton, &QPushButton::clicked, this, &RemakeListEditor::closeWindow);
    addSaveShortcut(this, saveButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    placeUndoButtonsAfter(closeButton, *m_undo);
    for (int t = 0; t < 4; ++t)
        showEntry(t, 0);
    resize(640, 360);
}

QGroupBox* RemakeListEditor::buildTable(int index, const char* title, const std::vector<std::pair<const char*, int>>& fields)
{
    Table& table = m_tables[size_t(index)];
    table.spec = &remakeListSpecs()[size_t(index)];
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* form = new QFormLayout(box);
    table.scroll = new QScrollBar(Qt::Horizontal, box);
    // ScrollBar1..ScrollBar4
    static const char* const scrollNames[] = {"departureScroll", "effectScroll", "weaponSkillScroll", "experienceScroll"};
    table.scroll->setObjectName(QString::fromLatin1(scrollNames[index]));
    // One scroll position per entry: 0 to entries − 1.
    table.scroll->setRange(0, table.spec->entries - 1);
    table.scroll->setMinimumWidth(200);
    table.position = new QLabel(QStringLiteral("0"), box);
    table.position->setMinimumWidth(30);
    auto* row = new QHBoxLayout;
    row->addWidget(table.scroll, 1);
    row->addWidget(table.position);
    form->addRow(row);
    connect(table.scroll, &QScrollBar::valueChanged, this, [this, index](int e) { showEntry(index, e); });
    for (size_t k = 0; k < fields.size(); ++k) {
        table.fields.push_back(buildField(box, index, int(k), fields[k].second));
        QWidget* w = table.fields.back().list ? static_cast<QWidget*>(table.fields.back().list) : table.fields.back().edit;
        form->addRow(QString::fromUtf8(fields[k].first), w);
    }
    return box;
}

RemakeListEditor::Field RemakeListEditor::buildField(QWidget* box, int table, int k, int category)
{
    Field f;
    const int per = m_tables[size_t(table)].spec->valuesPerEntry;
    // The value's index is entry × valuesPerEntry + field: with 3 values per entry, entry 5 and
    // field 2 give index 17.
    auto slotOf = [this, table, per, k] { return size_t(m_tables[size_t(table)].scroll->value() * per + k); };
    if (category == kEdit) {
        f.edit = new QLineEdit(box);
        connect(f.edit, &QLineEdit::textEdited, this, [this, table, slotOf](const QString& text) {
            int32_t n = 0;
            // Text that does not parse stores 0, while the edit keeps showing what was typed.
            changeValue(table, int(slotOf()), parseValueInteger(text, n) ? int16_t(n) : int16_t(0), true);
        });
    } else {
        f.list = new QComboBox(box);
        f.list->setMaxVisibleItems(20);
        // Labels are added in item order, so a combo index is the item number that is stored.
        f.list->addItems(rItemLabels(m_services.ctx.records.BaseRFile, category, m_services.ctx.config.run.datacode));
        connect(f.list, &QComboBox::activated, this, [this, table, slotOf](int i) {
            changeValue(table, int(slotOf()), int16_t(i), false);
        });
    }
    return f;
}

std::vector<int16_t>& RemakeListEditor::values(int table)
{
    // The spec's member pointer selects which vector of the shared lists the table edits.
    return m_services.ctx.records.remakeLists.*(m_tables[size_t(table)].spec->table);
}

void RemakeListEditor::showEntry(int t, int entry)
{
    Table& table = m_tables[size_t(t)];
    if (table.scroll->value() != entry)
        table.scroll->setValue(entry);  // comes back here through valueChanged
    table.position->setText(QString::number(entry));
    const std::vector<int16_t>& v = values(t);
    for (size_t k = 0; k < table.fields.size(); ++k) {
        const int value = v[size_t(entry * table.spec->valuesPerEntry) + k];
        const Field& f = table.fields[k];
        if (f.edit)
            f.edit->setText(QString::number(value));
        else  // a negative number shows the first entry; one past the list shows none
            f.list->setCurrentIndex(value < 0 ? 0 : value < f.list->count() ? value : -1);
    }
}

// The value is stored at once; the edit keeps the text being typed, and only
// undo and redo rewrite the fields (showing the entry they changed).
void RemakeListEditor::changeValue(int table, int index, int16_t value, bool typed)
{
    const int16_t before = values(table)[size_t(index)];
    // An unchanged value makes no step, so a combo choice of the same item leaves the stack alone.
    if (before == value)
        return;
    values(table)[size_t(index)] = value;
    // The entry is derived from the index so undo and redo can scroll the table back to it.
    const int entry = index / m_tables[size_t(table)].spec->valuesPerEntry;
    auto* step = new ReplaceStep<int16_t>(QStringLiteral("修改列表"), before, value,
                                          [this, table, index, entry](const int16_t& v) {
                                              values(table)[size_t(index)] = v;
                                              showEntry(table, entry);
                                          }, true);
    if (typed)
        step->setMergeKey(kTypingStep, table * 100000 + index);
    m_undo->push(step);
}

void RemakeListEditor::save()
{
    writeLists();
}

bool RemakeListEditor::writeLists()
{
    // allowSave lets the tables be written only when they read whole; otherwise nothing is written
    // and false is returned.
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    QString reason;
    if (!writeRemakeLists(m_services.ctx.config, m_services.ctx.records.remakeLists, &reason)) {
        qCWarning(lcRecords).noquote() << "saving the remake lists:" << reason;
        m_services.prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    // Only a successful write marks the stack clean, which is the state closeEvent returns to.
    m_undo->markSaved();
    return true;
}

void RemakeListEditor::closeEvent(QCloseEvent* event)
{
    // Closing with changes left unsaved means "不保存": the shared tables go back to the saved state.
    QUndoStack* stack = m_undo->stack();
    // A cleanIndex of −1 means the saved state is no longer on the stack, and the values are then
    // left as edited.
    if (event->isAccepted() && !stack->isClean() && stack->cleanIndex() >= 0)
        stack->setIndex(stack->cleanIndex());
    QWidget::closeEvent(event);
}

void RemakeListEditor::closeWindow()
{
    // Inside an MDI area the sub-window is closed so its frame goes too; standing alone the widget
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

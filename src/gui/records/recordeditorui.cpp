/*
 * Builds the editor's widgets from top to bottom: the selector and button rows, the checkable
 * value list, the bulk-change bar and the status bar, then wires them to the commands. Buttons get
 * object names here and connectControls and connectSheetButtons look them up by those names with
 * findChild, so a name changed in one place must change in the others too. The members m_list,
 * m_from, m_to and the combos are set by the builders, so buildControls has to run before
 * connectControls. The four spreadsheet buttons are created disabled and are enabled only when
 * their routes are connected.
 */
#include "gui/common/columnvaluelist.h"
#include "gui/common/saveshortcut.h"
#include "gui/records/recordeditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

// Building RecordEditor's controls; the commands live in recordeditor.cpp.

namespace {

// Every helper sets the object name that findChild uses later to locate the widget.
QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* dropDown(QWidget* parent, const char* name, int minimumWidth)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(minimumWidth);
    // At most 24 entries open at once, so long item lists scroll instead of covering the screen.
    c->setMaxVisibleItems(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLineEdit* edit(QWidget* parent, const char* name, int width)
{
    // Line edits start at "0", a value that readTypedInteger accepts even if the user types
    // nothing.
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(width);
    return e;
}

} // namespace

// Two rows (the selectors, then the buttons) so the window still fits a
// main window of 1024 pixels beside its side panel.
QWidget* RecordEditor::buildSelectors()
{
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* selectors = new QHBoxLayout;
    m_categories = dropDown(box, "categoryChoice", 120);  // ComboBox1
    m_items = dropDown(box, "itemChoice", 160);           // ComboBox2
    m_slots = dropDown(box, "slotChoice", 120);           // ComboBox3
    // Each label is placed just before its combo box, with 8 pixels between the pairs.
    const std::pair<const char*, QComboBox*> labelled[] = {{"数据名称", m_categories}, {"序号", m_items}, {"游戏进度", m_slots}};
    for (const auto& [text, combo] : labelled) {
        selectors->addWidget(new QLabel(QString::fromUtf8(text), box));
        selectors->addWidget(combo);
        selectors->addSpacing(8);
    }
    selectors->addStretch();
    auto* buttons = new QHBoxLayout;
    // names[i] and texts[i] describe the same button, so both arrays must keep five entries in the
    // same order.
    const char* names[] = {"readSlotButton", "saveSlotButton", "addItemButton", "removeItemButton", "findUsagesButton"};  // Button1..Button4
    const char* texts[] = {"读取进度", "保存进度", "添加项目", "删除项目", "查找引用"};
    for (int i = 0; i < 5; ++i)
        buttons->addWidget(button(box, names[i], texts[i]));
    // The save shortcut is bound to the save button found by its name on the line above.
    addSaveShortcut(this, box->findChild<QPushButton*>(QStringLiteral("saveSlotButton")));  // 保存进度
    buttons->addStretch();
    // The spreadsheet routes on a row of their own, so the editor fits a 1024 x 768 screen.
    auto* sheets = new QHBoxLayout;
    // The spreadsheet routes come with their own work; until then they stay off.
    // Button5, Button6, Button11, Button12
    const char* sheetNames[] = {"exportExcelButton", "importExcelButton", "quickExportExcelButton", "quickImportExcelButton"};
    const char* sheetTexts[] = {"导出Excel", "导入Excel", "导出Excel(快速)", "导入Excel(快速)"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(box, sheetNames[i], sheetTexts[i]);
        b->setEnabled(false);
        sheets->addWidget(b);
    }
    sheets->addStretch();
    rows->addLayout(selectors);
    rows->addLayout(buttons);
    rows->addLayout(sheets);
    return box;
}

QWidget* RecordEditor::buildBulkBar()
{
    auto* bar = new QWidget(this);
    // Two rows (selection, then the assignment), so "赋值选中" stays inside a 1024 x 768 screen.
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(button(bar, "selectAllButton", "全选"));
    row->addWidget(button(bar, "selectNoneButton", "全不选"));
    row->addWidget(button(bar, "invertSelectionButton", "反选"));
    row->addSpacing(6);
    m_checkedScope = new QRadioButton(QStringLiteral("选中项目"), bar);
    m_checkedScope->setObjectName(QStringLiteral("checkedScopeRadio"));
    // Checked scope is the default, so bulkChange works on the checked lines unless the range
    // radio is chosen.
    m_checkedScope->setChecked(true);
    m_rangeScope = new QRadioButton(QStringLiteral("指定范围"), bar);
    m_rangeScope->setObjectName(QStringLiteral("rangeScopeRadio"));
    row->addWidget(m_checkedScope);
    row->addWidget(m_rangeScope);
    row->addStretch();
    row = new QHBoxLayout;
    rows->addLayout(row);
    m_from = edit(bar, "rangeFromEdit", 48);  // Edit1
    m_to = edit(bar, "rangeToEdit", 48);      // Edit2
    // Line numbers only; Enter rereads the slot.
    for (QLineEdit* e : {m_from, m_to})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    // From and To take line numbers of the list, not item numbers.
    row->addWidget(new QLabel(QStringLiteral("From:"), bar));
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To:"), bar));
    row->addWidget(m_to);
    m_operation = dropDown(bar, "operationChoice", 48);  // ComboBox4
    // "=" is first and so selected at start; these texts are what parseRBulkOp reads.
    m_operation->addItems({QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
                           QStringLiteral("*"), QStringLiteral("/")});
    row->addWidget(m_operation);
    m_operand = new QLineEdit(QStringLiteral("0"), bar);
    m_operand->setObjectName(QStringLiteral("operandEdit"));
    m_operand->setMinimumWidth(60);
    m_operand->setMaximumWidth(160);
    // Stretch factor 1 lets the operand take the spare width of the row, between its 60 and 160
    // pixel limits.
    row->addWidget(m_operand, 1);
    row->addWidget(button(bar, "assignButton", "赋值选中"));
    row->addStretch();
    return bar;
}

void RecordEditor::buildControls()
{
    setObjectName(QStringLiteral("RecordEditor"));
    setWindowTitle(QStringLiteral("R文件编辑"));
    m_list = new ColumnValueList(ColumnValueList::Lines::Checkable, this);
    m_list->setObjectName(QStringLiteral("valueList"));
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("statusBar"));
    m_status->setSizeGripEnabled(false);
    QFont statusFont = m_status->font();
    statusFont.setPointSize(10);
    m_status->setFont(statusFont);
    m_status->setStyleSheet(QStringLiteral("QStatusBar { color: black; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(buildSelectors());
    layout->addWidget(m_list, 1);
    layout->addWidget(buildBulkBar());
    layout->addWidget(m_status);
    // The starting size; fitToFreeArea resizes the window to the main window's free area once when
    // it is first shown.
    resize(980, 640);
}

void RecordEditor::connectControls()
{
    auto click = [this](const char* name, auto handler) {
        // The name must match an objectName set in buildSelectors or buildBulkBar.
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    click("readSlotButton", [this] { readSlot(); });
    click("saveSlotButton", [this] { saveSlot(); });
    click("addItemButton", [this] { appendItem(); });
    click("removeItemButton", [this] { removeLastItem(); });
    click("findUsagesButton", [this] { findItemUsages(); });
    click("selectAllButton", [this] { m_list->mark(ColumnValueList::Mark::All); });
    click("selectNoneButton", [this] { m_list->mark(ColumnValueList::Mark::None); });
    click("invertSelectionButton", [this] { m_list->mark(ColumnValueList::Mark::Invert); });
    click("assignButton", [this] { bulkChange(); });
    // activated fires only on the user's choice, not on setCurrentIndex, so showChange and arrange
    // can set the combos without re-entering selectCategory or selectItem.
    connect(m_categories, &QComboBox::activated, this, [this](int c) { selectCategory(c); });
    connect(m_items, &QComboBox::activated, this, [this](int n) { selectItem(n); });
    connect(m_from, &QLineEdit::returnPressed, this, [this] { readSlot(); });
    connect(m_to, &QLineEdit::returnPressed, this, [this] { readSlot(); });
    // A single click shows the line's note in the status bar; a row outside the line map clears
    // it.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int line = m_list->row(it);
        m_status->showMessage(line >= 0 && line < int(m_lines.size()) ? m_lines[size_t(line)].note : QString());
    });
    // A double click opens the editor for that line; editLine rejects rows outside the map.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { editLine(m_list->row(it)); });
}

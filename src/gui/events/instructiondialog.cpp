// Building an instruction dialog from its row: one line per field, number
// boxes with their "变量" boxes and quick-pick lists, lists, check boxes,
// radio groups, the jump condition and the colour word.

#include "gui/events/instructiondialog.h"
#include "gui/events/palettecolourpicker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object name of a word's control: word 3 with suffix "var" gives "p3var", word 0 with no suffix
// gives "p0".
QString wordName(int word, const char* suffix = "")
{
    return QStringLiteral("p%1%2").arg(word).arg(QLatin1String(suffix));
}

QComboBox* makeCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The box is sized by 22 characters plus an icon rather than by its lines, so long lists do
    // not widen the dialog; up to 24 lines show when it is open.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(22);
    combo->setMaxVisibleItems(24);
    return combo;
}

}  // namespace

// Builds every control once from the given row; m_spec starts at that row, and load may later
// point it at another row of the same class with the same field count.
InstructionDialog::InstructionDialog(const DialogSpec& layout, QWidget* parent)
    : QDialog(parent)
    , m_layout(layout)
    , m_spec(&layout)
{
    setObjectName(layout.className);
    setWindowTitle(layout.caption);
    // One FieldUi per field, in field order; ui(i) and spec(i) both rely on this indexing.
    m_ui.resize(layout.fields.size());

    auto* outer = new QVBoxLayout(this);
    m_body = new QHBoxLayout;
    outer->addLayout(m_body);
    auto* column = new QVBoxLayout;
    m_body->addLayout(column, 1);
    // Quick-pick fields are skipped here because they are placed into their target number's row,
    // which must already exist.
    for (int i = 0; i < fieldCount(); ++i)
        if (m_layout.fields[size_t(i)].kind != FieldKind::QuickPick)
            buildField(i, formFor(m_layout.fields[size_t(i)].group, column));
    // A second pass attaches the quick-pick lists now that every number row is built.
    for (int i = 0; i < fieldCount(); ++i)
        if (m_layout.fields[size_t(i)].kind == FieldKind::QuickPick)
            attachQuickPick(i);
    // The stretch keeps the forms packed at the top of the column.
    column->addStretch();

    m_extras = new QVBoxLayout;
    outer->addLayout(m_extras);
    auto* buttons = new QDialogButtonBox(this);
    // The object names "ok" and "cancel" let the buttons be found by name.
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    // accepted reaches the overridden accept, which validates the fields before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &InstructionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &InstructionDialog::reject);
    outer->addWidget(buttons);
}

// Fields without a group share one form; each group gets a frame of its own.
QFormLayout* InstructionDialog::formFor(const QString& group, QBoxLayout* column)
{
    // The holder's object name is the lookup key, so a later field of the same group finds this
    // form through findChild; the ungrouped holder is named "form:".
    const QString key = QStringLiteral("form:") + group;
    if (auto* existing = findChild<QWidget*>(key))
        return static_cast<QFormLayout*>(existing->layout());
    QWidget* holder = group.isEmpty() ? new QWidget(this) : new QGroupBox(group, this);
    holder->setObjectName(key);
    auto* form = new QFormLayout(holder);
    // The ungrouped form drops its margins so that it sits flush in the column.
    if (group.isEmpty())
        form->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    return form;
}

void InstructionDialog::buildField(int field, QFormLayout* form)
{
    const FieldSpec& f = m_layout.fields[size_t(field)];
    FieldUi& u = ui(field);
    // Each kind fills its FieldUi slots and u.widgets, the list that load enables or disables as a
    // whole.
    switch (f.kind) {
    case FieldKind::Number:
    case FieldKind::HexAddress:
    case FieldKind::HighByte:
        buildNumber(field, form);
        return;
    case FieldKind::List:
    case FieldKind::Cond:
        buildList(field, form);
        return;
    case FieldKind::Check:
        u.check = new QCheckBox(f.label, this);
        u.check->setObjectName(wordName(f.word));
        u.widgets = {u.check};
        form->addRow(u.check);
        return;
    case FieldKind::Radio: {
        auto* box = new QGroupBox(f.label, this);
        box->setObjectName(wordName(f.word));
        auto* layout = new QHBoxLayout(box);
        u.radio = new QButtonGroup(box);
        for (int i = 0; i < f.lines.size(); ++i) {
            auto* button = new QRadioButton(f.lines[i], box);
            // Each button's id is its line index, so checkedId and the line lookup in load use the
            // same numbering.
            u.radio->addButton(button, i);
            layout->addWidget(button);
        }
        u.widgets = {box};
        form->addRow(box);
        return;
    }
    case FieldKind::Colour: {
        u.colour = new PaletteColourPicker(this);
        u.colour->setObjectName(wordName(f.word));
        u.colour->setWordReadOnly(f.readOnly);
        u.label = new QLabel(f.label, this);
        u.widgets = {u.colour};
        form->addRow(u.label, u.colour);
        // A non-zero bit gives the field a "变量" box, placed on its own row below the picker;
        // storeFlagWord adds that bit into word 2.
        if (f.bit) {
            u.var = new QCheckBox(QStringLiteral("变量"), this);
            u.var->setObjectName(wordName(f.word, "var"));
            u.widgets.push_back(u.var);
            form->addRow(QString(), u.var);
        }
        return;
    }
    // Quick-pick lists are built later, by attachQuickPick.
    case FieldKind::QuickPick:
        return;
    }
}

void InstructionDialog::buildNumber(int field, QFormLayout* form)
{
    const FieldSpec& f = m_layout.fields[size_t(field)];
    FieldUi& u = ui(field);
    // The suffix keeps object names apart: word 4 as a hex address becomes "p4addr", as a high
    // byte "p4high".
    const char* suffix = f.kind == FieldKind::HexAddress ? "addr" : f.kind == FieldKind::HighByte ? "high" : "";
    u.edit = new QLineEdit(this);
    u.edit->setObjectName(wordName(f.word, suffix));
    u.edit->setMaximumWidth(110);
    u.label = new QLabel(f.label, this);
    u.row = new QHBoxLayout;
    u.row->addWidget(u.edit);
    u.widgets = {u.edit};
    // An optional unit label follows the box.
    if (!f.suffix.isEmpty())
        u.row->addWidget(new QLabel(f.suffix, this));
    if (f.bit) {
        u.var = new QCheckBox(QStringLiteral("变量"), this);
        u.var->setObjectName(wordName(f.word, "var"));
        u.row->addWidget(u.var);
        u.widgets.push_back(u.var);
    }
    // The trailing stretch must stay last; attachQuickPick inserts just before it.
    u.row->addStretch();
    form->addRow(u.label, u.row);
}

void InstructionDialog::buildList(int field, QFormLayout* form)
{
    const FieldSpec& f = m_layout.fields[size_t(field)];
    FieldUi& u = ui(field);
    const bool cond = f.kind == FieldKind::Cond;
    // The condition list is named "cond" rather than by a word, because it sets the jump
    // condition, not a word.
    u.combo = makeCombo(this, cond ? QStringLiteral("cond") : wordName(f.word));
    u.label = new QLabel(f.label, this);
    u.widgets = {u.combo};
    form->addRow(u.label, u.combo);
    // Only category-name lists refill other lists; activated is emitted only for a user's choice,
    // so setCurrentIndex during load triggers no refill.
    if (f.source == ListSource::CategoryNames || f.source == ListSource::AllCategoryNames)
        connect(u.combo, &QComboBox::activated, this, [this, field] { categoryActivated(field); });
}

// A quick-pick list stands beside the number box it writes into.
void InstructionDialog::attachQuickPick(int field)
{
    const FieldSpec& f = m_layout.fields[size_t(field)];
    // f.target is the index of the number field the list writes into.
    FieldUi& target = ui(f.target);
    FieldUi& u = ui(field);
    u.combo = makeCombo(this, wordName(m_layout.fields[size_t(f.target)].word, "pick"));
    u.combo->setToolTip(f.label);
    u.combo->setPlaceholderText(f.label);
    u.widgets = {u.combo};
    // row is set only by buildNumber, so a list whose target is not a number-like field is created
    // but placed in no layout.
    if (target.row) {
        // A row of box, "变量" box and stretch has count 3, so the list goes in at index 2; stretch
        // factor 1 lets it take the spare width.
        const int stretch = target.row->count() - 1;  // before the trailing stretch
        target.row->insertWidget(stretch, u.combo, 1);
    }
    connect(u.combo, &QComboBox::activated, this, [this, field](int line) { quickPicked(field, line); });
}

int InstructionDialog::findField(FieldKind kind, int word) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldSpec& f = m_layout.fields[size_t(i)];
        // A negative word matches any word of that kind; the first such field in field order wins.
        if (f.kind == kind && (word < 0 || f.word == word))
            return i;
    }
    return -1;
}

void InstructionDialog::accept()
{
    QString error;
    // The store works on a copy of the loaded entry, so words no control covers keep their loaded
    // values, and a failed store leaves m_result as it was.
    Tattrib result = m_loaded;
    if (!store(result, &error)) {
        // Without an environment the error is not shown; either way the dialog stays open because
        // QDialog::accept is not reached.
        if (m_env)
            m_env->prompts.message(error, windowTitle());
        return;
    }
    m_result = std::move(result);
    QDialog::accept();
}

// The entry is written only when OK was accepted; on cancel it stays untouched.
bool InstructionDialog::edit(Tattrib& entry)
{
    load(entry);
    if (exec() != QDialog::Accepted)
        return false;
    entry = m_result;
    return true;
}

// Moving an instruction's words into the dialog's controls and back.

#include "gui/events/instructiondialog.h"
#include "gui/events/instructionlists.h"
#include "gui/events/listmapping.h"
#include "gui/events/palettecolourpicker.h"

#include "core/events/eventedit.h"
#include "core/events/instructiontable.h"
#include "core/model/integertext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

int entryWord(const Tattrib& entry, int k)
{
    // A negative index, or one past the entry's words, reads as 0.
    return k >= 0 && k < int(entry.par.size()) ? entry.par[size_t(k)] : 0;
}

void setEntryWord(Tattrib& entry, int k, int value)
{
    // The int16_t cast keeps the low 16 bits: 70000 is stored as 4464, 40000 as −25536.
    if (k >= 0 && k < int(entry.par.size()))
        entry.par[size_t(k)] = int16_t(value);
}

namespace {

bool parseNumber(const QString& text, int& out)
{
    int32_t n = 0;
    // The text is trimmed first; out is left unchanged when parsing fails.
    if (!parseValueInteger(text.trimmed(), n))
        return false;
    out = n;
    return true;
}

bool parseAddress(const QString& text, uint32_t& out)
{
    bool ok = false;
    const qulonglong n = text.trimmed().toULongLong(&ok, 16);
    // The value is parsed as hex; "FFFFFFFF" is the largest accepted, and "100000000" fails.
    if (!ok || n > 0xFFFFFFFFULL)
        return false;
    out = uint32_t(n);
    return true;
}

bool isCategoryDependent(const FieldSpec& f)
{
    // These lists take their lines from the category chosen in another field.
    return f.source == ListSource::CategoryItems || f.source == ListSource::CategoryOffsets;
}

bool hasFlagWord(const DialogSpec& spec)
{
    // Word 2 is rewritten on store only for rows with a "变量" box or a high-byte field.
    for (const FieldSpec& f : spec.fields)
        if (f.bit || f.kind == FieldKind::HighByte)
            return true;
    return false;
}

}  // namespace

// ---- Loading ----------------------------------------------------------------

void InstructionDialog::load(const Tattrib& entry)
{
    // Code 50 finds its row by the sub-command in word 1; other codes by the code itself.
    const DialogSpec* row = entry.attribnum == 50 ? dialogSpecForSub50(entryWord(entry, 1))
                                                  : dialogSpecForCode(entry.attribnum);
    // The found row is used only if it has this dialog's class and the same field count, because
    // the controls were built from m_layout; otherwise m_layout itself is used.
    m_spec = row && row->className == m_layout.className && row->fields.size() == m_layout.fields.size()
                 ? row
                 : &m_layout;
    setWindowTitle(m_spec->caption);
    m_loaded = entry;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldSpec& f = spec(i);
        if (ui(i).label)
            ui(i).label->setText(f.label);
        // The condition list is usable only for jump codes and a quick-pick list always; any other
        // field only when the entry has its word, so an entry of 3 words disables the field for
        // word 3.
        const bool usable = f.kind == FieldKind::Cond ? isJumpCode(env().table, entry.attribnum)
                                                      : f.kind == FieldKind::QuickPick || f.word < int(entry.par.size());
        for (QWidget* w : ui(i).widgets)
            w->setEnabled(usable);
    }
    // Independent fields load first, so the category lists and "变量" boxes hold the loaded values
    // before dependent lists read chosenCategory and quick-pick lists check their target's box.
    for (int i = 0; i < fieldCount(); ++i)
        if (!isCategoryDependent(spec(i)) && spec(i).kind != FieldKind::QuickPick)
            loadField(i, entry);
    for (int i = 0; i < fieldCount(); ++i) {
        if (spec(i).kind == FieldKind::QuickPick)
            presetQuickPick(i, entry);
        else if (isCategoryDependent(spec(i)))
            loadDependent(i, entry);
    }
    // The hook runs after every control is filled.
    afterLoad(entry);
}

void InstructionDialog::loadField(int field, const Tattrib& entry)
{
    const FieldSpec& f = spec(field);
    FieldUi& u = ui(field);
    const int word = entryWord(entry, f.word);
    // Word 2 holds the bits of the "变量" boxes.
    const int flags = entryWord(entry, 2);
    if (u.var)
        u.var->setChecked(f.flag ? flags != 0 : (flags & f.bit) != 0);
    switch (f.kind) {
    case FieldKind::Number: u.edit->setText(QString::number(word)); break;
    case FieldKind::HexAddress: {
        // The two words form one address, low word first: 0x1234 followed by 0x0056 shows
        // "561234".
        const uint32_t address = uint16_t(word) | uint32_t(uint16_t(entryWord(entry, f.word + 1))) << 16;
        u.edit->setText(QString::number(address, 16).toUpper());
        break;
    }
    // Bits 8–15 of the word: 0x0305 shows 3.
    case FieldKind::HighByte: u.edit->setText(QString::number((uint16_t(word) >> 8) & 0xFF)); break;
    case FieldKind::List:
        fillList(field);
        // The list is refilled before the line is chosen, so the line is looked up among the new
        // lines.
        u.combo->setCurrentIndex(lineForWord(f.map, word, u.combo->count()));
        break;
    case FieldKind::Check: u.check->setChecked(word != 0); break;
    case FieldKind::Radio: {
        const int line = lineForWord(f.map, word, int(u.radio->buttons().size()));
        // Exclusivity is turned off so that every button can end up unchecked when no line
        // matches, then turned back on.
        u.radio->setExclusive(false);
        for (QAbstractButton* b : u.radio->buttons())
            b->setChecked(u.radio->id(b) == line);
        u.radio->setExclusive(true);
        break;
    }
    case FieldKind::Cond:
        u.combo->clear();
        u.combo->addItems(m_spec->condLines.isEmpty() ? defaultCondLines() : m_spec->condLines);
        // labelway 1 selects the first line; any other value the second.
        u.combo->setCurrentIndex(entry.labelway == 1 ? 0 : 1);
        break;
    case FieldKind::Colour:
        u.colour->setPalette(env().ctx.pictures.paletteTable);
        u.colour->setBackgroundMode(false);
        // The second argument is true when the field has no "变量" box or the box is ticked.
        u.colour->setWord(word, !u.var || u.var->isChecked());
        break;
    case FieldKind::QuickPick: break;
    }
}

void InstructionDialog::fillList(int field)
{
    const FieldSpec& f = spec(field);
    // Lists that do not depend on a category are filled with category 0.
    const int category = isCategoryDependent(f) ? chosenCategory(f.categoryField) : 0;
    // Fixed lines come first, so the source's lines start after them.
    QStringList lines = f.lines;
    lines += listSourceLines(env(), f.source, category);
    QComboBox* combo = ui(field).combo;
    combo->clear();
    combo->addItems(lines);
}

int InstructionDialog::chosenCategory(int categoryField) const
{
    if (categoryField < 0 || categoryField >= fieldCount())
        return -1;
    const int line = m_ui[size_t(categoryField)].combo->currentIndex();
    return line < 0 ? -1 : line + 1;
}

void InstructionDialog::loadDependent(int field, const Tattrib& entry)
{
    fillList(field);
    const FieldSpec& f = spec(field);
    ui(field).combo->setCurrentIndex(lineForWord(f.map, entryWord(entry, f.word), ui(field).combo->count()));
}

// A quick-pick list follows its number only while the number is a constant.
void InstructionDialog::presetQuickPick(int field, const Tattrib& entry)
{
    fillList(field);
    const FieldSpec& f = spec(field);
    const FieldUi& target = ui(f.target);
    QComboBox* combo = ui(field).combo;
    // Cleared first, so a list whose number is a variable, or the memory list, shows no choice.
    combo->setCurrentIndex(-1);
    if ((target.var && target.var->isChecked()) || f.source == ListSource::MemoryList)
        return;
    const int value = entryWord(entry, spec(f.target).word);
    if (f.source != ListSource::CategoryOffsets) {
        combo->setCurrentIndex(lineForWord(f.map, value, combo->count()));
        return;
    }
    // The offset list shows the value that starts at or after the stored offset.
    const auto lines = categoryOffsetLines(env().ctx, chosenCategory(f.categoryField), false);
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].offset >= value) {
            combo->setCurrentIndex(i);
            target.edit->setText(QString::number(lines[size_t(i)].offset));
            return;
        }
    }
}

void InstructionDialog::quickPicked(int field, int line)
{
    const FieldSpec& f = spec(field);
    const FieldUi& target = ui(f.target);
    // Nothing is written while the target box holds a variable.
    if (line < 0 || (target.var && target.var->isChecked()))
        return;
    // Plain lists write the line index; the memory and offset lists below replace it with their
    // value, but keep the index when the line lies past their end.
    QString value = QString::number(line);
    if (f.source == ListSource::MemoryList) {
        const auto& addr = env().ctx.events.memoryList.addr;
        if (line < int(addr.size()))
            value = QString::number(addr[size_t(line)], 16).toUpper();
    } else if (f.source == ListSource::CategoryOffsets) {
        const auto lines = categoryOffsetLines(env().ctx, chosenCategory(f.categoryField), false);
        if (line < int(lines.size()))
            value = QString::number(lines[size_t(line)].offset);
    }
    target.edit->setText(value);
}

// Choosing a category refills the lists that show its items.
void InstructionDialog::categoryActivated(int field)
{
    // Each list that depends on this category is refilled: quick-pick lists are left with no
    // choice, the others select their first line.
    for (int i = 0; i < fieldCount(); ++i) {
        if (spec(i).categoryField != field || !isCategoryDependent(spec(i)))
            continue;
        fillList(i);
        ui(i).combo->setCurrentIndex(spec(i).kind == FieldKind::QuickPick ? -1 : 0);
    }
    // The hook runs after the refill, so a subclass sees the new lines.
    categoryChosen(field);
}

// ---- Storing ----------------------------------------------------------------

bool InstructionDialog::checkFields(QString* error) const
{
    // Every enabled box is checked before any word is stored, so a bad field leaves the entry
    // untouched.
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldSpec& f = m_spec->fields[size_t(i)];
        const FieldUi& u = m_ui[size_t(i)];
        // A colour field is checked through the picker's own word box.
        QLineEdit* edit = f.kind == FieldKind::Colour ? u.colour->wordEdit() : u.edit;
        // Disabled boxes are skipped because store writes nothing for them.
        if (!edit || !edit->isEnabled())
            continue;
        int n = 0;
        uint32_t address = 0;
        const bool ok = f.kind == FieldKind::HexAddress ? parseAddress(edit->text(), address)
                                                         : parseNumber(edit->text(), n);
        if (!ok) {
            if (error)
                *error = QStringLiteral("“%1”不是有效的%2：%3")
                             .arg(f.label, f.kind == FieldKind::HexAddress ? QStringLiteral("十六进制地址")
                                                                           : QStringLiteral("整数"),
                                  edit->text());
            return false;
        }
    }
    return true;
}

bool InstructionDialog::store(Tattrib& entry, QString* error)
{
    if (!checkFields(error))
        return false;
    for (int i = 0; i < fieldCount(); ++i)
        if (spec(i).kind == FieldKind::Cond || ui(i).widgets.empty() || ui(i).widgets.front()->isEnabled())
            storeField(i, entry);
    storeFlagWord(entry);
    return true;
}

void InstructionDialog::storeField(int field, Tattrib& entry) const
{
    const FieldSpec& f = m_spec->fields[size_t(field)];
    const FieldUi& u = m_ui[size_t(field)];
    int n = 0;
    switch (f.kind) {
    case FieldKind::Number:
        // The parse result is not checked again, because checkFields has already passed.
        parseNumber(u.edit->text(), n);
        setEntryWord(entry, f.word, n);
        break;
    case FieldKind::HexAddress: {
        uint32_t address = 0;
        parseAddress(u.edit->text(), address);
        // Low 16 bits go into the field's word, high 16 bits into the next one.
        setEntryWord(entry, f.word, int(address & 0xFFFF));
        setEntryWord(entry, f.word + 1, int(address >> 16));
        break;
    }
    case FieldKind::List:
        // No word is written when the mapping yields none for the current line.
        if (auto w = wordForLine(f.map, u.combo->currentIndex(), u.combo->count()))
            setEntryWord(entry, f.word, *w);
        break;
    case FieldKind::Radio:
        if (auto w = wordForLine(f.map, u.radio->checkedId(), int(u.radio->buttons().size())))
            setEntryWord(entry, f.word, *w);
        break;
    case FieldKind::Check: setEntryWord(entry, f.word, u.check->isChecked() ? 1 : 0); break;
    case FieldKind::Cond: {
        // Nothing changes for a non-jump code or when no line is chosen.
        if (!isJumpCode(m_env->table, entry.attribnum) || u.combo->currentIndex() < 0)
            break;
        const bool onMet = u.combo->currentIndex() == 0;
        // setJumpCondition is called only when the choice differs from the entry's current
        // labelway.
        if (onMet != (entry.labelway == 1))
            setJumpCondition(entry, onMet, m_env->table);
        break;
    }
    case FieldKind::Colour:
        parseNumber(u.colour->wordEdit()->text(), n);
        setEntryWord(entry, f.word, n);
        break;
    // The high byte is stored through storeFlagWord; a quick-pick list writes only through its
    // target's box.
    case FieldKind::HighByte:
    case FieldKind::QuickPick: break;
    }
}

// p2 is the sum of the ticked "变量" boxes, plus the high byte where one is shown.
void InstructionDialog::storeFlagWord(Tattrib& entry) const
{
    // Rows without flags leave word 2 as loaded.
    if (!hasFlagWord(*m_spec))
        return;
    int flags = 0;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldSpec& f = m_spec->fields[size_t(i)];
        const FieldUi& u = m_ui[size_t(i)];
        int n = 0;
        // A disabled "变量" box adds nothing, even when ticked.
        if (u.var && u.var->isEnabled() && u.var->isChecked())
            flags += f.bit;
        // With bit 1 ticked, bit 4 unticked and high byte 3, the flags are 1 + 3 × 256 = 769.
        if (f.kind == FieldKind::HighByte && u.edit->isEnabled() && parseNumber(u.edit->text(), n))
            flags += n * 256;
    }
    // Word 2 is replaced as a whole, so bits not covered by any box are cleared.
    setEntryWord(entry, 2, flags);
}

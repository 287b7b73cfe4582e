#include "core/refs/instructionrefs.h"

#include "core/events/instructiondialogspec.h"

#include <set>

namespace {

bool sourceTarget(ListSource source, RefTarget& target)
{
    auto item = [&](int category) {
        target.kind = TargetKind::RItem;
        target.category = category;
        target.slot = 0;  // instructions name the base records
        return true;
    };
    switch (source) {
    case ListSource::Characters: return item(1);
    case ListSource::Items: return item(2);
    case ListSource::Scenes: return item(3);
    case ListSource::MartialArts: return item(4);
    case ListSource::CategoryItems: return item(-1);
    case ListSource::Battles: target.kind = TargetKind::Battle; return true;
    case ListSource::Dialogues: target.kind = TargetKind::Dialogue; return true;
    case ListSource::Names: target.kind = TargetKind::Name; return true;
    case ListSource::Portraits: target.kind = TargetKind::Portrait; return true;
    default: return false;
    }
}

// A quick pick writes into a number field; that field's word and its
// "变量" box are what the reference is about.
bool refOfField(const DialogSpec& spec, const FieldSpec& f, InstructionWordRef& ref)
{
    ref.caption = spec.caption;
    if (f.kind == FieldKind::Number && f.eventNumber) {
        ref.word = f.word;
        ref.target.kind = TargetKind::Event;
        return true;
    }
    if ((f.kind != FieldKind::List && f.kind != FieldKind::QuickPick) || !sourceTarget(f.source, ref.target))
        return false;
    const FieldSpec* holder = &f;
    if (f.kind == FieldKind::QuickPick) {
        if (f.target < 0 || f.target >= int(spec.fields.size()))
            return false;
        holder = &spec.fields[size_t(f.target)];
    }
    ref.word = holder->word;
    ref.variableBit = holder->flag ? 0 : holder->bit;
    ref.variableFlag = holder->flag;
    // A plain list has no line for a negative word: such a word is a fault.
    // The other mappings give negative words a meaning of their own
    // ("当前场景", "-1无", "-2默认值") or show them as the first line.
    ref.negativeIsNone = f.map != ListMap::Index;
    if (f.source == ListSource::CategoryItems) {
        if (f.categoryField < 0 || f.categoryField >= int(spec.fields.size()))
            return false;
        ref.categoryWord = spec.fields[size_t(f.categoryField)].word;
    }
    return true;
}

void add(std::vector<std::vector<InstructionWordRef>>& table, int key, const DialogSpec& spec)
{
    if (key < 0)
        return;
    if (key >= int(table.size()))
        table.resize(size_t(key) + 1);
    for (const FieldSpec& f : spec.fields) {
        InstructionWordRef ref;
        if (refOfField(spec, f, ref))
            table[size_t(key)].push_back(ref);
    }
}

int word(const Tattrib& entry, int k)
{
    return k >= 0 && k < int(entry.par.size()) ? entry.par[size_t(k)] : 0;
}

}  // namespace

InstructionRefTable::InstructionRefTable()
{
    // The first row for a key is the one its dialog is built from.
    std::set<std::pair<bool, int>> seen;
    for (const DialogSpec& spec : instructionDialogSpecs())
        for (int key : spec.codes)
            if (seen.insert({spec.sub50, key}).second)
                add(spec.sub50 ? m_sub50 : m_codes, key, spec);
}

const std::vector<InstructionWordRef>& InstructionRefTable::refsOf(const Tattrib& entry) const
{
    const int key = entry.attribnum == 50 ? word(entry, 1) : entry.attribnum;
    const auto& table = entry.attribnum == 50 ? m_sub50 : m_codes;
    return key >= 0 && key < int(table.size()) ? table[size_t(key)] : m_none;
}

bool resolveInstructionRef(const InstructionWordRef& ref, const Tattrib& entry, RefTarget& target, int& value)
{
    if (ref.word >= int(entry.par.size()))
        return false;
    const int flags = word(entry, 2);
    if ((ref.variableFlag && flags != 0) || (ref.variableBit && (flags & ref.variableBit)))
        return false;
    value = word(entry, ref.word);
    if (value < 0 && ref.negativeIsNone)
        return false;
    target = ref.target;
    if (ref.categoryWord >= 0)
        target.category = qMax(0, word(entry, ref.categoryWord)) + 1;  // a negative line shows line 0
    return true;
}

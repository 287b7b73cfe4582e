#pragma once
// Which instruction words name something, read from the instruction dialog
// table: a pick list of characters names an R item, a dialogue list a
// dialogue line, and so on. Words a dialog shows as plain numbers are not
// references unless the table marks them (event numbers).

#include "core/events/eventtypes.h"
#include "core/refs/referencetypes.h"

#include <QString>
#include <vector>

struct InstructionWordRef {
    int word = 0;                // k of par[k]; the code word is 0
    RefTarget target;            // RItem with category -1: the category comes from `categoryWord`
    int categoryWord = -1;       // word holding the chosen category line (category = line + 1)
    bool negativeIsNone = true;  // a negative word names nothing
    int variableBit = 0;         // instruction 50: the word is a variable number when p2 has this bit
    bool variableFlag = false;   // instruction 50: ... when p2 is not 0
    QString caption;             // the dialog's caption, which names the instruction
};

/// The references of every instruction code and instruction-50 sub-command.
class InstructionRefTable {
public:
    InstructionRefTable();
    /// The words of `entry` that hold references (empty for codes without any).
    const std::vector<InstructionWordRef>& refsOf(const Tattrib& entry) const;

private:
    std::vector<std::vector<InstructionWordRef>> m_codes;
    std::vector<std::vector<InstructionWordRef>> m_sub50;
    std::vector<InstructionWordRef> m_none;
};

/// The target a reference word names in `entry`, or false when the word
/// holds nothing (a "none" value or a variable number). `value` gets the word.
bool resolveInstructionRef(const InstructionWordRef& ref, const Tattrib& entry, RefTarget& target, int& value);

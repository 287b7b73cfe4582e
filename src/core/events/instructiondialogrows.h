#pragma once
// Short builders for the rows of the instruction dialog table.

#include "core/events/instructiondialogspec.h"

namespace InstructionRows {

inline FieldSpec numText(int word, const QString& label, int bit = 0)
{
    FieldSpec f;
    f.kind = FieldKind::Number;
    f.word = word;
    f.label = label;
    f.bit = bit;
    return f;
}

/// A number box; `bit` is the value of its "变量" box in p2 (0 = none).
inline FieldSpec num(int word, const char* label, int bit = 0)
{
    return numText(word, QString::fromUtf8(label), bit);
}

/// A number box with the single flag p2 as its "变量" box.
inline FieldSpec flagNum(int word, const char* label)
{
    FieldSpec f = num(word, label, 1);
    f.flag = true;
    return f;
}

inline FieldSpec list(int word, const char* label, ListSource source, ListMap map = ListMap::Index,
                      const QStringList& lines = {})
{
    FieldSpec f;
    f.kind = FieldKind::List;
    f.word = word;
    f.label = QString::fromUtf8(label);
    f.source = source;
    f.map = map;
    f.lines = lines;
    return f;
}

inline FieldSpec fixed(int word, const char* label, const QStringList& lines, ListMap map = ListMap::Index)
{
    return list(word, label, ListSource::Fixed, map, lines);
}

/// A quick-pick list writing into the number field at index `target`.
inline FieldSpec pick(const char* label, ListSource source, int target, ListMap map = ListMap::Index)
{
    FieldSpec f = list(0, label, source, map);
    f.kind = FieldKind::QuickPick;
    f.target = target;
    return f;
}

/// A list whose lines follow the category chosen in the list at index `categoryField`.
inline FieldSpec dependent(FieldSpec f, int categoryField)
{
    f.categoryField = categoryField;
    return f;
}

inline FieldSpec check(int word, const char* label)
{
    FieldSpec f = num(word, label);
    f.kind = FieldKind::Check;
    return f;
}

inline FieldSpec radio(int word, const char* label, const QStringList& lines, ListMap map)
{
    FieldSpec f = fixed(word, label, lines, map);
    f.kind = FieldKind::Radio;
    return f;
}

inline FieldSpec cond()
{
    FieldSpec f;
    f.kind = FieldKind::Cond;
    f.word = -1;
    f.label = QStringLiteral("跳转条件");
    return f;
}

inline FieldSpec colour(int word, const char* label, int bit = 0)
{
    FieldSpec f = num(word, label, bit);
    f.kind = FieldKind::Colour;
    return f;
}

/// A number box holding an event number.
inline FieldSpec eventNumber(FieldSpec f)
{
    f.eventNumber = true;
    return f;
}

inline FieldSpec inGroup(FieldSpec f, const char* group)
{
    f.group = QString::fromUtf8(group);
    return f;
}

inline FieldSpec withSuffix(FieldSpec f, const char* suffix)
{
    f.suffix = QString::fromUtf8(suffix);
    return f;
}

}  // namespace InstructionRows

/// Appends the rows of the instruction-50 sub-command dialogs.
void addSub50Rows(std::vector<DialogSpec>& table);

#pragma once
// The jump invariant, checked independently of the decoder and the editing
// primitives: the entries are laid out on a line of words, and every jump's
// stored offset must equal the word position of its label minus the word
// position just after the jump. Only raw fields and the instruction table are
// read here, never the helpers under test (walks, distances, label lookups).

#include "core/events/eventtypes.h"

#include <QString>
#include <map>

namespace oracle {

/// The offset a jump holds: the yes word when it is not 0, else the no word.
inline int storedOffset(const Tattrib& jump, const TKDEFini& table)
{
    const int code = jump.attribnum;
    if (code < 0 || code >= int(table.KDEFterm.size()))
        return 0;
    const TKDEFterm& t = table.KDEFterm[size_t(code)];
    const auto word = [&jump](int k) { return k >= 0 && k < int(jump.par.size()) ? int(jump.par[size_t(k)]) : 0; };
    return word(t.yesjump) != 0 ? word(t.yesjump) : word(t.nojump);
}

/// Empty when every jump has exactly one label, every label one jump, and the
/// offsets reach their labels; otherwise what is wrong, in English.
inline QString jumpInvariantProblem(const Tevent& ev, const TKDEFini& table)
{
    std::map<int, int> jumpEnd, labelAt;  // label number -> word position
    int position = 0;
    for (size_t i = 0; i < ev.attrib.size(); ++i) {
        const Tattrib& a = ev.attrib[i];
        if (a.labelstatus == -1) {
            if (!labelAt.emplace(a.labelfrom, position).second)
                return QStringLiteral("two labels for jump %1").arg(a.labelfrom);
            continue;
        }
        position += int(a.par.size());
        if (a.labelstatus >= 0 && !jumpEnd.emplace(a.labelstatus, position).second)
            return QStringLiteral("label number %1 used by two jumps").arg(a.labelstatus);
    }
    if (jumpEnd.size() != labelAt.size())
        return QStringLiteral("%1 labels for %2 jumps").arg(labelAt.size()).arg(jumpEnd.size());
    for (const Tattrib& a : ev.attrib) {
        if (a.labelstatus < 0)
            continue;
        const auto label = labelAt.find(a.labelstatus);
        if (label == labelAt.end())
            return QStringLiteral("jump %1 has no label").arg(a.labelstatus);
        const int reach = label->second - jumpEnd[a.labelstatus];
        if (storedOffset(a, table) != reach)
            return QStringLiteral("jump %1: offset %2, its label lies %3 words away")
                .arg(a.labelstatus).arg(storedOffset(a, table)).arg(reach);
    }
    return QString();
}

} // namespace oracle

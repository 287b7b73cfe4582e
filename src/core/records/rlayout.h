#pragma once
// The R file layout of [R_Modify]: field definitions per category, grouped
// into lines (a head and its members, repeated `datanum` times per item).

#include "core/model/gamecontext.h"
#include "core/model/records.h"

#include <QString>
#include <vector>

class IniFile;

/// Fills ctx.RLayout, RTypeNames and RTypeFieldCounts from [R_Modify] of ctx.iniPath.
/// A value of the wrong shape leaves its definition all zero; a piece or count
/// that is not an integer ends the load (false and a reason; what was filled stays).
bool LoadRLayout(GameContext& ctx, QString* error = nullptr);
bool LoadRLayout(GameContext& ctx, const IniFile& ini, QString* error = nullptr);

/// One data(c,j) value: six integers and two texts separated by blanks. A value
/// that does not split into exactly eight pieces gives an all-zero definition;
/// false and a reason when one of the six numbers is not an integer.
bool parseRDefinition(const QString& value, TRtermini& out, QString* error = nullptr);

/// One line of an item as the layout describes it.
struct RLineShape {
    int head = 0;         // index of the head definition
    int repetitions = 0;  // the head's datanum
    int members = 0;      // definitions head .. head + members - 1 (cut to the layout)
};

/// The lines of an item, in definition order (one per head with datanum > 0).
std::vector<RLineShape> RLineShapes(const TRini& layout);
/// Bytes of one item: the sum over lines of repetitions x member widths.
qint64 RItemSize(const TRini& layout);
/// Values of one item: the sum over lines of repetitions x members.
qint64 RItemValueCount(const TRini& layout);
/// The definition that describes member `member` of line `line`, nullptr when none.
const TRtermini* RMemberDefinition(const TRini& layout, int line, int member);

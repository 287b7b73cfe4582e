#pragma once
// The R file layout of [R_Modify]: field definitions per category, grouped
// into lines (a head and its members, repeated `datanum` times per item).

#include <QString>
#include <cstdint>
#include <vector>

class IniFile;
struct GameConfig;
struct RecordsState;

/// One field definition of an R category.
struct TRtermini {
    int16_t datanum = 0;   // repeat count of the group starting here; <= 0 marks a member
    int16_t incnum = 0;    // definitions in the group
    int16_t datalen = 0;
    int16_t isstr = 0;
    int16_t isname = 0;
    int16_t quote = -1;    // referenced category, negative = none
    QString name;
    QString note;
};

struct TRini {
    std::vector<TRtermini> Rterm;
};

/// Where a display line of an editor points: line, repetition and member of an item.
struct Tselect {
    int16_t pos1 = 0;  // line
    int16_t pos2 = 0;  // repetition
    int16_t pos3 = 0;  // member
    QString name;
    int16_t quote = -1;
    QString note;
};

/// Fills records.RLayout, RTypeNames and RTypeFieldCounts from [R_Modify] of config.iniPath.
/// A value of the wrong shape leaves its definition all zero; a piece or count
/// that is not an integer ends the load (false and a reason; what was filled stays).
bool loadRLayout(const GameConfig& config, RecordsState& records, QString* error = nullptr);
bool loadRLayout(RecordsState& records, const IniFile& ini, QString* error = nullptr);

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
std::vector<RLineShape> rLineShapes(const TRini& layout);
/// Bytes of one item: the sum over lines of repetitions x member widths.
qint64 rItemSize(const TRini& layout);
/// Values of one item: the sum over lines of repetitions x members.
qint64 rItemValueCount(const TRini& layout);
/// The definition that describes member `member` of line `line`, nullptr when none.
const TRtermini* rMemberDefinition(const TRini& layout, int line, int member);

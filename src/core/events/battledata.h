#pragma once
// The battle data file (`WarDefine`): battles of one fixed size back to back,
// laid out by [W_Modify] (the R field columns plus the battle field number
// and starting-position columns). No header, index or padding.

#include "core/events/eventsstate.h"
#include "core/model/gameconfig.h"
#include "core/events/battletypes.h"
#include "core/records/recordtree.h"
#include <QString>

/// Parses one `data(`i`)` value: eleven blank-separated pieces. Returns false
/// with a reason when a piece that should be an integer is not (reading then
/// stops); a value of another piece count gives an all-zero definition and true.
bool parseWarTerm(const QString& value, TWtermini& out, QString* error = nullptr);

/// `loadWarLayout`: fills `events.WarLayout` from [W_Modify] typedataitem and
/// data(i), and `events.WarSelectContinue` from selectcontinue. A bad integer
/// ends reading (the user is not told); what was read stays, and the result
/// is false with the reason for the log.
bool loadWarLayout(const GameConfig& config, EventsState& events, QString* error = nullptr);
/// The same from any ini file into a layout.
bool readWarLayout(const QString& iniPath, TWini& layout, int* selectContinue = nullptr, QString* error = nullptr);

/// Bytes of one battle: sum over heads of datanum x (widths of its members).
qint64 warItemSize(const TWini& layout);

/// `appendWarItem`: appends a zeroed battle built from the layout, copying
/// `source` over it when given. Returns the new battle's index.
int appendWarItem(TWfile& file, const TWini& layout, const TRdata* source = nullptr);

/// `loadWarFile`: reads every whole battle (size div item size; surplus bytes
/// ignored) and runs locateWarLines. False + reason when the file is missing
/// or unreadable, or the item size is 0; `file` is then unchanged.
bool loadWarFile(const QString& path, const TWini& layout, TWfile& file, QString* error = nullptr);

/// The battle file an editor or an import works on: loadWarFile, except that
/// a missing file is a game without battles yet, an empty list (true) that
/// the first save creates. A file that exists and cannot be read still fails.
bool loadEditedWarFile(const QString& path, const TWini& layout, TWfile& file, QString* error = nullptr);

/// `locateWarLines`: namepos = line of the last head with isname 1 (-1 when
/// none); mappos = line of the last head with ismapnum 1 (unchanged when none).
void locateWarLines(TWfile& file, const TWini& layout);

/// The bytes saveWarFile stores: every battle's values in item order.
QByteArray warFileBytes(const TWfile& file);
/// `saveWarFile`: writes every battle's values in item order through a
/// temporary file; false + reason when it cannot be written.
bool saveWarFile(const QString& path, const TWfile& file, QString* error = nullptr);

/// The name of battle n (getValueText of the first value of line namepos, cut
/// at a zero character), empty when out of range or without a name line.
QString warBattleName(const TWfile& file, int n, int datacode);
/// `warName`: the decimal n directly followed by the battle's name, or n alone.
QString warName(const TWfile& file, int n, int datacode);

/// The base battle data: loadWarFile of `WarDefine` into events.BaseWarFile
/// (sets baseWarFileLoaded). The user gets no message on failure; the reason
/// is for the log.
bool loadBaseWarFile(const GameConfig& config, EventsState& events, QString* error = nullptr);
/// loadBaseWarFile that reads the file but parses it only when its bytes (or
/// its path) differ from those the held base battle data came from.
bool refreshBaseWarFile(const GameConfig& config, EventsState& events, QString* error = nullptr);

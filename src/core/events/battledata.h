#pragma once
// The battle data file (`WarDefine`): battles of one fixed size back to back,
// laid out by [W_Modify] (the R field columns plus the battle field number
// and starting-position columns). No header, index or padding.

#include "core/model/gamecontext.h"
#include "core/model/records.h"
#include <QString>

/// Parses one `data(`i`)` value: eleven blank-separated pieces. Returns false
/// when a piece that should be an integer is not (reading then stops); a
/// value of another piece count gives an all-zero definition and true.
bool parseWarTerm(const QString& value, TWtermini& out);

/// `LoadWarLayout`: fills `ctx.WarLayout` from [W_Modify] typedataitem and
/// data(i), and `ctx.WarSelectContinue` from selectcontinue. A bad integer
/// ends reading silently; what was read stays.
void LoadWarLayout(GameContext& ctx);
/// The same from any ini file into a layout.
TWini readWarLayout(const QString& iniPath, int* selectContinue = nullptr);

/// Bytes of one battle: sum over heads of datanum x (widths of its members).
qint64 warItemSize(const TWini& layout);

/// `AppendWarItem`: appends a zeroed battle built from the layout, copying
/// `source` over it when given. Returns the new battle's index.
int AppendWarItem(TWfile& file, const TWini& layout, const TRdata* source = nullptr);

/// `LoadWarFile`: reads every whole battle (size div item size; surplus bytes
/// ignored) and runs LocateWarLines. False when the file is missing or
/// unreadable, or the item size is 0; `file` is then unchanged.
bool LoadWarFile(const QString& path, const TWini& layout, TWfile& file);

/// `LocateWarLines`: namepos = line of the last head with isname 1 (-1 when
/// none); mappos = line of the last head with ismapnum 1 (unchanged when none).
void LocateWarLines(TWfile& file, const TWini& layout);

/// `SaveWarFile`: writes every battle's values in item order through a
/// temporary file; false + reason when it cannot be written.
bool SaveWarFile(const QString& path, const TWfile& file, QString* error = nullptr);

/// The name of battle n (GetValueText of the first value of line namepos, cut
/// at a zero character), empty when out of range or without a name line.
QString warBattleName(const TWfile& file, int n, int datacode);
/// `WarName`: the decimal n directly followed by the battle's name, or n alone.
QString WarName(const TWfile& file, int n, int datacode);

/// The base battle data: LoadWarFile of `WarDefine` into ctx.BaseWarFile
/// (sets baseWarFileLoaded). No message on failure.
bool loadBaseWarFile(GameContext& ctx);

#pragma once
// The instruction table ([KdefAttrib]), the instruction-50 sub-command names
// ([kdef50]) and the dialogue star interval ([Kdef] talkarrange). The editor
// knows no instruction set of its own: everything about a code comes from here.

#include "core/events/eventtypes.h"
#include <QString>
#include <QStringList>

/// Reads [KdefAttrib] into `table` (and [Kdef] talkarrange), then [kdef50]
/// into `names50`. False on an unparsable number or unreadable ini; the caller
/// shows "读取指令配置文件失败！". `error` gets an English reason.
bool readKdefIni(const QString& iniPath, TKDEFini& table, Tkdef50& names50, QString* error = nullptr);

/// Parses one `attrib`i value: six space-separated items (hex code, paramount,
/// ifjump, yesjump, nojump, note). Any other item count gives the fallback
/// entry (index = i, one word, no jump, empty note). False + reason on a bad number.
bool parseKdefAttrib(const QString& value, int i, TKDEFterm& out, QString* error = nullptr);

/// Reads [kdef50]: num, other, sub0..; a missing name takes `other`.
void readKdef50(const QString& iniPath, Tkdef50& names50);

/// [Kdef] talkarrange (default 12), and writing it back (one key).
int readTalkArrange(const QString& iniPath);
bool writeTalkArrange(const QString& iniPath, int value, QString* error = nullptr);

/// The entry of code `code`, or nullptr when the table has no entry of that number.
const TKDEFterm* kdefEntry(const TKDEFini& table, int code);

/// Words an instruction of this code occupies, the code word included: the
/// entry's paramount, 1 for codes without an entry, and 1 for an entry whose
/// paramount is 0 or negative (so every walk over an event advances).
int instructionWords(const TKDEFini& table, int code);

/// True when the code's entry is a usable conditional jump: ifjump = 1 and
/// both offset positions are distinct parameter words (1 .. words-1). Entries
/// marked as jumps whose positions fall outside the instruction are treated
/// as ordinary instructions, so no offset is ever read or written out of range.
bool isJumpCode(const TKDEFini& table, int code);

/// The entry's note, "事件结束" for -1, "未知指令" otherwise (no entry or empty note).
QString instructionName(const TKDEFini& table, int code);

/// Lines of the add-instruction picker: "-1(FFFF):事件结束", then for every
/// entry i "i(HEX of index):note" (or "未知指令"); line k is code k-1.
QStringList instructionPickerLines(const TKDEFini& table);

/// v as an unsigned 16-bit value in upper-case hexadecimal, no leading zeros.
QString hex16(int v);

/*
 * Loads the instruction table and its related names from an ini file, and answers questions about
 * single codes from that table. readKdefIni builds one TKDEFterm per attrib key through
 * parseKdefAttrib, reads talkarrange, and then calls readKdef50 for the sub-command names. Every
 * per-code query goes through kdefEntry, which uses the code as a direct position in KDEFterm. So
 * entry i is code i, whatever index value was parsed into it. hex16 formats a code as an unsigned
 * 16-bit hexadecimal word.
 */
#include "core/events/instructiontable.h"
#include "core/model/errorreason.h"
#include "core/model/inifile.h"

#include <algorithm>

namespace {

const QString kAttrib = QStringLiteral("KdefAttrib");
const QString kKdef50 = QStringLiteral("kdef50");
const QString kKdef = QStringLiteral("Kdef");

// Codes are signed 16-bit words, so entries from 32768 on can never be
// addressed; a larger `number` would only allocate memory for nothing.
constexpr int kMaxEntries = 32768;

QStringList splitAtSpaces(const QString& value)
{
    // SkipEmptyParts makes runs of spaces act as one separator, so "1  2" gives two items, not
    // three.
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// On failure `out` keeps its old value and the reason goes to `error`.
bool parseDecimal16(const QString& text, int16_t& out, QString* error)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok)
        return failWith(error, QStringLiteral("'%1' is not a decimal number").arg(text));
    out = int16_t(n);
    return true;
}

} // namespace

bool parseKdefAttrib(const QString& value, int i, TKDEFterm& out, QString* error)
{
    const QStringList items = splitAtSpaces(value);
    // Reset first, so both paths start from default fields and nothing is left over from an
    // earlier entry.
    out = TKDEFterm();
    // An empty value gives zero items and takes this fallback, which is not an error.
    if (items.size() != 6) {
        out.index = int16_t(i);
        out.paramount = 1;
        return true;
    }
    bool ok = false;
    // Base 16, so "1A" gives 26. The int16_t cast wraps large codes, so "FFFF" becomes -1.
    const uint code = items[0].toUInt(&ok, 16);
    if (!ok)
        return failWith(error, QStringLiteral("'%1' is not a hexadecimal code").arg(items[0]));
    out.index = int16_t(code);
    out.note = items[5];
    // Fields are parsed in order and && stops at the first bad number. Fields parsed before it are
    // already written into `out`.
    return parseDecimal16(items[1], out.paramount, error) && parseDecimal16(items[2], out.ifjump, error)
        && parseDecimal16(items[3], out.yesjump, error) && parseDecimal16(items[4], out.nojump, error);
}

bool readKdefIni(const QString& iniPath, TKDEFini& table, Tkdef50& names50, QString* error)
{
    const IniFile ini(iniPath);
    if (!ini.exists())
        return failWith(error, QStringLiteral("cannot read %1").arg(iniPath));
    const auto number = ini.readStrictInt(kAttrib, QStringLiteral("number"), 0);
    if (!number)
        return failWith(error, QStringLiteral("[KdefAttrib] number is not a number"));
    // A negative number gives an empty table, and 40000 is cut to 32768.
    const int count = std::clamp(*number, 0, kMaxEntries);
    // Replaces any previous table. If a later attrib fails, the entries after it stay default.
    table.KDEFterm.assign(size_t(count), TKDEFterm());
    for (int i = 0; i < count; ++i) {
        const QString value = ini.readString(kAttrib, QStringLiteral("attrib%1").arg(i));
        QString why;
        // Keys are numbered from 0. i is passed so that a fallback entry gets index i.
        if (!parseKdefAttrib(value, i, table.KDEFterm[size_t(i)], &why))
            return failWith(error, QStringLiteral("[KdefAttrib] attrib%1: %2").arg(i).arg(why));
    }
    table.talkarrange = ini.readInt(kKdef, QStringLiteral("talkarrange"), 12);
    // Reached only when every attrib parsed. The file is opened again there.
    readKdef50(iniPath, names50);
    return true;
}

void readKdef50(const QString& iniPath, Tkdef50& names50)
{
    const IniFile ini(iniPath);
    // Clamped the same way as the attrib count.
    const int num = std::clamp(ini.readInt(kKdef50, QStringLiteral("num"), 0), 0, kMaxEntries);
    names50.other = ini.readString(kKdef50, QStringLiteral("other"));
    names50.sub.clear();
    for (int i = 0; i < num; ++i)
        names50.sub << ini.readString(kKdef50, QStringLiteral("sub%1").arg(i), names50.other);
}

int readTalkArrange(const QString& iniPath)
{
    return IniFile(iniPath).readInt(kKdef, QStringLiteral("talkarrange"), 12);
}

bool writeTalkArrange(const QString& iniPath, int value, QString* error)
{
    if (IniFile::writeKey(iniPath, kKdef, QStringLiteral("talkarrange"), QString::number(value)))
        return true;
    return failWith(error, QStringLiteral("cannot write [Kdef] talkarrange to %1").arg(iniPath));
}

const TKDEFterm* kdefEntry(const TKDEFini& table, int code)
{
    // The bounds check also rejects -1, the end code, which never has an entry.
    if (code < 0 || code >= int(table.KDEFterm.size()))
        return nullptr;
    return &table.KDEFterm[size_t(code)];
}

int instructionWords(const TKDEFini& table, int code)
{
    const TKDEFterm* e = kdefEntry(table, code);
    // For example, paramount 3 gives 3, and paramount 0 or -2 gives 1.
    return e && e->paramount > 0 ? e->paramount : 1;
}

bool isJumpCode(const TKDEFini& table, int code)
{
    const TKDEFterm* e = kdefEntry(table, code);
    if (!e || e->ifjump != 1)
        return false;
    const int words = instructionWords(table, code);
    // For example, paramount 4 with yesjump 2 and nojump 3 is a jump. yesjump 4 is not, because
    // words run from 0 to 3. Equal offsets are not a jump either.
    return e->yesjump >= 1 && e->yesjump < words && e->nojump >= 1 && e->nojump < words
        && e->yesjump != e->nojump;
}

QString instructionName(const TKDEFini& table, int code)
{
    // Checked before the lookup, since no table entry can hold -1.
    if (code == -1)
        return QStringLiteral("事件结束");
    const TKDEFterm* e = kdefEntry(table, code);
    return e && !e->note.isEmpty() ? e->note : QStringLiteral("未知指令");
}

QStringList instructionPickerLines(const TKDEFini& table)
{
    QStringList lines;
    // This line for code -1 comes first, which shifts every entry down by one line.
    lines << QStringLiteral("-1(FFFF):事件结束");
    for (int i = 0; i < int(table.KDEFterm.size()); ++i) {
        const TKDEFterm& e = table.KDEFterm[size_t(i)];
        // Shows the parsed index, not i, so an entry parsed from "FFFF" shows "FFFF" even at
        // position 5.
        lines << QStringLiteral("%1(%2):%3").arg(i).arg(hex16(e.index),
                                                       e.note.isEmpty() ? QStringLiteral("未知指令") : e.note);
    }
    return lines;
}

QString hex16(int v)
{
    // The cast wraps negatives: -1 becomes 65535, giving "FFFF". 26 gives "1A".
    return QString::number(uint16_t(v), 16).toUpper();
}

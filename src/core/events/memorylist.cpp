/*
 * Reads the instruction-50 memory list from the config's ini. memnum sets the size of both arrays.
 * Each memN key holds a hexadecimal address and a note separated by spaces. A key that does not
 * split into exactly two pieces keeps address 0 and an empty note, while a bad address stops the
 * read.
 */
#include "core/events/memorylist.h"
#include "core/model/errorreason.h"
#include "core/model/inifile.h"

namespace {

// "1A2B3C4D note": hexadecimal digits only (no sign, no prefix), at most 32 bits.
bool parseMemoryAddress(const QString& text, uint32_t& out)
{
    bool ok = false;
    // Base-16 conversion on its own would also take a "0x" prefix or a sign, so those are rejected
    // separately. For example, "0x10" fails, "FFFFFFFF" passes, and "100000000" fails the 32-bit
    // limit.
    const qulonglong addr = text.toULongLong(&ok, 16);
    const bool digitsOnly = !text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-'));
    if (!ok || !digitsOnly || addr > 0xFFFFFFFFull)
        return false;
    out = uint32_t(addr);
    return true;
}

} // namespace

bool load50MemoryList(const GameConfig& config, T50memorylist& list, QString* error)
{
    const IniFile ini(config.iniPath);
    const QString section = QStringLiteral("50memory");
    // A negative memnum counts as no entries.
    const int count = std::max(0, ini.readInt(section, QStringLiteral("memnum"), 0));
    // Both arrays are sized before the loop, so index i exists even for keys that are skipped.
    list.addr.assign(size_t(count), 0);
    list.note = QStringList(count, QString());
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("mem%1").arg(i);
        const QStringList pieces = ini.readString(section, key).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A missing key, or a note with spaces in it, gives a piece count other than two, and that
        // entry is skipped.
        if (pieces.size() != 2)
            continue;
        if (!parseMemoryAddress(pieces[0], list.addr[size_t(i)]))
            return failWith(error, QStringLiteral("[50memory] %1: '%2' is not a hexadecimal address").arg(key, pieces[0]));
        list.note[i] = pieces[1];
    }
    return true;
}

#include "core/model/sharedhelpers.h"
#include "core/model/errorreason.h"
#include "core/model/inifile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

bool LoadPalette(GameContext& ctx, QString* error)
{
    ctx.paletteTable.count = 256;
    ctx.paletteTable.rgb.fill(0);
    if (ctx.palette.isEmpty())
        return failWith(error, QStringLiteral("no palette file is configured"));
    QFile f(ctx.gameFile(ctx.palette));
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(f.fileName(), f.errorString()));
    const QByteArray bytes = f.read(768);
    // Only whole entries are taken; the game stores 0..63 levels.
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        ctx.paletteTable.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
    if (bytes.size() < 768)
        return failWith(error, QStringLiteral("%1 holds %2 of the palette's 768 bytes").arg(f.fileName()).arg(bytes.size()));
    return true;
}

namespace {

// "1A2B3C4D note": hexadecimal digits only (no sign, no prefix), at most 32 bits.
bool parseMemoryAddress(const QString& text, uint32_t& out)
{
    bool ok = false;
    const qulonglong addr = text.toULongLong(&ok, 16);
    const bool digitsOnly = !text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-'));
    if (!ok || !digitsOnly || addr > 0xFFFFFFFFull)
        return false;
    out = uint32_t(addr);
    return true;
}

} // namespace

bool Load50MemoryList(GameContext& ctx, QString* error)
{
    const IniFile ini(ctx.iniPath);
    const QString section = QStringLiteral("50memory");
    const int count = std::max(0, ini.readInt(section, QStringLiteral("memnum"), 0));
    T50memorylist& list = ctx.memoryList;
    list.num = count;
    list.addr.assign(size_t(count), 0);
    list.note = QStringList(count, QString());
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("mem%1").arg(i);
        const QStringList pieces = ini.readString(section, key).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() != 2)
            continue;
        if (!parseMemoryAddress(pieces[0], list.addr[size_t(i)]))
            return failWith(error, QStringLiteral("[50memory] %1: '%2' is not a hexadecimal address").arg(key, pieces[0]));
        list.note[i] = pieces[1];
    }
    return true;
}

QString FileMd5Hex(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

QString ExeMd5Hex()
{
    return FileMd5Hex(QCoreApplication::applicationFilePath());
}

bool IsPngData(const char* data, qsizetype size)
{
    static const unsigned char sig[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8)
        return false;
    for (int i = 0; i < 8; ++i)
        if (uchar(data[i]) != sig[i])
            return false;
    return true;
}

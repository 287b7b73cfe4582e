#include "core/model/sharedhelpers.h"
#include "core/model/inifile.h"
#include "core/model/values.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

void LoadPalette(GameContext& ctx)
{
    ctx.paletteTable.count = 256;
    ctx.paletteTable.rgb.fill(0);
    if (ctx.palette.isEmpty())
        return;
    QFile f(ctx.gameFile(ctx.palette));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.read(768);
    // Only whole entries are taken; the game stores 0..63 levels.
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        ctx.paletteTable.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
}

void Load50MemoryList(GameContext& ctx)
{
    const IniFile ini(ctx.iniPath);
    const int count = std::max(0, ini.readInt(QStringLiteral("50memory"), QStringLiteral("memnum"), 0));
    T50memorylist& list = ctx.memoryList;
    list.num = count;
    list.addr.assign(size_t(count), 0);
    list.note = QStringList();
    for (int i = 0; i < count; ++i)
        list.note << QString();
    for (int i = 0; i < count; ++i) {
        const QString value = ini.readString(QStringLiteral("50memory"), QStringLiteral("mem%1").arg(i));
        const QStringList pieces = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() != 2)
            continue;
        bool ok = false;
        const qulonglong addr = pieces[0].toULongLong(&ok, 16);
        const bool digitsOnly = !pieces[0].startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
            && !pieces[0].startsWith(QLatin1Char('+')) && !pieces[0].startsWith(QLatin1Char('-'));
        if (!ok || !digitsOnly || addr > 0xFFFFFFFFull)
            throw ValueConversionError(QStringLiteral("'%1' is not a valid hexadecimal address").arg(pieces[0]).toStdString());
        list.addr[size_t(i)] = uint32_t(addr);
        list.note[i] = pieces[1];
    }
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

/*
 * Reads palette files of up to 768 bytes into a PaletteTable, multiplying each 0..63 level by 4.
 * readPaletteFile accepts a short file and records how many whole colours it held; loadPalette
 * always sets count to 256 and fails on a short file after filling what it could.
 */
#include "core/pictures/palettefile.h"
#include "core/model/errorreason.h"

#include <QFile>

bool readPaletteFile(const QString& path, PaletteTable& out, QString* error)
{
    out.count = 0;
    out.rgb.fill(0);
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(f)));
    const QByteArray bytes = f.read(768);
    // A 10-byte file yields 9 levels and count 3; its trailing byte is dropped.
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        out.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
    out.count = whole / 3;
    return true;
}

bool loadPalette(const GameConfig& config, PaletteTable& table, QString* error)
{
    table.count = 256;
    table.rgb.fill(0);
    if (config.files.palette.isEmpty())
        return failWith(error, QStringLiteral("no palette file is configured"));
    QFile f(config.gameFile(config.files.palette));
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(f.fileName(), fileErrorText(f)));
    const QByteArray bytes = f.read(768);
    // Only whole entries are taken; the game stores 0..63 levels.
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        table.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
    if (bytes.size() < 768)
        return failWith(error, QStringLiteral("%1 holds %2 of the palette's 768 bytes").arg(f.fileName()).arg(bytes.size()));
    return true;
}

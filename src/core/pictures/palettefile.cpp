#include "core/pictures/palettefile.h"

#include <QFile>

bool ReadPaletteFile(const QString& path, PaletteTable& out, int* entries)
{
    out.count = 256;
    out.rgb.fill(0);
    if (entries)
        *entries = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(768);
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        out.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
    if (entries)
        *entries = whole / 3;
    return true;
}

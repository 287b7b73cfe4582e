#include "core/pictures/palettefile.h"
#include "core/model/errorreason.h"

#include <QFile>

bool ReadPaletteFile(const QString& path, PaletteTable& out, QString* error)
{
    out.count = 0;
    out.rgb.fill(0);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.read(768);
    const int whole = int(bytes.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i)
        out.rgb[size_t(i)] = uint8_t(uchar(bytes[i]) << 2);
    out.count = whole / 3;
    return true;
}

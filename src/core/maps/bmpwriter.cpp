#include "core/maps/bmpwriter.h"
#include "core/model/errorreason.h"

#include "core/model/outputfile.h"

#include <QtEndian>

namespace {

constexpr int kHeaderBytes = 14 + 40 + 256 * 4;

// Rows of a bitmap file are padded to a multiple of four bytes.
qint64 paddedRow(int width) { return (qint64(width) + 3) / 4 * 4; }

void put16(QByteArray& out, int at, uint16_t v) { qToLittleEndian(v, out.data() + at); }
void put32(QByteArray& out, int at, uint32_t v) { qToLittleEndian(v, out.data() + at); }

} // namespace

QByteArray indexedBmpHeader(int width, int height, const PaletteTable& palette)
{
    QByteArray h(kHeaderBytes, '\0');
    const qint64 pixels = paddedRow(width) * height;
    h[0] = 'B';
    h[1] = 'M';
    put32(h, 2, uint32_t(kHeaderBytes + pixels));
    put32(h, 10, kHeaderBytes);
    put32(h, 14, 40);
    put32(h, 18, uint32_t(width));
    put32(h, 22, uint32_t(height));  // positive: the last row comes first
    put16(h, 26, 1);                 // planes
    put16(h, 28, 8);                 // bits a pixel
    put32(h, 34, uint32_t(pixels));
    put32(h, 46, 256);               // colours used
    for (int i = 0; i < 256; ++i) {
        const QRgb c = palette.argb(i);
        h[54 + 4 * i] = char(qBlue(c));
        h[55 + 4 * i] = char(qGreen(c));
        h[56 + 4 * i] = char(qRed(c));
    }
    return h;
}

bool writeIndexedBmp(const QString& path, const IndexedBitmap& bitmap, const PaletteTable& palette,
                     const std::function<bool(int, int)>& rowsDone, QString* error)
{
    OutputFile file(path);
    if (!file.open(error))
        return false;
    const int height = bitmap.height();
    const QByteArray padding(int(paddedRow(bitmap.width()) - bitmap.width()), '\0');
    if (!file.write(indexedBmpHeader(bitmap.width(), height, palette), error))
        return false;
    for (int done = 0; done < height; ++done) {
        const char* row = reinterpret_cast<const char*>(bitmap.row(height - 1 - done));
        if (!file.write(row, bitmap.width(), error) || !file.write(padding, error))
            return false;
        if (rowsDone && (done % 64 == 63 || done == height - 1) && !rowsDone(done + 1, height)) {
            file.cancel();
            return failWith(error, QStringLiteral("saving %1 was stopped").arg(path));
        }
    }
    return file.commit(error);
}

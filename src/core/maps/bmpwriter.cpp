/*
 * Builds the 1078-byte header of an 8-bit palette bitmap and streams an IndexedBitmap into a
 * bitmap file. writeIndexedBmp first writes the header from indexedBmpHeader. It then writes the
 * rows from the last to the first, each padded with zeros to four bytes, into a QSaveFile, so the
 * target is replaced only at commit. An optional callback hears the progress after every 64th row
 * and after the last, and cancels by returning false, which discards the temporary. errno is
 * cleared before each step so fileErrorText reports the cause of the step that failed.
 */
#include "core/maps/bmpwriter.h"
#include "core/model/errorreason.h"

#include <QSaveFile>
#include <QtEndian>

namespace {

// A 14-byte file header, a 40-byte info header and 256 palette entries of four bytes make 1078.
constexpr int kHeaderBytes = 14 + 40 + 256 * 4;

// Rows of a bitmap file are padded to a multiple of four bytes.
qint64 paddedRow(int width) { return (qint64(width) + 3) / 4 * 4; }

// Both store little-endian at a byte offset; the caller keeps the two or four bytes inside the
// array.
void put16(QByteArray& out, int at, uint16_t v) { qToLittleEndian(v, out.data() + at); }
void put32(QByteArray& out, int at, uint32_t v) { qToLittleEndian(v, out.data() + at); }

} // namespace

QByteArray indexedBmpHeader(int width, int height, const PaletteTable& palette)
{
    QByteArray h(kHeaderBytes, '\0');
    // Width 5 pads to 8, so a 5 x 3 picture has 24 pixel bytes and a file size of 1102.
    const qint64 pixels = paddedRow(width) * height;
    h[0] = 'B';
    h[1] = 'M';
    // File size at 2, pixel offset at 10, info header size at 14; compression at 30 stays 0 (none)
    // from the zero-filled array.
    put32(h, 2, uint32_t(kHeaderBytes + pixels));
    put32(h, 10, kHeaderBytes);
    put32(h, 14, 40);
    put32(h, 18, uint32_t(width));
    put32(h, 22, uint32_t(height));  // positive: the last row comes first
    put16(h, 26, 1);                 // planes
    put16(h, 28, 8);                 // bits a pixel
    put32(h, 34, uint32_t(pixels));
    put32(h, 46, 256);               // colours used
    // The palette starts at 54, right after both headers; the fourth byte of each entry stays 0
    // from the zero fill.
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
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failWith(error, QStringLiteral("cannot write %1: %2").arg(path, fileErrorText(file)));
    const int height = bitmap.height();
    const QByteArray header = indexedBmpHeader(bitmap.width(), height, palette);
    // The zeros that end each row: 3 bytes for width 5, none for width 8.
    const QByteArray padding(int(paddedRow(bitmap.width()) - bitmap.width()), '\0');
    // errno is cleared before each write, so that it names why one stopped short.
    errno = 0;
    bool written = file.write(header) == header.size();
    for (int done = 0; written && done < height; ++done) {
        errno = 0;
        // The rows are bottom-up, so done 0 writes the last row of the picture.
        const char* row = reinterpret_cast<const char*>(bitmap.row(height - 1 - done));
        written = file.write(row, bitmap.width()) == bitmap.width() && file.write(padding) == padding.size();
        // Reports after rows 64, 128, … and after the final row; a false answer drops the
        // temporary, so no partial file appears.
        if (written && rowsDone && (done % 64 == 63 || done == height - 1) && !rowsDone(done + 1, height)) {
            file.cancelWriting();
            return failWith(error, QStringLiteral("saving %1 was stopped").arg(path));
        }
    }
    if (!written)
        return failWith(error, QStringLiteral("cannot write %1: %2").arg(path, fileErrorText(file)));
    errno = 0;
    // Only this rename puts the new file in place of the old one.
    if (!file.commit())
        return failWith(error, QStringLiteral("cannot replace %1: %2").arg(path, fileErrorText(file)));
    return true;
}

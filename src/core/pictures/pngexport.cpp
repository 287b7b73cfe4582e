/*
 * Turns picture groups into PNG files plus an offset index. exportPicturesToPng reports zero
 * progress, makes sure the folder exists and hands over to writePictures. writePictures encodes
 * each picture with pictureToPng, writes the file and appends the picture's offsets to the index.
 * It writes the index at the end, and also when a file write fails. A PNG picture is passed
 * through as is; an RLE8 picture is drawn over the key colour, and every pixel of that colour
 * becomes transparent.
 */
#include "core/pictures/pngexport.h"
#include "core/model/errorreason.h"
#include "core/model/outputfile.h"
#include "core/model/outputfolder.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPoint>

namespace {

// Little-endian, low byte first, cut to 16 bits: 300 gives 2C 01 and -1 gives FF FF; values
// outside -32768..32767 wrap.
void appendInt16(QByteArray& out, int value)
{
    const auto v = uint16_t(int16_t(value));
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// The picture on a surface of the key colour; whatever shows the key colour
// afterwards (undrawn pixels, and a palette colour equal to it) is transparent.
QImage drawnOverKeyColour(const QByteArray& picture, const PaletteTable& palette)
{
    // An empty size means the picture draws nothing, so the caller gets a null image.
    const QSize size = rle8DrawnSize(picture);
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    image.fill(TransparentKeyColor);
    // The QImage overload uses the opaque lookup table for ARGB32, so every drawn pixel gets alpha
    // 255 and only undrawn pixels keep the key colour.
    drawRLE8(picture, image, palette, false, 0, 0);
    // Only red, green and blue are compared, so a drawn pixel whose palette colour equals the key
    // also ends up as 0, which is transparent black.
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == (TransparentKeyColor & 0xFFFFFFu))
                row[x] = 0;
    }
    return image;
}

bool preparedFolder(const PngExportJob& job, OutputFolder& folder, QString* error)
{
    // An existing folder is used without calling make, so the later removeMade has nothing of this
    // export's to take away.
    if (QFileInfo(job.folder).isDir())
        return true;
    if (!job.createFolder)
        return failWith(error, QStringLiteral("the folder %1 does not exist").arg(job.folder));
    return folder.make(job.folder, error);
}

bool writeIndex(const PngExportJob& job, const QByteArray& index, QString* error)
{
    // An empty indexName counts as success with no file written.
    return job.indexName.isEmpty() || writeOutputFile(QDir(job.folder).filePath(job.indexName), index, error);
}

// Every picture and the index; false at the first file that cannot be written.
bool writePictures(const PngExportJob& job, JobControl& control, int& done, QString* error)
{
    const int total = int(job.group.size());
    QByteArray index;
    index.reserve(qsizetype(total) * 4);
    const QDir folder(job.folder);
    for (int i = 0; i < total; ++i) {
        const QByteArray& picture = job.group[size_t(i)].data;
        QByteArray png;
        const QString name = QStringLiteral("%1%2.png").arg(job.namePrefix).arg(i + job.firstNumber);
        // The index of what was written stays with the files even when one fails.
        if (pictureToPng(picture, job.palette, png) && !writeOutputFile(folder.filePath(name), png, error)) {
            // A null error keeps the reason of the failed picture, and the index holds only the
            // pictures before it.
            writeIndex(job, index, nullptr);
            return false;
        }
        const QPoint offsets = exportedOffsets(picture);
        appendInt16(index, offsets.x());
        appendInt16(index, offsets.y());
        done = i + 1;
        control.progress(done, total);
        // The stop is checked after the progress report, so the current picture is always finished
        // and counted in done.
        if (control.stopRequested())
            break;
    }
    return writeIndex(job, index, error);
}

} // namespace

bool pictureToPng(const QByteArray& picture, const PaletteTable& palette, QByteArray& png, QString* error)
{
    png.clear();
    if (picture.size() <= 8)
        return failWith(error, QStringLiteral("a picture of %1 bytes draws nothing").arg(picture.size()));
    // The PNG test comes before the health check, so PNG pictures are never checked as RLE8.
    if (isPngPicture(picture)) {
        png = picture;
        return true;
    }
    const PictureHealth health = rle8PictureHealth(picture.constData(), picture.size());
    if (health.damaged())
        return failWith(error, QStringLiteral("a damaged picture: %1").arg(health.reason));
    const QImage image = drawnOverKeyColour(picture, palette);
    if (image.isNull()) {
        RLE8Header h;
        // The header is read only to name the size in the reason.
        readRLE8Header(picture, h);
        return failWith(error, QStringLiteral("an RLE8 picture of %1 x %2 pixels draws nothing").arg(h.width).arg(h.height));
    }
    // The buffer writes straight into png; on encoder failure png is cleared so no partial bytes
    // stay behind.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "PNG"))
        return true;
    png.clear();
    return failWith(error, QStringLiteral("the PNG encoder failed"));
}

QPoint exportedOffsets(const QByteArray& picture)
{
    RLE8Header h;
    // An RLE8 header that cannot be read also gives 0, 0, the same as PNG and tiny pictures.
    if (picture.size() <= 8 || isPngPicture(picture) || !readRLE8Header(picture, h))
        return QPoint(0, 0);
    return QPoint(h.xOffset, h.yOffset);
}

bool exportPicturesToPng(const PngExportJob& job, JobControl& control, int& done, QString* error)
{
    done = 0;
    const int total = int(job.group.size());
    control.progress(0, total);
    OutputFolder folder;
    if (!preparedFolder(job, folder, error))
        return false;
    if (writePictures(job, control, done, error))
        return true;
    // This also runs when only the index write failed.
    folder.removeMade();  // a folder the export made goes with its failure
    return false;
}

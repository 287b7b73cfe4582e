/*
 * Turns an RLE8 picture group into an imz pack with one entry per picture. PNG pictures go in
 * unchanged as a single frame. RLE8 pictures are rendered with the palette, stored as PNG and
 * anchored at their header offsets. Anything else gets no frame. writePackFromGroupFiles chains
 * ReadPictureGroup, this conversion and WriteImzPackFile, and fails when either the read or the
 * write fails.
 */
#include "core/maps/grouppack.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <QBuffer>

namespace {

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

Timz packFromPictureGroup(const std::vector<Tgrppic>& group, const PaletteTable& palette)
{
    Timz imz;
    imz.imzPNG.resize(group.size());
    for (size_t i = 0; i < group.size(); ++i) {
        const QByteArray& picture = group[i].data;
        TimzPng& entry = imz.imzPNG[i];
        std::vector<QByteArray> frames;
        if (isPngPicture(picture)) {
            frames.push_back(picture);
        } else if (RLE8Header h; ReadRLE8Header(picture, h)) {
            const QImage image = renderRLE8(picture, palette);
            if (!image.isNull()) {
                entry.x = int16_t(h.xOffset);
                entry.y = int16_t(h.yOffset);
                frames.push_back(pngBytes(image));
            }
        }
        SetImzFrames(entry, frames);
    }
    // The count is taken from the finished entries before CalImzLen is called on the whole pack.
    imz.PNGnum = int32_t(imz.imzPNG.size());
    CalImzLen(imz);
    return imz;
}

bool writePackFromGroupFiles(const QString& idxPath, const QString& grpPath, const PaletteTable& palette,
                             const QString& packPath)
{
    PictureGroup group;
    if (ReadPictureGroup(idxPath, grpPath, group) != PictureGroupError::None)
        return false;
    return WriteImzPackFile(packFromPictureGroup(group, palette), packPath);
}

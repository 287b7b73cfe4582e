/*
 * Loads and draws the picture set of a map editor. load takes the configured source for a mode and
 * fills either an RLE picture list or a decoded TImzFile; the mode changes only when loading
 * succeeds. setRle and setPack install a set directly. The draw methods then use whichever set the
 * mode selects: drawRLE8 for RLE pictures, and the TImzFile or its decoded frames for pack
 * pictures.
 */
#include "core/maps/mappictures.h"
#include "core/maps/mapbytes.h"
#include "core/model/errorreason.h"
#include "core/pictures/imzblend.h"
#include "core/pictures/pictureinfo.h"

#include <QFile>
#include <QPainter>

// Each factory returns the four configured source names for one map kind, plus the ini key that
// stores that kind's mode.
MapPictureKeys MapPictureKeys::scene(const GameConfig& config)
{
    return {config.files.SMAPIDX, config.files.SMAPGRP, config.files.SMAPIMZ, config.files.SMAPPNGPATH, QStringLiteral("SceneMode")};
}

MapPictureKeys MapPictureKeys::mainMap(const GameConfig& config)
{
    return {config.files.MMAPIDX, config.files.MMAPGRP, config.files.MMAPIMZ, config.files.MMAPPNGPATH, QStringLiteral("MMapMode")};
}

MapPictureKeys MapPictureKeys::war(const GameConfig& config)
{
    return {config.files.WarMAPIDX, config.files.WarMAPGRP, config.files.WMAPIMZ, config.files.WMAPPNGPATH, QStringLiteral("WarMode")};
}

bool gamePaletteReadable(const GameConfig& config, QString* error)
{
    if (config.files.palette.isEmpty())
        return failWith(error, QStringLiteral("no palette file is configured"));
    QFile file(config.gameFile(config.files.palette));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(file.fileName(), fileErrorText(file)));
    return true;
}

// Any value other than 1 or 2 falls back to the RLE mode.
TMapEditMode modeFromValue(int value)
{
    if (value == 1)
        return TMapEditMode::IMZMode;
    if (value == 2)
        return TMapEditMode::PNGMode;
    return TMapEditMode::RLEMode;
}

bool MapPictures::loadRle(const QString& idxPath, const QString& grpPath, QString* error)
{
    QByteArray idx, grp;
    if (!readWholeFile(idxPath, idx))
        return failWith(error, QStringLiteral("cannot read %1").arg(idxPath));
    if (!readWholeFile(grpPath, grp))
        return failWith(error, QStringLiteral("cannot read %1").arg(grpPath));
    // Each index entry is a 4-byte end offset; leftover bytes that do not make a full entry are
    // ignored.
    const qsizetype count = idx.size() / 4;
    std::vector<Tgrppic> pictures;
    pictures.resize(size_t(count));
    int32_t previous = 0;
    qsizetype at = 0;  // pictures are taken one after the other, not by offset
    for (qsizetype i = 0; i < count; ++i) {
        const int32_t end = int32At(idx, i * 4);
        // Lengths come from successive end offsets. Ends 10, 25, 20 give lengths 10, 15 and 0, and
        // the fourth picture is then measured from 20.
        const qint64 length = std::max<qint64>(0, qint64(end) - previous);
        previous = end;
        // Bytes the data file lacks stay zero, without allocating past its size.
        const qsizetype take = qsizetype(std::min<qint64>(length, grp.size() - at));
        Tgrppic& p = pictures[size_t(i)];
        p.data = grp.mid(at, take);
        // Zero padding is added only when the stated length fits within the whole data file; a
        // longer length keeps just the bytes that exist. With 100 data bytes and 90 already taken,
        // a length of 20 gives 10 bytes plus 10 zeros, while a length of 200 gives only 10 bytes.
        if (take < length && length <= grp.size())
            p.data.append(QByteArray(qsizetype(length) - take, '\0'));
        at += take;
    }
    // The set is replaced only after both files were read, so a failed read keeps the previous
    // pictures.
    m_rle = std::move(pictures);
    return true;
}

bool MapPictures::loadPack(TMapEditMode mode, const QString& source, QString* error)
{
    // The pack is built in a separate object, so a failed read leaves the current pack untouched.
    // readAllPNG decodes every picture before the pack is installed.
    TImzFile next(m_imz.iniPath);
    const bool pack = mode == TMapEditMode::IMZMode;
    const bool ok = pack ? next.readImzFromFile(source) : next.readImzFromFolder(source);
    if (!ok)
        return failWith(error, QStringLiteral("cannot read the %1 %2").arg(pack ? "pack" : "picture folder", source));
    next.readAllPNG();
    m_imz = std::move(next);
    return true;
}

bool MapPictures::load(TMapEditMode mode, const GameConfig& config, const MapPictureKeys& keys, QString* error)
{
    const bool rle = mode == TMapEditMode::RLEMode;
    const QString source = mode == TMapEditMode::IMZMode ? keys.imz : keys.pngFolder;
    if (rle ? keys.idx.isEmpty() || keys.grp.isEmpty() : source.isEmpty())
        return failWith(error, QStringLiteral("no pictures are configured for this mode"));
    const bool ok = rle ? loadRle(config.gameFile(keys.idx), config.gameFile(keys.grp), error)
                        : loadPack(mode, config.gameFile(source), error);
    if (ok)
        m_mode = mode;
    return ok;
}

void MapPictures::setRle(std::vector<Tgrppic> pictures)
{
    m_rle = std::move(pictures);
    m_mode = TMapEditMode::RLEMode;
}

void MapPictures::setPack(TImzFile imz)
{
    m_imz = std::move(imz);
    // A pack that is already decoded is not decoded again, and either way the mode becomes
    // IMZMode.
    if (!m_imz.PNGready)
        m_imz.readAllPNG();
    m_mode = TMapEditMode::IMZMode;
}

int MapPictures::count() const
{
    return packMode() ? int(m_imz.imzFile.imzPNG.size()) : int(m_rle.size());
}

const Tgrppic* MapPictures::rlePicture(int picture) const
{
    if (picture < 0 || size_t(picture) >= m_rle.size())
        return nullptr;
    const Tgrppic& p = m_rle[size_t(picture)];
    // Entries shorter than 8 bytes, such as those whose length came out as zero, count as absent.
    return p.data.size() >= 8 ? &p : nullptr;
}

QSize MapPictures::size(int picture) const
{
    if (!packMode()) {
        const Tgrppic* p = rlePicture(picture);
        RLE8Header h;
        if (!p || !readRLE8Header(p->data, h))
            return {};
        return QSize(h.width, h.height);
    }
    const Timz& pack = m_imz.imzFile;
    if (picture < 0 || size_t(picture) >= pack.imzPNG.size())
        return {};
    const TimzPng& e = pack.imzPNG[size_t(picture)];
    if (e.PNG.empty())
        return {};
    return QSize(e.PNG[0].width, e.PNG[0].height);
}

void MapPictures::draw(const RLE8Surface8& target, int picture, int x, int y) const
{
    if (const Tgrppic* p = rlePicture(picture))
        drawRLE8(p->data.constData(), p->data.size(), target, true, x, y);
}

void MapPictures::draw(const RLE8SampledSurface8& target, int picture, int x, int y) const
{
    if (const Tgrppic* p = rlePicture(picture))
        drawRLE8(p->data.constData(), p->data.size(), target, true, x, y);
}

void MapPictures::draw(TScenePNGbuf& target, int picture, int x, int y) const
{
    m_imz.sceneQuickDrawBuf(&target, picture, x, y);
}

namespace {

// Draws a decoded frame onto a 32-bit image as the PNG itself would be drawn
// with its transparency, so previews of many cells need no PNG decoding.
void drawFrameOver(const TPNGbuf& frame, QImage& target, int left, int top)
{
    // Only rows that exist in the height and in both the colour and alpha lists are drawn. A row
    // whose buffers are shorter than the frame width is skipped.
    const int rows = std::min<int>(frame.height, int(std::min(frame.data.size(), frame.alpha.size())));
    for (int r = std::max(0, -top); r < rows && top + r < target.height(); ++r) {
        const QByteArray& src = frame.data[size_t(r)];
        const QByteArray& alpha = frame.alpha[size_t(r)];
        if (src.size() < qsizetype(frame.width) * 4 || alpha.size() < frame.width)
            continue;
        QRgb* dst = reinterpret_cast<QRgb*>(target.scanLine(top + r));
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src.constData());
        // Negative starting positions clip the frame at the image's left and top edges; the loop
        // bounds clip it at the right and bottom.
        for (int c = std::max(0, -left); c < frame.width && left + c < target.width(); ++c) {
            const unsigned a = uchar(alpha[c]);
            if (a == 0)
                continue;
            const QRgb d = dst[left + c];
            // Red, green and blue are taken from bits 16-23, 8-15 and 0-7 of the source pixel and
            // blended over the existing pixel by the alpha value.
            dst[left + c] = qRgb(int(overBackground((s[c] >> 16) & 0xFF, a, uint(qRed(d)))),
                                 int(overBackground((s[c] >> 8) & 0xFF, a, uint(qGreen(d)))),
                                 int(overBackground(s[c] & 0xFF, a, uint(qBlue(d)))));
        }
    }
}

} // namespace

void MapPictures::drawOnImage(QImage& target, int picture, int x, int y) const
{
    if (!packMode()) {
        if (const Tgrppic* p = rlePicture(picture))
            drawRLE8(p->data, target, m_palette, true, x, y);
        return;
    }
    const Timz& pack = m_imz.imzFile;
    const bool decoded = m_imz.PNGready && picture >= 0 && size_t(picture) < pack.imzPNG.size();
    const bool rgb32 = target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32;
    // Decoded frames are blended straight into 32-bit targets, placed so that the entry's offset
    // point lands on (x, y). Indexed targets and packs that are not yet decoded go through
    // sceneQuickDraw instead.
    if (decoded && rgb32) {
        const TimzPng& e = pack.imzPNG[size_t(picture)];
        if (!e.PNG.empty())
            drawFrameOver(e.PNG[0], target, x - e.x, y - e.y);
        return;
    }
    const_cast<TImzFile&>(m_imz).sceneQuickDraw(&target, picture, x, y);
}

void MapPictures::drawUnanchored(QImage& target, int picture, int x, int y) const
{
    if (!packMode()) {
        if (const Tgrppic* p = rlePicture(picture))
            drawRLE8(p->data, target, m_palette, false, x, y);
        return;
    }
    if (target.isNull())
        return;
    // Pack entries are painted at (x, y) with a QPainter through drawImz; RLE pictures above are
    // drawn with anchoring turned off.
    QPainter painter(&target);
    m_imz.drawImz(painter, TImzFile::entryOf(m_imz.imzFile, picture), QPoint(x, y));
}

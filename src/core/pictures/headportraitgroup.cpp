/*
 * Loads the head portrait index and data pair and paints single portraits for the editor.
 * readHeadPortraitGroup cuts a ragged index to whole entries and hands both byte arrays to
 * readPictureGroupBytes. pagedPortraitNumber keeps the page within the group. drawHeadPortrait
 * chooses between the damaged mark, a PNG decode and RLE8 drawing.
 */
#include "core/pictures/headportraitgroup.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/pictures/damagedmark.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/rle8.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

bool readHeadPortraitGroup(const QString& idxPath, const QString& grpPath, PictureGroup& out, QString* error)
{
    out.clear();
    QByteArray idx, grp;
    // Each file is checked and read in turn, the index first; the first failure ends the read with
    // the group already cleared.
    for (const auto& [path, bytes] : {std::pair{idxPath, &idx}, std::pair{grpPath, &grp}}) {
        if (!QFileInfo(path).isFile())
            return failWith(error, QStringLiteral("%1 does not exist").arg(path));
        if (!readWholeFile(path, *bytes))
            return failWith(error, QStringLiteral("cannot read %1").arg(path));
    }
    // An index of 10 bytes keeps 8, two entries.
    idx.truncate(idx.size() - idx.size() % 4);
    QString reason;
    if (!readPictureGroupBytes(idx, grp, out, &reason))
        return failWith(error, QStringLiteral("%1: %2").arg(grpPath, reason));
    return true;
}

int pagedPortraitNumber(int current, int step, int count)
{
    if (count <= 0)
        return 0;
    // For example current 5, step -10, count 8 gives 1.
    return std::clamp(current + step, 1, count);
}

bool drawHeadPortrait(const QByteArray& portrait, const PaletteTable& palette, QSize size, QImage& out,
                      QString* error)
{
    // At least 1 x 1, so an empty size still yields a white image to paint on.
    out = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.fill(Qt::white);
    if (portrait.size() < 8)
        return true;
    const PictureHealth health = groupPictureHealth(portrait);
    if (health.damaged()) {
        QPainter painter(&out);
        drawDamagedMark(painter, out.rect(), Qt::red, Qt::white);
        // A PNG that cannot be believed cannot be decoded either, and is reported so.
        return !isPngPicture(portrait) || failWith(error, health.reason);
    }
    if (isPngPicture(portrait)) {
        // Drawn with its own transparency, a transparent palette entry included.
        const QImage png = loadPngFrame(portrait);
        if (png.isNull())
            return failWith(error, QStringLiteral("the PNG of %1 bytes cannot be decoded").arg(portrait.size()));
        QPainter painter(&out);
        painter.drawImage(QPoint(0, 0), png);
        return true;
    }
    drawRLE8(portrait, out, palette, false, 0, 0);
    return true;
}

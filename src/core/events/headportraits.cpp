/*
 * Reads the head portrait pack named by headpicname. headPortraitCount reads the file's leading
 * little-endian count and checks it against the file size. readHeadPortrait fetches one entry
 * through readPicEntry, rejects empty or damaged data and decodes the rest with QImage. Neither
 * function keeps state; each call opens the file afresh.
 */
#include "core/events/headportraits.h"

#include "core/model/errorreason.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picturehealth.h"

#include <QFile>
#include <QtEndian>

namespace {

QString packPath(const GameConfig& config)
{
    // An empty path stands for no configured pack, which headPortraitCount reports as zero
    // portraits.
    return config.files.headpicname.isEmpty() ? QString() : config.gameFile(config.files.headpicname);
}

}  // namespace

bool headPortraitCount(const GameConfig& config, int& count, QString* error)
{
    // Reset first so every failure path leaves a count of 0.
    count = 0;
    const QString path = packPath(config);
    if (path.isEmpty())
        return true;  // no pack configured: no portraits to offer
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open the portrait pack '%1'").arg(path));
    char head[4];
    if (f.read(head, 4) != 4)
        return failWith(error, QStringLiteral("%1 holds no portrait count").arg(path));
    const qint32 n = qFromLittleEndian<qint32>(head);
    // Every portrait needs its end offset and 12 bytes of record.
    if (n <= 0 || qint64(n) * 16 > f.size() - 4)
        return failWith(error, QStringLiteral("%1: %2 portraits cannot fit in %3 bytes")
                                   .arg(path).arg(n).arg(f.size()));
    count = n;
    return true;
}

bool readHeadPortrait(const GameConfig& config, int n, QImage& portrait, QString* error)
{
    const QString path = packPath(config);
    QByteArray data;
    if (!readPicEntry(path, n, data, error))
        return false;
    if (data.isEmpty())
        return failWith(error, QStringLiteral("%1 has no data for portrait %2").arg(path).arg(n));
    const PictureHealth health = picDataHealth(data);
    if (health.damaged())
        return failWith(error, QStringLiteral("portrait %1 of %2 is damaged: %3").arg(n).arg(path, health.reason));
    QImage decoded = QImage::fromData(data);
    if (decoded.isNull())
        return failWith(error, QStringLiteral("portrait %1 of %2 is not a PNG or JPEG picture").arg(n).arg(path));
    // The output image is only replaced once decoding succeeded.
    portrait = std::move(decoded);
    return true;
}

/*
 * Supplies the icon, splash picture and cursor from the program's resources, substituting a filled
 * square of a fixed colour when a picture cannot be loaded.
 */
#include "gui/app/shellartwork.h"

#include <QFile>
#include <QPainter>

namespace {

QPixmap resourceOr(const QString& name, const QSize& fallbackSize, const QColor& fallbackColour)
{
    QPixmap pm(name);
    if (!pm.isNull())
        return pm;
    pm = QPixmap(fallbackSize);
    pm.fill(fallbackColour);
    return pm;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (const char* size : {"16", "32", "48", "64", "128"}) {
        const QString name = QStringLiteral(":/vastor/icon-%1.png").arg(QLatin1String(size));
        // Each size that exists is added to the one icon, so Qt can pick the nearest.
        if (QFile::exists(name))
            icon.addFile(name);
    }
    if (icon.isNull())
        icon.addPixmap(resourceOr(QString(), QSize(32, 32), QColor(112, 16, 96)));
    return icon;
}

QPixmap splashPicture()
{
    return resourceOr(QStringLiteral(":/vastor/splash.png"), QSize(480, 300), QColor(40, 24, 56));
}

QCursor customCursor()
{
    const QPixmap pm(QStringLiteral(":/vastor/cursor.png"));
    if (pm.isNull())
        return QCursor(Qt::ArrowCursor);
    // The hot spot is one pixel in from the top-left corner.
    return QCursor(pm, 1, 1);
}

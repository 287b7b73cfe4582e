/*
 * Takes file associations back out. unregisterAssociations first plans every change in a
 * RemovalPlan and touches files only afterwards. planDefaults drops the program's desktop id from
 * the defaults for the given types in mimeapps.list. For a place that is not installed, planEntry
 * drops those types from the desktop entry; once none remain, it schedules the entry, matching
 * type descriptions and the icon for removal. The rewrites are committed as one save before the
 * removals run in order, and every path touched is reported.
 */
#include "core/update/associationremoval.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>

namespace {

// What a removal does: files rewritten as one save, then files removed in order.
struct RemovalPlan {
    // These are all rewritten in one commit.
    FileBatch rewrites;
    // These are removed one by one in this order after the rewrites have been committed.
    QStringList removals;
    // These paths are reported to the caller, each one once.
    QStringList changed;
};

// An absent file reads as empty.
bool readText(const QString& path, QString& text, QString* error)
{
    // The text is cleared first, so an absent file or a failed read leaves it empty.
    text.clear();
    QByteArray bytes;
    if (QFileInfo::exists(path) && !readWholeFile(path, bytes, error))
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

bool planDefaults(RemovalPlan& plan, const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                  QString* error)
{
    const QString path = place.mimeappsFile();
    QString before;
    if (!readText(path, before, error))
        return false;
    // Each type's default is taken out in turn. An unchanged text means the program was no default
    // for these types, and the file is left alone.
    QString after = before;
    for (const AssociationType* type : types)
        after = withoutDefaultApplication(after, type->mimeType, place.desktopId());
    if (after == before)
        return true;
    // The [Default Applications] header is dropped only when that section had entries before and
    // has none now.
    after = withoutEmptiedDefaultSection(before, after);
    plan.changed << path;
    // Nothing but the section a registration started is left: the file was ours.
    if (after.trimmed().isEmpty())
        plan.removals << path;
    else
        plan.rewrites.add(path, after.toUtf8());
    return true;
}

QString withMimeTypes(const QString& entryText, const QStringList& mimeTypes)
{
    // Every MimeType= line is replaced with the remaining types; for example, MimeType=a;b;
    // without a becomes MimeType=b;. Other lines and their order stay.
    QStringList lines = entryText.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(QLatin1String("MimeType=")))
            line = QStringLiteral("MimeType=") + mimeTypes.join(QLatin1Char(';')) + QLatin1Char(';');
    return lines.join(QLatin1Char('\n'));
}

bool isVastorIcon(const AssociationPlace& place, const QString& path)
{
    // Without an icon to compare, any 48×48 image at the path matches. With one, the pixels of
    // both must be equal in ARGB32. A missing or unreadable file loads as a null image and matches
    // neither way.
    const QImage written(path);
    if (place.icon.isNull())
        return written.size() == QSize(48, 48);
    return written.convertToFormat(QImage::Format_ARGB32) == place.icon.convertToFormat(QImage::Format_ARGB32);
}

void planLastTypeGone(RemovalPlan& plan, const AssociationPlace& place)
{
    // The desktop entry is always removed. A type description is removed only for the program's
    // own type whose file holds exactly what mimePackageText writes now; an edited or unreadable
    // file stays.
    plan.removals << place.desktopFile();
    for (const AssociationType& type : associationTypes()) {
        QString text;
        const QString path = place.mimePackageFile(type);
        if (type.ownType && QFileInfo::exists(path) && readText(path, text, nullptr) && text == mimePackageText(type))
            plan.removals << path;
    }
    if (QFileInfo::exists(place.iconFile()) && isVastorIcon(place, place.iconFile()))
        plan.removals << place.iconFile();
}

bool planEntry(RemovalPlan& plan, const AssociationPlace& place, const std::vector<const AssociationType*>& types,
               QString* error)
{
    const QString path = place.desktopFile();
    QString text;
    if (!QFileInfo::exists(path))
        return true;
    if (!readText(path, text, error))
        return false;
    // An entry at this path that differs from the program's own in more than its Exec and MimeType
    // lines is left untouched.
    if (!isVastorDesktopEntry(text))
        return true;
    const QStringList before = desktopEntryMimeTypes(text);
    QStringList remaining = before;
    for (const AssociationType* type : types)
        remaining.removeAll(type->mimeType);
    // When no type is left, the entry is removed rather than rewritten; with some gone, it is
    // rewritten with the rest; when none of these types was named, nothing changes.
    if (remaining.isEmpty()) {
        planLastTypeGone(plan, place);
    } else if (remaining != before) {
        plan.rewrites.add(path, withMimeTypes(text, remaining).toUtf8());
        plan.changed << path;
    }
    return true;
}

} // namespace

bool unregisterAssociations(const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                            QStringList* changed, QString* error)
{
    RemovalPlan plan;
    if (!planDefaults(plan, place, types, error))
        return false;
    // The package's entry, icons and types are the system's.
    if (!place.installed() && !planEntry(plan, place, types, error))
        return false;
    // The defaults stop naming the entry before the entry goes.
    if (!plan.rewrites.commit(error))
        return false;
    for (const QString& path : plan.removals) {
        // A mimeapps.list that planDefaults already counted is not listed twice.
        if (!plan.changed.contains(path))
            plan.changed << path;
        QFile file(path);
        // errno is cleared so fileErrorText describes this failure. A failed removal stops the
        // loop, while earlier removals and the committed rewrites stay.
        errno = 0;
        if (!file.remove())
            return failWith(error, QStringLiteral("cannot remove %1: %2").arg(path, fileErrorText(file)));
    }
    if (changed)
        *changed << plan.changed;
    return true;
}

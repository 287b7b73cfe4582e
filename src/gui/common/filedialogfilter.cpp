#include "gui/common/filedialogfilter.h"

#include <QStringList>

namespace {

// "*.Png;*.jpg" -> "*.Png *.jpg"
QString masksOf(const QString& masks)
{
    QStringList list;
    for (const QString& m : masks.split(QLatin1Char(';')))
        if (!m.trimmed().isEmpty())
            list << m.trimmed();
    return list.join(QLatin1Char(' '));
}

// A description often repeats its masks ("Pic files (*.Pic)"): Qt would read
// only the last parentheses anyway, so they are replaced by the real masks.
QString descriptionOf(QString description)
{
    description = description.trimmed();
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && description.endsWith(QLatin1Char(')')))
        description = description.left(open).trimmed();
    return description;
}

QString qtEntry(const QString& description, const QString& masks)
{
    const QString list = masksOf(masks);
    const QString text = descriptionOf(description);
    if (text.isEmpty() || text == masks.trimmed() || text == list)
        return list;
    return text + QStringLiteral(" (") + list + QLatin1Char(')');
}

} // namespace

QString qtFileDialogFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList pieces = filter.split(QLatin1Char('|'));
    QStringList entries;
    // A description without masks at the end has nothing to filter by.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
        if (!masksOf(pieces[i + 1]).isEmpty())
            entries << qtEntry(pieces[i], pieces[i + 1]);
    return entries.join(QStringLiteral(";;"));
}

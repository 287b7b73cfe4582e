/*
 * Turns requested sheet names into names a workbook can hold. Each name is cleaned, and an empty
 * result gets a default built from its position. A case-folded set shared across the whole list
 * then gives each later duplicate a numbered suffix.
 */
#include "core/sheets/sheetnames.h"

#include <QSet>

namespace {

constexpr int kMaxLength = 31;

QString cleaned(QString name)
{
    for (QChar& ch : name)
        if (QStringLiteral(":\\/?*[]").contains(ch) || ch.unicode() < 0x20)
            ch = QLatin1Char('_');
    name = name.left(kMaxLength);
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name;
}

QString unique(const QString& name, QSet<QString>& taken)
{
    QString candidate = name;
    // Example: with "Data" already taken, "DATA" folds to the taken key "data" and tries
    // "DATA(2)". If that is taken too, it tries "DATA(3)". The base is shortened by the suffix's
    // length, so the result stays within 31 characters.
    for (int n = 2; taken.contains(candidate.toCaseFolded()); ++n) {
        const QString suffix = QStringLiteral("(%1)").arg(n);
        candidate = name.left(kMaxLength - suffix.size()) + suffix;
    }
    taken.insert(candidate.toCaseFolded());
    return candidate;
}

} // namespace

QStringList safeSheetNames(const QStringList& wanted)
{
    QStringList names;
    QSet<QString> taken;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        QString name = cleaned(wanted[i]);
        if (name.isEmpty())
            name = QStringLiteral("Sheet%1").arg(i + 1);
        names << unique(name, taken);
    }
    return names;
}

// The texts of the desktop entry, the MIME package and mimeapps.list.
#include "core/update/fileassociation.h"


namespace {

const QString kDefaultSection = QStringLiteral("[Default Applications]");

// Any line whose first non-blank character is [ opens a section, whatever its name.
bool isSectionLine(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The program goes first, with its earlier mention and empty items removed. With id b.desktop,
// handlers a.desktop;b.desktop; for text/x give text/x=b.desktop;a.desktop;.
QString defaultLine(const QString& mimeType, QStringList handlers, const QString& desktopId)
{
    handlers.removeAll(desktopId);
    handlers.removeAll(QString());
    handlers.prepend(desktopId);
    return mimeType + QLatin1Char('=') + handlers.join(QLatin1Char(';')) + QLatin1Char(';');
}

} // namespace

QString desktopExecArgument(const QString& argument)
{
    // An Exec value cannot hold a line break, so such an argument gives an empty result, which
    // callers treat as failure.
    if (argument.contains(QLatin1Char('\n')) || argument.contains(QLatin1Char('\r')))
        return QString();
    // Inside the quotes ", `, $ and \ take a backslash; the key's own string
    // escaping then doubles every backslash, and % stands as %%.
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // For example, a$b becomes a\$b and then a\\$b, and is returned as "a\\$b"; 50% comes out as
    // "50%%".
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString desktopEntryText(const AssociationPlace& place, const QStringList& mimeTypes)
{
    QStringList exec;
    // The program and each argument are quoted one by one. One argument that cannot be quoted
    // makes the whole text empty.
    for (const QString& word : QStringList{place.program} + place.programArgs) {
        const QString quoted = desktopExecArgument(word);
        if (quoted.isEmpty())
            return QString();
        exec << quoted;
    }
    // The file comes last: the program, or the copy already running, opens it.
    exec << QStringLiteral("%f");
    // isVastorDesktopEntry compares against these fixed lines, so changing any of them makes
    // existing entries look like someone else's to removal.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Vastor\n"
                          "GenericName=Vastor Formal\n"
                          "Comment=使用Vastor Formal打开\n"
                          "Exec=%1\n"
                          "Icon=vastor\n"
                          "Terminal=false\n"
                          "Categories=Game;Development;\n"
                          "MimeType=%2;\n")
        .arg(exec.join(QLatin1Char(' ')), mimeTypes.join(QLatin1Char(';')));
}

QStringList desktopEntryMimeTypes(const QString& entryText)
{
    for (const QString& line : entryText.split(QLatin1Char('\n'))) {
        // Only the first MimeType= line counts. mid(9) skips the key, and the empty item after the
        // final ; is dropped.
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

QString mimePackageText(const AssociationType& type)
{
    // A game's own extension weighs more than the default 50, so it wins over
    // any other type that claims it. A type sharing a common extension weighs
    // less: its file names alone never take a file from the common type, and
    // its magic decides between the two.
    const bool shared = !type.parentType.isEmpty();
    // This decides both the sub-class line and the lower glob weight.
    QString body;
    if (shared)
        body += QStringLiteral("    <sub-class-of type=\"%1\"/>\n").arg(type.parentType);
    if (!type.magic.isEmpty())
        body += QStringLiteral("    <magic priority=\"50\">\n"
                               "      <match type=\"string\" value=\"%1\" offset=\"0\"/>\n"
                               "    </magic>\n")
                    .arg(type.magic);
    // The grp type gets weight 60, and the .txt play script gets 10 under its text/plain parent.
    body += QStringLiteral("    <glob pattern=\"*.%1\" weight=\"%2\"/>\n").arg(type.extension).arg(shared ? 10 : 60);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2 - Vastor Formal文件</comment>\n"
                          "%3"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(type.mimeType, type.extension, body);
}

QString withoutDefaultApplication(const QString& mimeapps, const QString& mimeType, const QString& desktopId)
{
    QStringList lines = mimeapps.split(QLatin1Char('\n'));
    // Only lines under [Default Applications] that start with the key are touched; the same type
    // in other sections is left.
    const QString key = mimeType + QLatin1Char('=');
    bool inDefaults = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            inDefaults = lines[i].trimmed() == kDefaultSection;
        } else if (inDefaults && lines[i].startsWith(key)) {
            QStringList handlers = lines[i].mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // A line that does not name desktopId stays as written.
            if (handlers.removeAll(desktopId) == 0)
                continue;
            if (handlers.isEmpty())
                lines.removeAt(i--);
            else
                lines[i] = key + handlers.join(QLatin1Char(';')) + QLatin1Char(';');
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString withDefaultApplication(const QString& mimeapps, const QString& mimeType, const QString& desktopId)
{
    QStringList lines = mimeapps.split(QLatin1Char('\n'));
    // A trailing empty piece from the final newline is dropped here, and the newline is added back
    // on return, so the result ends in one newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int section = -1;
    // If there are several headers, the last [Default Applications] header is used.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == kDefaultSection)
            section = i;
    // Without the section, one is appended at the end of the text.
    if (section < 0) {
        lines << kDefaultSection;
        section = int(lines.size()) - 1;
    }
    int end = section + 1;
    while (end < lines.size() && !isSectionLine(lines[end]))
        ++end;
    const QString key = mimeType + QLatin1Char('=');
    // An existing line for the type is rewritten with the program first and the other handlers
    // kept after it.
    for (int i = section + 1; i < end; ++i) {
        if (lines[i].startsWith(key)) {
            lines[i] = defaultLine(mimeType, lines[i].mid(key.size()).split(QLatin1Char(';')), desktopId);
            return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    // After the section's last entry, before the blank lines that end it.
    int at = end;
    // In [Default Applications], a=x;, an empty line and [Other], the new line goes after a=x;,
    // and the empty line stays before [Other].
    while (at > section + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, defaultLine(mimeType, {}, desktopId));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

namespace {

// The entries under [Default Applications]; -1 without the section.
int defaultEntryCount(const QStringList& lines, qsizetype* header = nullptr)
{
    // Comments and blank lines are not entries. Entries of every [Default Applications] section
    // add up, but only the first header's index is given.
    int count = -1;
    bool inDefaults = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            inDefaults = lines[i].trimmed() == kDefaultSection;
            if (inDefaults && count < 0) {
                count = 0;
                if (header)
                    *header = i;
            }
        } else if (inDefaults && !lines[i].trimmed().isEmpty() && !lines[i].trimmed().startsWith(QLatin1Char('#'))) {
            ++count;
        }
    }
    return count;
}

// The remaining lines keep their order, so they can be compared line by line.
QStringList withoutExecAndTypes(const QString& entryText)
{
    QStringList kept;
    for (const QString& line : entryText.split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("Exec=")) && !line.startsWith(QLatin1String("MimeType=")))
            kept << line;
    return kept;
}

} // namespace

QString withoutEmptiedDefaultSection(const QString& before, const QString& after)
{
    QStringList lines = after.split(QLatin1Char('\n'));
    qsizetype header = -1;
    // A section that was empty or missing before, or still has entries, is left as it was.
    if (defaultEntryCount(before.split(QLatin1Char('\n'))) <= 0 || defaultEntryCount(lines, &header) != 0)
        return after;
    // Only the header line goes; blank lines around it stay.
    lines.removeAt(header);
    return lines.join(QLatin1Char('\n'));
}

bool isVastorDesktopEntry(const QString& entryText)
{
    // The text is compared with an entry written for a default place and no types. Only the Exec
    // and MimeType lines may differ, so any added, removed or edited line makes the entry someone
    // else's.
    return withoutExecAndTypes(entryText) == withoutExecAndTypes(desktopEntryText(AssociationPlace(), {}));
}

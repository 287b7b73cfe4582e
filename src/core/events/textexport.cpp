/*
 * Turns dialogues and events into text. Whole-file exports are written as UTF-16LE with a
 * byte-order mark and CRLF line ends. Events are parsed and labelled with the names' instruction
 * table before eventListing produces their lines. The clipboard form of one event puts the
 * instruction words before a ';' and readable text after it. parseEventClipboardText reads back
 * only the part before the ';'.
 */
#include "core/events/textexport.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/instructiontable.h"
#include "core/model/textcodec.h"

#include <QRegularExpression>

QStringList talkExportLines(const TalkList& talk, int talkcode)
{
    QStringList lines;
    // A header line, then each entry followed by a line holding one space as a separator.
    lines << QStringLiteral("对话文件——总数：") + QString::number(talk.size()) << QStringLiteral(" ");
    for (size_t i = 0; i < talk.size(); ++i)
        lines << talkListLine(int(i), decodeTalkText(talk[i], talkcode)) << QStringLiteral(" ");
    return lines;
}

QStringList eventExportLines(const EventList& events, const ListingNames& names)
{
    QStringList lines;
    lines << QStringLiteral("事件文件——总数：") + QString::number(events.size());
    // With no table set, an empty table is used instead, so kdefEntry finds no entry for any code.
    static const TKDEFini kNoTable;
    const TKDEFini& table = names.table ? *names.table : kNoTable;
    Tevent labelled;
    for (size_t i = 0; i < events.size(); ++i) {
        lines << QStringLiteral(" ") << QStringLiteral("事件:") + QString::number(i);
        // Each event is parsed and labelled with the same calls showEvent uses.
        calEvent(parseEventData(events[i], table), labelled, table);
        lines << eventListing(labelled, names);
    }
    return lines;
}

QString withTxtExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".txt");
}

bool writeUtf16Lines(const QString& path, const QStringList& lines, QString* error)
{
    // FF FE marks little-endian UTF-16. Each code unit is then written low byte first.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString& line : lines) {
        const QString text = line + QStringLiteral("\r\n");
        for (QChar c : text) {
            // Works in code units, so a character outside the basic plane goes out as its two
            // surrogates.
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    return writeWholeFile(path, bytes, error);
}

QString eventClipboardText(const Tevent& ev, int eventNumber, const ListingNames& names)
{
    QStringList lines;
    lines << QStringLiteral(";KdefEvent") + QString::number(eventNumber);
    for (const Tattrib& a : ev.attrib) {
        QString line;
        // Label entries get no words, only ";text". Their empty word part makes the reader skip
        // them, as it skips the ";KdefEvent" header.
        if (!isLabelEntry(a))
            for (int k = 0; k < entryWords(a) && k < int(a.par.size()); ++k)
                line += QString::number(a.par[size_t(k)]) + QLatin1Char(' ');
        lines << line + QLatin1Char(';') + attribText(a, names);
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool parseEventClipboardText(const QString& text, const TKDEFini& table, Tevent& out, QString* error)
{
    Tevent parsed;
    // Accepts CRLF, LF or CR line ends.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString words = lines[n].section(QLatin1Char(';'), 0, 0);
        const QStringList items = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (items.isEmpty())
            continue;
        bool ok = false;
        // The cast wraps to 16 bits, so "65535" becomes -1.
        const int code = int16_t(items[0].toInt(&ok, 10));
        Tattrib a;
        a.attribnum = int16_t(code);
        // The word count comes from the table, and a code without an entry gets one word. Extra
        // items are ignored and missing ones stay 0.
        a.par.assign(size_t(kdefEntry(table, code) ? instructionWords(table, code) : 1), 0);
        // The loop stops at the first item that is not a number, and then the whole paste fails.
        for (int k = 0; ok && k < int(a.par.size()) && k < items.size(); ++k)
            a.par[size_t(k)] = int16_t(items[k].toInt(&ok, 10));
        if (!ok)
            return failWith(error, QStringLiteral("line %1: '%2' holds an item that is not a number")
                                       .arg(n + 1).arg(words.trimmed()));
        parsed.attrib.push_back(std::move(a));
    }
    // `out` is replaced only when every line parsed.
    out = std::move(parsed);
    return true;
}

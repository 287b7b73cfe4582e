/*
 * Parses the XML parts of an .xlsx package with QXmlStreamReader. The relationship, sheet-list and
 * shared-string parsers each scan the whole part for their element and collect attributes or text.
 * Each turns an XML error into a reason naming the part and the line. Cell references and
 * "_xHHHH_" escapes have helpers of their own.
 */
#include "core/sheets/xlsxparts.h"
#include "core/model/errorreason.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace xlsx {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

bool xmlFailure(const QXmlStreamReader& xml, const QString& part, QString* error)
{
    return failWith(error, QStringLiteral("%1: %2 at line %3").arg(part, xmlErrorText(xml)).arg(xml.lineNumber()));
}

// The text of a string item (<si> or <is>): its <t> elements, outside phonetic runs.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    const QStringView item = xml.name();
    // The item's name is copied because xml.name() is a view into reader data that later readNext
    // calls can replace. The copy lets the loop find the matching end tag.
    const QString itemName = item.toString();
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == itemName && phonetic == 0)
            break;
        // <rPh> elements raise and lower a depth counter, so <t> text inside phonetic runs is
        // skipped. For example, <si><t>A</t><rPh><t>x</t></rPh></si> yields "A".
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
    }
    return unescapeText(text);
}

} // namespace

QString unescapeText(const QString& text)
{
    // Text without "_x" cannot hold an escape, so it is returned as is without running the
    // expression.
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // Example: "a_x000D_b" becomes 'a', the character U+000D, then 'b'. Text between matches
        // is copied unchanged.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

bool parseCellReference(QStringView ref, int& row, int& column)
{
    qsizetype i = 0;
    qint64 col = 0, r = 0;
    for (; i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128; ++i) {
        // Letters form a bijective base-26 number: "AB" gives 1 * 26 + 2 = 28, which is column 27.
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // Checking after each letter and each digit stops overflow on long input. It also rejects
        // anything past 16384 columns or 1048576 rows.
        if (col > kMaxColumns)
            return false;
    }
    const qsizetype digits = i;
    for (; i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128; ++i) {
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > kMaxRows)
            return false;
    }
    // A reference needs at least one letter, then at least one digit, nothing after them, and a
    // row of 1 or more. "B0", "12", "B" and "B1x" all fail.
    if (digits == 0 || i == digits || i != ref.size() || r < 1)
        return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

bool parseRelationships(const QByteArray& data, std::vector<Relationship>& out, QString* error)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const QXmlStreamAttributes a = xml.attributes();
            out.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    // Entries are collected as they are found, so after an XML error `out` may already hold the
    // ones before it.
    return !xml.hasError() || xmlFailure(xml, QStringLiteral("relationships"), error);
}

bool parseWorkbookSheets(const QByteArray& data, std::vector<SheetEntry>& out, QString* error)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet") {
            SheetEntry e;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == u"name")
                    e.name = a.value().toString();
                else if (a.name() == u"id")  // r:id, in the relationships namespace
                    e.relationshipId = a.value().toString();
            }
            out.push_back(e);
        }
    }
    return !xml.hasError() || xmlFailure(xml, QStringLiteral("workbook"), error);
}

bool parseSharedStrings(const QByteArray& data, QStringList& out, QString* error)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            out << stringItem(xml);
    }
    return !xml.hasError() || xmlFailure(xml, QStringLiteral("shared strings"), error);
}

} // namespace xlsx

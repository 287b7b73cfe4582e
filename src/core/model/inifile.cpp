/*
 * Loads an ini file into a list of lines, answers lookups and makes edits on those lines, and
 * writes them back in the encoding and line ending it was read with. load recognises UTF-16LE and
 * UTF-8 by their byte-order marks and otherwise decodes code page 936. Lookups match section and
 * key names without regard to case and take the first match. setValue edits an existing key in
 * place, adds a missing key after the section's last non-blank line, or appends a new section at
 * the end; writeKey does load, setValue and save for a single change.
 */
#include "core/model/inifile.h"
#include "core/model/fileio.h"
#include "core/model/textcodec.h"

#include <QFile>

namespace {

QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    // The name is what lies between '[' and the first ']', trimmed, so "[ run ] ; x" gives "run".
    return t.mid(1, close - 1).trimmed();
}

bool isSectionLine(const QString& line)
{
    const QString t = line.trimmed();
    // "[run" with no ']' is not a header and counts as a line of the section above it.
    return t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0;
}

// Windows drops one pair of enclosing quotes, single or double, from a value.
QString unquoted(const QString& value)
{
    // 'a' and "a" both become a, but a lone quote or mismatched ends stay as they are.
    const bool quoted = value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - 2) : value;
}

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    // Only ';' starts a comment; a '#' line that holds '=' counts as a key.
    return t.startsWith(QLatin1Char(';'));
}

} // namespace

bool IniFile::load(const QString& path, QString* error)
{
    *this = IniFile();
    m_path = path;
    QByteArray bytes;
    if (!readWholeFile(path, bytes, error))
        return false;
    m_exists = true;
    QString text;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) {
        m_encoding = Encoding::Utf16Le;
        // The integer division drops an odd trailing byte; 7 bytes give 2 units after the mark.
        const int units = (bytes.size() - 2) / 2;
        text.resize(units);
        for (int i = 0; i < units; ++i)
            text[i] = QChar(char16_t(uchar(bytes[2 + 2 * i]) | (uchar(bytes[3 + 2 * i]) << 8)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        m_encoding = Encoding::Ansi;
        // Decode line by line so a zero byte cannot cut the rest of the file.
        const QList<QByteArray> parts = bytes.split('\n');
        QStringList decoded;
        for (const QByteArray& p : parts)
            decoded << codePageToText(p, 936);
        text = decoded.join(QLatin1Char('\n'));
    }
    // CRLF is kept when any line uses it and also when there is no newline at all; only a file
    // with bare '\n' saves with '\n'.
    m_newline = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'))
        ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_finalNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // The split leaves an empty piece after a final newline; dropping it keeps "a\n" as one line,
    // and save adds the newline back.
    if (m_finalNewline && !m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    return true;
}

int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i]) && sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    // Gives the next header's index or the line count, so the section's lines run from header+1 to
    // end-1.
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QString& line = m_lines[i];
        if (isComment(line))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The first matching key wins; comment lines and lines without '=' are skipped.
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    const QString& l = m_lines[line];
    // The value is everything after the first '=', trimmed and then unquoted, so a = "x=y" gives
    // x=y.
    return unquoted(l.mid(l.indexOf(QLatin1Char('=')) + 1).trimmed());
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return value(section, key).value_or(def);
}

int IniFile::readInt(const QString& section, const QString& key, int def) const
{
    // A value that is present but not a number also falls back to def here.
    return readStrictInt(section, key, def).value_or(def);
}

std::optional<int> IniFile::readStrictInt(const QString& section, const QString& key, int def) const
{
    const auto v = value(section, key);
    // A missing key gives def, while a value that is not a number gives nullopt, so callers can
    // tell the two apart; "0x1F" gives 31 and "12abc" gives nullopt.
    if (!v)
        return def;
    bool ok = false;
    const QString t = v->trimmed();
    const int n = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const int eq = m_lines[i].indexOf(QLatin1Char('='));
        // Keys come back in file order, repeats included.
        if (eq >= 0 && !isComment(m_lines[i]))
            out << m_lines[i].left(eq).trimmed();
    }
    return out;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    int header = findSection(section);
    if (header < 0) {
        // A blank line separates the new section from the text above, unless the file already ends
        // in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QStringLiteral("[%1]").arg(section);
        m_lines << key + QLatin1Char('=') + value;
        return;
    }
    const int line = findKey(header, key);
    if (line >= 0) {
        const QString& l = m_lines[line];
        // Keeps the key's spelling and any spaces before '=', but drops the old spacing after it.
        m_lines[line] = l.left(l.indexOf(QLatin1Char('='))) + QLatin1Char('=') + value;
        return;
    }
    // Insert after the last non-blank line of the section.
    int at = sectionEnd(header);
    // Backing over blank lines keeps the blank line before the next header below the new key.
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + QLatin1Char('=') + value);
}

bool IniFile::save(QString* error) const
{
    QString text = m_lines.join(m_newline);
    if (m_finalNewline)
        text += m_newline;
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Utf16Le:
        // Each UTF-16 unit is written low byte first after the mark, the reverse of load.
        bytes.append("\xFF\xFE", 2);
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        break;
    case Encoding::Utf8Bom:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case Encoding::Ansi:
        bytes = textToCodePage(text, 936);
        bytes.chop(1);  // no terminating zero in a text file
        break;
    }
    return writeWholeFile(m_path, bytes, error);
}

bool IniFile::writeKey(const QString& path, const QString& section, const QString& key, const QString& value,
                       QString* error)
{
    IniFile ini;
    // A file that exists but cannot be read must not be replaced by the one key.
    if (!ini.load(path, error) && QFile::exists(path))
        return false;
    ini.setValue(section, key, value);
    return ini.save(error);
}

// Splits a comma list whose pieces may be quoted: a doubled quote inside stands for one quote,
// text after the closing quote up to the comma is kept, and empty pieces are dropped. 'it''s', x
// gives "it's" and " x" with its space.
QStringList splitIniList(const QString& value)
{
    QStringList pieces;
    int i = 0;
    const int n = value.size();
    // The <= runs one more pass after the last comma, so the trailing piece is read; that pass
    // leaves i at n+1.
    while (i <= n) {
        QString piece;
        if (i < n && (value[i] == QLatin1Char('"') || value[i] == QLatin1Char('\''))) {
            const QChar q = value[i++];
            while (i < n) {
                if (value[i] == q) {
                    if (i + 1 < n && value[i + 1] == q) { piece += q; i += 2; continue; }
                    ++i;
                    break;
                }
                piece += value[i++];
            }
        }
        while (i < n && value[i] != QLatin1Char(','))
            piece += value[i++];
        if (!piece.isEmpty())
            pieces << piece;
        ++i;  // skip the comma (or step past the end)
    }
    return pieces;
}

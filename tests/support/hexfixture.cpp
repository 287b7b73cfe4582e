/*
 * Turns annotated hex text into named byte buffers, one per "@ name" section, reading line by line
 * and stopping at the first bad line. The error records that line's number and, for a fixture read
 * from disk, the fixture's name. Directive lines (@, @at, @fill) switch the current file or pad
 * it, while any other line appends bytes to the current file. WrittenFixture then writes every
 * buffer into a temporary folder of its own.
 */
#include "support/hexfixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#ifndef VASTOR_TEST_DATA
#error "VASTOR_TEST_DATA must name tests/data"
#endif

QString testDataDir()
{
    return QStringLiteral(VASTOR_TEST_DATA);
}

HexFixture::HexFixture(const QString& name)
{
    // An unreadable file and an empty one are reported alike, as "missing or empty".
    const QByteArray text = fileBytes(testDataDir() + QLatin1Char('/') + name);
    if (text.isEmpty())
        m_error = QStringLiteral("missing or empty");
    else
        parseText(QString::fromUtf8(text));
    // The name is only added here, so errors from fromText carry just the line.
    if (!m_error.isEmpty())
        m_error = name + QStringLiteral(": ") + m_error;
}

HexFixture HexFixture::fromText(const QString& text)
{
    HexFixture f;
    f.parseText(text);
    return f;
}

void HexFixture::parseText(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The loop condition ends parsing at the first recorded error, so later lines never overwrite
    // it.
    for (int i = 0; i < lines.size() && m_error.isEmpty(); ++i)
        parseLine(lines[i], i + 1);
}

QByteArray& HexFixture::current(int number)
{
    // With no @ line yet, this records the error but still returns the entry under the empty name,
    // so the caller can append harmlessly. Because m_error is already set, parseLine keeps this
    // message.
    if (m_current.isEmpty())
        m_error = QStringLiteral("line %1: bytes before the first @ file line").arg(number);
    return m_files[m_current];
}

void HexFixture::parseLine(const QString& raw, int number)
{
    // Quoted text may hold '#' and blanks; everything else is split at blanks.
    static const QRegularExpression token(QStringLiteral(R"((u?'[^']*')|(#.*$)|(\S+))"));
    QStringList tokens;
    for (auto it = token.globalMatch(raw); it.hasNext();) {
        const auto m = it.next();
        // A comment token ends the line. A '#' inside quotes is taken whole by the quoted
        // alternative first, so "'a#b'" stays text.
        if (m.hasCaptured(2))
            break;
        tokens << m.captured(0);
    }
    if (tokens.isEmpty())
        return;
    bool ok = true;
    if (tokens[0] == QLatin1String("@")) {
        m_current = tokens.value(1);
        // Creates the entry even if no bytes follow, so "@ empty.bin" gives an empty file.
        m_files[m_current];
        ok = tokens.size() == 2 && !m_current.isEmpty();
    } else if (tokens[0] == QLatin1String("@at")) {
        const qsizetype at = tokens.value(1).toLongLong(&ok);
        QByteArray& out = current(number);
        // @at only moves forward. At size 10, "@at 16" appends 6 zero bytes, while "@at 8" is an
        // error.
        ok = ok && tokens.size() == 2 && at >= out.size();
        if (ok)
            out.append(at - out.size(), '\0');
    } else if (tokens[0] == QLatin1String("@fill")) {
        bool okByte = false;
        const int count = tokens.value(1).toInt(&ok);
        // The count is decimal and the byte is hex, so "@fill 6 ff" appends six 0xff bytes.
        const int byte = tokens.value(2).toInt(&okByte, 16);
        ok = ok && okByte && tokens.size() == 3 && count >= 0 && byte >= 0 && byte < 256;
        if (ok)
            current(number).append(count, char(byte));
    } else {
        QByteArray& out = current(number);
        for (const QString& t : tokens) {
            // Quoted text is plain ASCII only: other characters are written as hex.
            const bool quoted = t.startsWith(QLatin1Char('\'')) || t.startsWith(QLatin1String("u'"));
            if (quoted && std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E; })) {
                ok = false;
                break;
            }
            if (t.startsWith(QLatin1String("u'"))) {
                // mid(2, size - 3) strips the u' prefix and the closing quote, so u'ab' becomes 61
                // 00 62 00.
                for (QChar c : t.mid(2, t.size() - 3))
                    out.append(char(c.unicode() & 0x7F)).append('\0');
            } else if (t.startsWith(QLatin1Char('\''))) {
                out.append(t.mid(1, t.size() - 2).toLatin1());
            } else {
                bool okByte = false;
                const int b = t.toInt(&okByte, 16);
                // Each hex token must be exactly two digits: "0c" is accepted, while "c" and "0c0"
                // are rejected.
                if (!okByte || t.size() != 2) {
                    ok = false;
                    break;
                }
                out.append(char(b));
            }
        }
    }
    if (!ok && m_error.isEmpty())
        m_error = QStringLiteral("line %1 cannot be read: %2").arg(number).arg(raw.trimmed());
}

QByteArray HexFixture::bytes(const QString& file) const
{
    const auto it = m_files.find(file);
    return it == m_files.end() ? QByteArray() : it->second;
}

QStringList HexFixture::files() const
{
    QStringList names;
    // Names come back in the std::map's sorted order, not the order of the fixture text.
    for (const auto& [name, bytes] : m_files)
        names << name;
    return names;
}

bool HexFixture::writeTo(const QString& dir) const
{
    for (const auto& [name, bytes] : m_files) {
        const QString path = dir + QLatin1Char('/') + name;
        // Creates sub-folders for names such as "records/rfile.idx" and stops at the first folder
        // or file that cannot be written.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !putFile(path, bytes))
            return false;
    }
    return true;
}

WrittenFixture::WrittenFixture(const char* name)
    : fx(QString::fromLatin1(name))
{
    // ok requires all three: a clean parse, a created temporary folder and every file written.
    ok = fx.error().isEmpty() && dir.isValid() && fx.writeTo(dir.path());
}

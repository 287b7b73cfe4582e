/*
 * DemoIni keeps its sections and keys in order of first insertion and matches both names without
 * regard to case, so a repeated set() overwrites the value in place. text() renders the whole file
 * with CRLF line ends after a fixed comment line, and bytes() encodes that text for writing.
 */
#include "core/demo/demoini.h"
#include "core/model/fileio.h"


void DemoIni::set(const QString& section, const QString& key, const QString& value)
{
    for (Section& s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& kv : s.keys)
            if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
                kv.second = value;
                return;
            }
        s.keys.emplace_back(key, value);
        return;
    }
    m_sections.push_back({section, {{key, value}}});
}

QString DemoIni::text() const
{
    QString out = QStringLiteral("; Vastor.ini of the synthetic demo game, written by vastor-cli make-demo\r\n");
    for (const Section& s : m_sections) {
        out += QStringLiteral("\r\n[%1]\r\n").arg(s.name);
        for (const auto& kv : s.keys)
            out += kv.first + QLatin1Char('=') + kv.second + QStringLiteral("\r\n");
    }
    return out;
}

QByteArray DemoIni::bytes() const
{
    const QString t = text();
    // FF FE is the UTF-16LE byte-order mark; each QChar then follows low byte first.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : t) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

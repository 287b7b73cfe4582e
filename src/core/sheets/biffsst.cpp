#include "core/sheets/biffsst.h"

namespace biff {

namespace {

struct StringStart {
    quint32 streamPos = 0;  // of the string's first byte
    quint16 offset = 0;     // from the start of its record (header included)
};

// Fills SST and CONTINUE records. A string's header (length and flags) never
// splits from its first character; a string cut by a record boundary goes on
// after a flags byte at the start of the next CONTINUE record.
class SstBuilder {
public:
    explicit SstBuilder(RecordStream& out) : m_out(out) {}

    void begin(quint32 total, quint32 unique)
    {
        put32(m_data, total);
        put32(m_data, unique);
    }

    StringStart add(const QString& text)
    {
        const bool compressed = fitsOneByte(text);
        const int unit = compressed ? 1 : 2;
        if (m_data.size() + 3 + (text.isEmpty() ? 0 : unit) > kMaxRecordData)
            flush();
        const StringStart start{quint32(m_out.size() + 4 + m_data.size()), quint16(4 + m_data.size())};
        put16(m_data, quint16(text.size()));
        m_data.append(char(compressed ? 0 : 1));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (m_data.size() + unit > kMaxRecordData) {
                flush();
                m_data.append(char(compressed ? 0 : 1));
            }
            if (compressed)
                m_data.append(char(text[i].unicode()));
            else
                put16(m_data, text[i].unicode());
        }
        return start;
    }

    void flush()
    {
        m_out.add(m_type, m_data);
        m_data.clear();
        m_type = kContinue;
    }

private:
    RecordStream& m_out;
    QByteArray m_data;
    quint16 m_type = kSst;
};

QByteArray extSst(const std::vector<StringStart>& starts)
{
    // At most 128 buckets of at least 8 strings each.
    const quint32 n = quint32(starts.size());
    const quint32 perBucket = std::max<quint32>(8, (n + 127) / 128);
    QByteArray data;
    put16(data, quint16(perBucket));
    for (quint32 i = 0; i < n; i += perBucket) {
        put32(data, starts[i].streamPos);
        put16(data, starts[i].offset);
        put16(data, 0);
    }
    return data;
}

} // namespace

quint32 SharedStrings::use(const QString& text)
{
    ++m_uses;
    const auto it = m_index.constFind(text);
    if (it != m_index.constEnd())
        return it.value();
    const quint32 index = quint32(m_texts.size());
    m_texts << text;
    m_index.insert(text, index);
    return index;
}

void SharedStrings::write(RecordStream& out) const
{
    SstBuilder sst(out);
    sst.begin(m_uses, quint32(m_texts.size()));
    std::vector<StringStart> starts;
    starts.reserve(size_t(m_texts.size()));
    for (const QString& text : m_texts)
        starts.push_back(sst.add(text));
    sst.flush();
    out.add(kExtSst, extSst(starts));
}

} // namespace biff

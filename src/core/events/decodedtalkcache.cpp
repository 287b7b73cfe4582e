/*
 * Keeps one decoded text per dialogue index and decodes again only when the entry's byte array no
 * longer shares the kept one's data.
 */
#include "core/events/decodedtalkcache.h"

QStringView DecodedTalkCache::text(const TTalkStr& s, size_t index, int talkcode)
{
    // Any index is accepted; the table grows to hold it.
    if (index >= m_entries.size())
        m_entries.resize(index + 1);
    Entry& e = m_entries[index];
    // Same start and length of a shared, hence unchanged, block: same bytes.
    const bool same = e.decoded && e.source.constData() == s.str.constData() && e.source.size() == s.str.size();
    if (!same) {
        e.source = s.str;
        e.text = decodeTalkText(s, talkcode);
        e.decoded = true;
    }
    return e.text;
}

void DecodedTalkCache::forget(size_t index)
{
    if (index < m_entries.size())
        m_entries[index] = Entry();
}

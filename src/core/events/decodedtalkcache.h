#pragma once
// Decoded dialogue strings kept for the listing. Decoding GBK or BIG5 text
// costs more than all the rest of a listing line, and a listing shows the
// same dialogues over and over. Each text is kept beside a reference to the
// bytes it was decoded from; a list entry written since holds other bytes
// (a shared byte array detaches when it is written to), so it is decoded
// again and an edit shows at once. The caller passes the same talkcode each
// time, or clears the cache when it changes. One thread at a time.

#include "core/model/textcodec.h"
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

class DecodedTalkCache {
public:
    /// decodeTalkText(s, talkcode), where `s` is entry `index` of its list.
    /// The view lasts until the next call.
    QStringView text(const TTalkStr& s, size_t index, int talkcode);
    /// Drops every decoded text (when the code they were decoded with changes).
    void clear() { m_entries.clear(); }
    /// Drops the text of entry `index`.
    void forget(size_t index);

private:
    struct Entry {
        QByteArray source;  // shares the decoded bytes, which therefore cannot change
        QString text;
        bool decoded = false;
    };
    std::vector<Entry> m_entries;
};

#pragma once
// The shared string table of an .xls workbook: every distinct text once, in
// an SST record continued by CONTINUE records, and the EXTSST index that
// tells a reader where every eighth (or so) string starts.

#include "core/sheets/biffrecords.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace biff {

class SharedStrings {
public:
    /// The index of `text`, added when new; every call counts as one use.
    quint32 use(const QString& text);
    /// Writes SST (with CONTINUE records) and EXTSST to `out`.
    void write(RecordStream& out) const;

private:
    QStringList m_texts;
    QHash<QString, quint32> m_index;
    quint32 m_uses = 0;
};

} // namespace biff

/*
 * Reads and writes an event file pair: an offset file of little-endian int32 end offsets, one per
 * event, and a data file holding all events back to back. readKdef first loads both files whole
 * through readPairBytes, then slices the data file at consecutive end offsets into one TEventData
 * per event. addEventFiles rebuilds both byte arrays from the running sum of event sizes and
 * queues them in a FileBatch, and writeKdef commits that batch.
 */
#include "core/events/eventfile.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFile>
#include <QtEndian>

namespace {

// The caller must keep offset + 4 inside bytes; readKdef only asks for whole words below
// idx.size().
int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

} // namespace

bool filePairExists(const QString& first, const QString& second)
{
    return QFile::exists(first) && QFile::exists(second);
}

bool readPairBytes(const QString& idxPath, const QString& grpPath, QByteArray& idx, QByteArray& grp, QString* error)
{
    if (!filePairExists(idxPath, grpPath))
        return failWith(error, QStringLiteral("%1 or %2 does not exist").arg(idxPath, grpPath));
    if (!readWholeFile(idxPath, idx))
        return failWith(error, QStringLiteral("cannot read %1").arg(idxPath));
    if (!readWholeFile(grpPath, grp))
        return failWith(error, QStringLiteral("cannot read %1").arg(grpPath));
    return true;
}

bool readKdef(const QString& idxPath, const QString& grpPath, EventList& events, QString* error)
{
    QByteArray idx, grp;
    if (!readPairBytes(idxPath, grpPath, idx, grp, error))
        return false;
    // Integer division drops a trailing partial word: a 10-byte offset file gives 2 events.
    const qsizetype count = idx.size() / 4;
    EventList read;
    read.reserve(size_t(count));
    // Each event starts where the previous one ended, and the first starts at 0. Offsets 4, 4, 10
    // give events of 4, 0 and 6 bytes.
    qint64 start = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 end = int32At(idx, 4 * i);
        // Events are read by position, but never outside the data file.
        if (end < start || end > grp.size())
            return failWith(error, QStringLiteral("%1: event %2 ends at %3, outside %4..%5")
                                   .arg(idxPath).arg(i).arg(end).arg(start).arg(grp.size()));
        TEventData e;
        e.data = grp.mid(start, end - start);
        read.push_back(std::move(e));
        start = end;
    }
    // Assigned only after every offset passed its check, so a failed read leaves events as it was.
    events = std::move(read);
    return true;
}

void addEventFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const EventList& events)
{
    QByteArray idx, grp;
    idx.reserve(qsizetype(events.size()) * 4);
    // Each stored word is the size of all events so far, which is exactly the end offset readKdef
    // slices at.
    int32_t running = 0;
    for (const TEventData& e : events) {
        grp.append(e.data);
        running += int32_t(e.data.size());
        char word[4];
        qToLittleEndian<int32_t>(running, word);
        idx.append(word, 4);
    }
    batch.add(grpPath, grp);
    batch.add(idxPath, idx);
}

bool writeKdef(const QString& idxPath, const QString& grpPath, const EventList& events, QString* error)
{
    FileBatch batch;
    addEventFiles(batch, idxPath, grpPath, events);
    return batch.commit(error);
}

TEventData newEventData()
{
    TEventData e;
    e.data = QByteArray("\xFF\xFF", 2);
    return e;
}

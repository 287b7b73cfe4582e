#include "core/events/eventfile.h"
#include "core/model/fileio.h"

#include <QFile>
#include <QtEndian>

namespace {

int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

} // namespace

EventFileStatus readkdef(const QString& idxPath, const QString& grpPath, EventList& events)
{
    if (!QFile::exists(idxPath) || !QFile::exists(grpPath))
        return EventFileStatus::Missing;
    QByteArray idx, grp;
    if (!readWholeFile(idxPath, idx) || !readWholeFile(grpPath, grp))
        return EventFileStatus::ReadFailed;
    const qsizetype count = idx.size() / 4;
    EventList read;
    read.reserve(size_t(count));
    qint64 start = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 end = int32At(idx, 4 * i);
        // Events are read by position, but never outside the data file.
        if (end < start || start < 0 || end > grp.size())
            return EventFileStatus::ReadFailed;
        TEventData e;
        e.datalen = int32_t(end - start);
        e.data = grp.mid(start, end - start);
        read.push_back(std::move(e));
        start = end;
    }
    events = std::move(read);
    return EventFileStatus::Ok;
}

QString eventFileMessage(EventFileStatus status)
{
    switch (status) {
    case EventFileStatus::Missing: return QStringLiteral("事件文件不存在！");
    case EventFileStatus::ReadFailed: return QStringLiteral("读取事件文件失败！");
    case EventFileStatus::Ok: break;
    }
    return QString();
}

bool writekdef(const QString& idxPath, const QString& grpPath, const EventList& events, QString* error)
{
    QByteArray idx, grp;
    idx.reserve(qsizetype(events.size()) * 4);
    int32_t running = 0;
    for (const TEventData& e : events) {
        const qsizetype len = std::clamp<qsizetype>(e.datalen, 0, e.data.size());
        grp.append(e.data.constData(), len);
        running += int32_t(len);
        char word[4];
        qToLittleEndian<int32_t>(running, word);
        idx.append(word, 4);
    }
    FileBatch batch;
    batch.add(grpPath, grp);
    batch.add(idxPath, idx);
    return batch.commit(error);
}

TEventData newEventData()
{
    TEventData e;
    e.datalen = 2;
    e.data = QByteArray("\xFF\xFF", 2);
    return e;
}

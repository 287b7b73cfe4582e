/*
 * Loads and saves the remake's list tables. remakeListSpecs ties each table to its file name in
 * GameFiles and to its vector in TRemakeLists through member pointers. The plural functions walk
 * that table and skip any table whose file name is empty. They either read each file over its
 * vector or collect all tables into one FileBatch. Values are 16-bit little-endian in both
 * directions.
 */
#include "core/records/remakelists.h"
#include "core/model/gameconfig.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

const std::array<RemakeListSpec, 4>& remakeListSpecs()
{
    // entries times valuesPerEntry equals each vector's size in TRemakeLists: 100, 200, 300 and
    // 100.
    static const std::array<RemakeListSpec, 4> specs = {{
        {"Leave", &GameFiles::Leave, &TRemakeLists::Leave, 100, 1},
        {"Effect", &GameFiles::Effect, &TRemakeLists::Effect, 200, 1},
        {"Match", &GameFiles::Match, &TRemakeLists::Match, 100, 3},
        {"Exp", &GameFiles::Exp, &TRemakeLists::Exp, 100, 1},
    }};
    return specs;
}

bool readRemakeList(const QString& path, std::vector<int16_t>& table, QString* error)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(f)));
    errno = 0;
    // At most the table's byte count is read, so extra bytes in a longer file are ignored and the
    // copy below cannot run past raw.
    const QByteArray bytes = f.read(qint64(table.size()) * 2);
    if (f.error() != QFileDevice::NoError)
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, fileErrorText(f)));
    // An odd last byte replaces only the low byte of its value, as a raw copy would.
    QByteArray raw = remakeListBytes(table);
    // raw starts as the table's current bytes, so a short file leaves the rest of the table as it
    // was. A 5-byte file sets entries 0 and 1 and the low byte of entry 2.
    std::memcpy(raw.data(), bytes.constData(), size_t(bytes.size()));
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = qFromLittleEndian<int16_t>(raw.constData() + 2 * i);
    return true;
}

QByteArray remakeListBytes(const std::vector<int16_t>& table)
{
    QByteArray out(qsizetype(table.size()) * 2, '\0');
    for (size_t i = 0; i < table.size(); ++i)
        qToLittleEndian(table[i], out.data() + 2 * i);
    return out;
}

bool writeRemakeList(const QString& path, const std::vector<int16_t>& table, QString* error)
{
    const QByteArray bytes = remakeListBytes(table);
    return writeWholeFile(path, bytes, error);
}

namespace {

// Keeps the first reason of several tries.
bool keepFirst(bool ok, const QString& reason, QString* first)
{
    if (!ok && first && first->isEmpty())
        *first = reason;
    return ok;
}

} // namespace

bool readRemakeLists(const GameConfig& config, TRemakeLists& lists, QString* error)
{
    bool all = true;
    QString first;
    for (const RemakeListSpec& spec : remakeListSpecs()) {
        QString reason;
        if (!(config.files.*spec.file).isEmpty())
            all = keepFirst(readRemakeList(config.gameFile(config.files.*spec.file), lists.*spec.table, &reason), reason, &first) && all;
    }
    return all ? true : failWith(error, first);
}

FileBatch remakeListsBatch(const GameConfig& config, const TRemakeLists& lists)
{
    FileBatch batch;
    for (const RemakeListSpec& spec : remakeListSpecs())
        if (!(config.files.*spec.file).isEmpty())
            batch.add(config.gameFile(config.files.*spec.file), remakeListBytes(lists.*spec.table));
    return batch;
}

bool writeRemakeLists(const GameConfig& config, const TRemakeLists& lists, QString* error)
{
    // One save: when one table cannot be written, none of them is replaced.
    return remakeListsBatch(config, lists).commit(error);
}

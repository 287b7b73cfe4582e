/*
 * Reads the [W_Modify] battle layout from an ini file, and reads, writes and names battles in a
 * battle data file laid out by it. A layout is a list of definitions in which a head with datanum
 * > 0 starts a group of incnum definitions. warItemSize sums the group widths, parseWarBytes cuts
 * the file into battles of that size, and locateWarLines then finds the name and map lines. The
 * base battle data in EventsState keeps the path and bytes it was parsed from, so
 * refreshBaseWarFile can skip parsing identical bytes. loadWarLayout clears those held bytes.
 */
#include "core/events/battledata.h"
#include "core/records/ritems.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/inifile.h"
#include "core/records/values.h"

#include <QFileInfo>

namespace {

const QString kWar = QStringLiteral("W_Modify");
// Upper bound on the typedataitem count.
constexpr int kMaxDefinitions = 32768;

// Member count of the group headed by definition h (never past the table).
int memberCount(const TWini& layout, size_t h)
{
    // The available count includes h itself, so with 10 definitions, h = 8 and incnum 5 the group
    // has 2 members; a negative incnum gives 0.
    const int available = int(layout.Wterm.size() - h);
    return std::clamp<int>(layout.Wterm[h].incnum, 0, available);
}

// A zeroed battle: the battle layout read as record definitions, which it extends.
TRdata zeroBattle(const TWini& layout)
{
    TRini asRecord;
    // Battle definitions are copied in as record definitions so that rZeroedItem can build the
    // zeroed line, repeat and value structure.
    asRecord.Rterm.assign(layout.Wterm.begin(), layout.Wterm.end());
    return rZeroedItem(asRecord);
}

// Visits values in line, repeat and element order. parseWarBytes and warFileBytes both walk in
// this order, which is the byte order of a battle in the file.
template <typename Fn>
void forEachValue(TRdata& item, Fn fn)
{
    for (TRdataline& line : item.Rdataline)
        for (TRarray& rep : line.Rarray)
            for (TRdatasingle& v : rep.dataarray)
                fn(v);
}

template <typename Fn>
void forEachValue(const TRdata& item, Fn fn)
{
    for (const TRdataline& line : item.Rdataline)
        for (const TRarray& rep : line.Rarray)
            for (const TRdatasingle& v : rep.dataarray)
                fn(v);
}

} // namespace

bool parseWarTerm(const QString& value, TWtermini& out, QString* error)
{
    // out is reset first, so a failure or a wrong piece count leaves a default definition with
    // quote 0.
    out = TWtermini();
    out.quote = 0;
    const QStringList p = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() != 11)
        return true;
    TWtermini parsed;
    int16_t* numbers[] = {&parsed.datanum, &parsed.incnum, &parsed.datalen, &parsed.isstr, &parsed.isname,
                          &parsed.quote, &parsed.ismapnum, &parsed.labeltype, &parsed.labelnum};
    // Pieces 6 and 7 (counting from 0) are the name and note; the other nine are integers stored
    // in this order.
    const int pieces[] = {0, 1, 2, 3, 4, 5, 8, 9, 10};
    for (int k = 0; k < 9; ++k) {
        bool ok = false;
        // Base 10 only, so a piece such as "0x10" fails; accepted values are narrowed to int16_t.
        const int n = p[pieces[k]].toInt(&ok, 10);
        if (!ok)
            return failWith(error, QStringLiteral("piece %1 (%2) is not an integer")
                                       .arg(pieces[k] + 1).arg(p[pieces[k]]));
        *numbers[k] = int16_t(n);
    }
    parsed.name = p[6];
    parsed.note = p[7];
    out = parsed;
    return true;
}

bool readWarLayout(const QString& iniPath, TWini& layout, int* selectContinue, QString* error)
{
    const IniFile ini(iniPath);
    layout = TWini();
    if (selectContinue)
        *selectContinue = ini.readInt(kWar, QStringLiteral("selectcontinue"), 0);
    // A missing or negative count gives an empty layout.
    const int count = std::clamp(ini.readInt(kWar, QStringLiteral("typedataitem"), 0), 0, kMaxDefinitions);
    TWtermini empty;
    empty.quote = 0;
    // Every slot starts as the empty definition, so after a failure the later slots stay empty.
    layout.Wterm.assign(size_t(count), empty);
    for (int i = 0; i < count; ++i) {
        const QString value = ini.readString(kWar, QStringLiteral("data(%1)").arg(i));
        QString why;
        // The failing slot is reset to empty and reading stops; earlier slots keep what they
        // parsed.
        if (!parseWarTerm(value, layout.Wterm[size_t(i)], &why)) {
            // A bad integer ends the layout; what was read stays.
            layout.Wterm[size_t(i)] = empty;
            return failWith(error, QStringLiteral("[W_Modify] data(%1): %2").arg(i).arg(why));
        }
    }
    return true;
}

bool loadWarLayout(const GameConfig& config, EventsState& events, QString* error)
{
    events.baseWarFileBytes.clear();  // the held battles were parsed by the old layout
    return readWarLayout(config.iniPath, events.WarLayout, &events.WarSelectContinue, error);
}

// Only heads count, and each head's member loop starts at the head itself; negative widths count
// as 0. A head with datanum 3 and two members of widths 2 and 4 adds 3 × 6 = 18 bytes.
qint64 warItemSize(const TWini& layout)
{
    qint64 size = 0;
    for (size_t h = 0; h < layout.Wterm.size(); ++h) {
        const TWtermini& head = layout.Wterm[h];
        if (head.datanum <= 0)
            continue;
        qint64 widths = 0;
        for (int m = 0; m < memberCount(layout, h); ++m)
            widths += std::max<int>(layout.Wterm[h + size_t(m)].datalen, 0);
        size += head.datanum * widths;
    }
    return size;
}

int appendWarItem(TWfile& file, const TWini& layout, const TRdata* source)
{
    TRtype& t = file.Wtype;
    t.Rdata.push_back(source ? *source : zeroBattle(layout));
    if (source) {
        // A copy keeps the source's shape; negative widths never survive.
        forEachValue(t.Rdata.back(), [](TRdatasingle& v) {
            v.datalen = std::max(v.datalen, 0);
            v.data.resize(v.datalen);
        });
    }
    return int(t.Rdata.size()) - 1;
}

namespace {

// The bytes of a battle file, after the checks that it is one and that the
// layout gives battles a size.
bool readWarBytes(const QString& path, const TWini& layout, QByteArray& bytes, QString* error)
{
    // The zero-size check also keeps parseWarBytes from dividing by zero.
    if (!QFileInfo(path).isFile())
        return failWith(error, QStringLiteral("%1 is not a file").arg(path));
    if (warItemSize(layout) <= 0)
        return failWith(error, QStringLiteral("[W_Modify] describes battles of 0 bytes"));
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    return true;
}

void parseWarBytes(const QByteArray& bytes, const TWini& layout, TWfile& file)
{
    TWfile read;
    // The old mappos is carried over because locateWarLines leaves it unchanged when no head has
    // ismapnum 1.
    read.Wtype.mappos = file.Wtype.mappos;
    // Integer division: 100 bytes at an item size of 18 gives 5 battles, and the last 10 bytes are
    // ignored.
    const qint64 count = bytes.size() / warItemSize(layout);
    // Each battle is a copy of one battle's shape whose values then take
    // their bytes: one allocation per value, no shared bytes to count.
    TRdata shape = zeroBattle(layout);
    // Data is emptied before the shape is copied, so assign copies no byte arrays.
    forEachValue(shape, [](TRdatasingle& v) { v.data = QByteArray(); });
    read.Wtype.Rdata.assign(size_t(count), shape);
    qint64 pos = 0;
    for (qint64 n = 0; n < count; ++n) {
        forEachValue(read.Wtype.Rdata[size_t(n)], [&](TRdatasingle& v) {
            // pos runs on across battles, so each battle starts where the previous one ended.
            v.data = bytes.mid(pos, v.datalen);
            pos += v.datalen;
        });
    }
    locateWarLines(read, layout);
    // The result is built apart and moved in only at the end.
    file = std::move(read);
}

// The base battle data from `WarDefine`. With `keepUnchanged`, bytes equal to
// those the held data was parsed from (same file, same layout) are not parsed again.
bool readBaseWarFile(const GameConfig& config, EventsState& events, bool keepUnchanged, QString* error)
{
    if (config.files.WarDefine.isEmpty())
        return failWith(error, QStringLiteral("no battle data file (WarDefine) is configured"));
    const QString path = config.gameFile(config.files.WarDefine);
    QByteArray bytes;
    // A failed read also clears the loaded flag and the held bytes, so the next refresh parses
    // again.
    if (!readWarBytes(path, events.WarLayout, bytes, error)) {
        events.baseWarFileLoaded = false;
        events.baseWarFileBytes.clear();
        return false;
    }
    // Parsing is skipped only for a refresh after an earlier load of the same path with identical
    // bytes. The path and bytes are stored again either way.
    const bool unchanged = keepUnchanged && events.baseWarFileLoaded && path == events.baseWarFilePath
        && bytes == events.baseWarFileBytes;
    if (!unchanged)
        parseWarBytes(bytes, events.WarLayout, events.BaseWarFile);
    events.baseWarFileLoaded = true;
    events.baseWarFilePath = path;
    events.baseWarFileBytes = bytes;
    return true;
}

} // namespace

bool loadWarFile(const QString& path, const TWini& layout, TWfile& file, QString* error)
{
    QByteArray bytes;
    if (!readWarBytes(path, layout, bytes, error))
        return false;
    parseWarBytes(bytes, layout, file);
    return true;
}

bool loadEditedWarFile(const QString& path, const TWini& layout, TWfile& file, QString* error)
{
    // A dangling link is not missing: saving would write wherever it points.
    const QFileInfo info(path);
    // An existing path or a symlink, even a dangling one, goes through the full load and its
    // checks.
    if (info.exists() || info.isSymLink())
        return loadWarFile(path, layout, file, error);
    if (warItemSize(layout) <= 0)
        return failWith(error, QStringLiteral("[W_Modify] describes battles of 0 bytes"));
    TWfile empty;
    // An empty list still keeps mappos and gets its name line located.
    empty.Wtype.mappos = file.Wtype.mappos;
    locateWarLines(empty, layout);
    file = std::move(empty);
    return true;
}

void locateWarLines(TWfile& file, const TWini& layout)
{
    int line = -1;
    file.Wtype.namepos = -1;
    for (const TWtermini& def : layout.Wterm) {
        if (def.datanum > 0)
            ++line;
        if (def.datanum > 0 && def.isname == 1)
            file.Wtype.namepos = line;
        if (def.datanum > 0 && def.ismapnum == 1)
            file.Wtype.mappos = line;
    }
}

QByteArray warFileBytes(const TWfile& file)
{
    QByteArray bytes;
    for (const TRdata& item : file.Wtype.Rdata)
        forEachValue(item, [&](const TRdatasingle& v) {
            // Each value takes exactly its width (0 when negative): longer data is cut and shorter
            // data is padded with zero bytes.
            QByteArray value = v.data.left(std::max(v.datalen, 0));
            value.resize(std::max(v.datalen, 0), '\0');
            bytes.append(value);
        });
    return bytes;
}

bool saveWarFile(const QString& path, const TWfile& file, QString* error)
{
    return writeWholeFile(path, warFileBytes(file), error);
}

QString warBattleName(const TWfile& file, int n, int datacode)
{
    const TRtype& t = file.Wtype;
    if (n < 0 || n >= int(t.Rdata.size()) || t.namepos < 0)
        return QString();
    const TRdata& item = t.Rdata[size_t(n)];
    if (t.namepos >= int(item.Rdataline.size()) || item.Rdataline[size_t(t.namepos)].Rarray.empty())
        return QString();
    // The name is the first element of the first repeat on the name line.
    const TRarray& rep = item.Rdataline[size_t(t.namepos)].Rarray.front();
    if (rep.dataarray.empty())
        return QString();
    const QString name = getValueText(rep.dataarray.front(), datacode);
    const qsizetype zero = name.indexOf(QChar(0));
    return zero >= 0 ? name.left(zero) : name;
}

QString warName(const TWfile& file, int n, int datacode)
{
    // No separator: battle 3 named "A" gives "3A".
    return QString::number(n) + warBattleName(file, n, datacode);
}

bool loadBaseWarFile(const GameConfig& config, EventsState& events, QString* error)
{
    return readBaseWarFile(config, events, false, error);
}

bool refreshBaseWarFile(const GameConfig& config, EventsState& events, QString* error)
{
    return readBaseWarFile(config, events, true, error);
}

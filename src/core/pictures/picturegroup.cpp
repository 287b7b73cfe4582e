/*
 * Reads and writes a picture group as an index of 32-bit little-endian end offsets plus a data
 * file. Reading takes pictures one after another from data offset 0, each as long as the step
 * between consecutive entries, and claimedBytes computes where that walk ends; writing rebuilds
 * both files from the pictures' sizes, and appends first fit the data exactly to that end. Saves
 * go through FileBatch with the data file added before the index.
 */
#include "core/pictures/picturegroup.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/loadcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

// A data file a little shorter than its index still opens, its missing tail
// read as zero bytes; an index claiming more than this beyond the data is
// corrupt, and is refused before anything is allocated for it.
constexpr qint64 kMissingBytesAllowed = 1 << 20;

// Entry i is bytes 4i..4i+3, lowest first: 2C 01 00 00 reads as 300. The caller keeps i below
// idx.size()/4.
int32_t entryAt(const QByteArray& idx, qsizetype i)
{
    const auto* p = reinterpret_cast<const uint8_t*>(idx.constData()) + i * 4;
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

void appendEntry(QByteArray& idx, int32_t value)
{
    const auto v = uint32_t(value);
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    idx.append(bytes, 4);
}

// Sum of the positive sizes: where the sequential reader stops.
qint64 claimedBytes(const QByteArray& idx)
{
    // Entries 100, 250, 200, 300 give 100 + 150 + 0 + 100 = 350: a drop counts as zero, and the
    // next step is measured from the lower entry, as in the reader.
    qint64 total = 0;
    qint64 previous = 0;
    for (qsizetype i = 0; i < idx.size() / 4; ++i) {
        const qint64 entry = entryAt(idx, i);
        total += std::max<qint64>(entry - previous, 0);
        previous = entry;
    }
    return total;
}

// Both files through temporary files; the data file is committed first, so a
// failure before it leaves the old pair whole.
bool writePair(const QString& idxPath, const QString& grpPath, const QByteArray& idx, const QByteArray& grp,
               QString* error)
{
    FileBatch batch;
    batch.add(grpPath, grp);
    batch.add(idxPath, idx);
    return batch.commit(error);
}

} // namespace

Tgrppic makePicture(const QByteArray& bytes)
{
    return Tgrppic{bytes};
}

bool readPictureGroupBytes(const QByteArray& idx, const QByteArray& grp, PictureGroup& out, QString* error)
{
    out.clear();
    if (idx.size() % 4 != 0)
        return failWith(error, QStringLiteral("the index length %1 is not a multiple of 4").arg(idx.size()));
    // Checked before resize and the per-picture allocations, so a wild index fails here instead of
    // allocating; up to 1 MiB beyond the data is tolerated.
    if (claimedBytes(idx) > grp.size() + kMissingBytesAllowed)
        return failWith(error, QStringLiteral("the index claims %1 bytes but the data holds only %2")
                               .arg(claimedBytes(idx))
                               .arg(grp.size()));
    const qsizetype count = idx.size() / 4;
    // Entries that give no bytes leave a default Tgrppic in their slot, so numbering stays aligned
    // with the index.
    out.resize(size_t(count));
    qsizetype position = 0;  // the data file is read in order, not positioned by the entries
    int32_t previous = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int32_t entry = entryAt(idx, i);
        // Computed in 64 bits, since two 32-bit entries can differ by more than an int32 holds.
        const qint64 size = qint64(entry) - previous;
        previous = entry;
        if (size <= 0)
            continue;
        QByteArray bytes(qsizetype(size), '\0');
        // Bytes past the end of the data stay zero; position still advances by the full size so
        // later pictures keep their places.
        const qsizetype available = std::clamp<qsizetype>(grp.size() - position, 0, qsizetype(size));
        if (available > 0)
            std::memcpy(bytes.data(), grp.constData() + position, size_t(available));
        position += qsizetype(size);
        out[size_t(i)] = makePicture(bytes);
    }
    return true;
}

bool readPictureIndex(const QString& idxPath, QByteArray& index, QString* error)
{
    index.clear();
    if (!readWholeFile(idxPath, index))
        return failWith(error, QStringLiteral("cannot read %1").arg(idxPath));
    if (index.size() % 4 != 0) {
        const qsizetype size = index.size();
        // Cleared so a caller never sees an index of bad length.
        index.clear();
        return failWith(error, QStringLiteral("the length %1 of %2 is not a multiple of 4").arg(size).arg(idxPath));
    }
    return true;
}

bool readPictureData(const QByteArray& index, const QString& grpPath, PictureGroup& out, QString* error)
{
    out.clear();
    QByteArray grp;
    if (!readWholeFile(grpPath, grp))
        return failWith(error, QStringLiteral("cannot read %1").arg(grpPath));
    QString reason;
    if (!readPictureGroupBytes(index, grp, out, &reason))
        return failWith(error, QStringLiteral("%1: %2").arg(grpPath, reason));
    return true;
}

bool readPictureGroup(const QString& idxPath, const QString& grpPath, PictureGroup& out, QString* error)
{
    out.clear();
    // Checked first so a missing file is reported as absent rather than as unreadable.
    for (const QString& path : {idxPath, grpPath})
        if (!QFileInfo(path).isFile())
            return failWith(error, QStringLiteral("%1 does not exist").arg(path));
    QByteArray index;
    return readPictureIndex(idxPath, index, error) && readPictureData(index, grpPath, out, error);
}

QByteArray pictureGroupIndexBytes(const PictureGroup& group)
{
    QByteArray idx;
    idx.reserve(qsizetype(group.size()) * 4);
    int32_t end = 0;
    for (const Tgrppic& p : group) {
        // Summed in unsigned 32-bit arithmetic, so a total beyond INT32_MAX wraps instead of being
        // a signed overflow.
        end = int32_t(uint32_t(end) + uint32_t(p.data.size()));
        appendEntry(idx, end);
    }
    return idx;
}

QByteArray pictureGroupDataBytes(const PictureGroup& group)
{
    QByteArray grp;
    qsizetype total = 0;
    for (const Tgrppic& p : group)
        total += p.data.size();
    grp.reserve(total);
    for (const Tgrppic& p : group)
        grp.append(p.data);
    return grp;
}

void addPictureGroupFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const PictureGroup& group)
{
    batch.add(grpPath, pictureGroupDataBytes(group));
    batch.add(idxPath, pictureGroupIndexBytes(group));
}

bool checkPictureGroupFiles(const QString& idxPath, const QString& grpPath, LoadCheck& check, QString* error)
{
    // Only when both files are absent; one missing file fails in readPictureGroup.
    if (!QFileInfo::exists(idxPath) && !QFileInfo::exists(grpPath))
        return true;
    PictureGroup group;
    if (!readPictureGroup(idxPath, grpPath, group, error))
        return false;
    FileBatch save;
    addPictureGroupFiles(save, idxPath, grpPath, group);
    return check.compare(save, error);
}

bool writePictureGroup(const QString& idxPath, const QString& grpPath, const PictureGroup& group, QString* error)
{
    return writePair(idxPath, grpPath, pictureGroupIndexBytes(group), pictureGroupDataBytes(group), error);
}

bool appendPictureToGroup(const QString& idxPath, const QString& grpPath, const QByteArray& picture, QString* error)
{
    return appendPicturesToGroup(idxPath, grpPath, {picture}, error);
}

bool appendPicturesToGroup(const QString& idxPath, const QString& grpPath, const std::vector<QByteArray>& pictures,
                           QString* error)
{
    QByteArray idx, grp;
    if ((QFileInfo::exists(idxPath) && !readWholeFile(idxPath, idx)) || (QFileInfo::exists(grpPath) && !readWholeFile(grpPath, grp)))
        return failWith(error, QStringLiteral("cannot read %1 / %2").arg(idxPath, grpPath));
    if (idx.size() % 4 != 0)
        return failWith(error, QStringLiteral("index length is not a multiple of 4"));
    // end continues from the last entry while start is where the reader stops; they differ after a
    // drop: entries 100, 50 give end 50 and start 100, and a 30-byte picture then gets entry 80,
    // which the reader takes as 30 bytes at position 100.
    qint64 end = idx.isEmpty() ? 0 : entryAt(idx, idx.size() / 4 - 1);
    // The reader takes pictures in order from offset 0, so the new pictures must
    // start where the old ones end by the index, whatever the data file holds
    // beyond or short of that.
    const qint64 start = claimedBytes(idx);
    if (start > grp.size() + kMissingBytesAllowed)
        return failWith(error, QStringLiteral("the index claims far more bytes than the data file holds"));
    // Cuts data beyond start or pads a short file with zeros, so the new bytes land exactly at
    // start.
    grp.resize(qsizetype(start), '\0');
    for (const QByteArray& picture : pictures) {
        end += picture.size();
        // end is 64-bit, so the sum is checked before it is narrowed to an entry; nothing is
        // written on this failure.
        if (end > INT32_MAX)
            return failWith(error, QStringLiteral("the group would exceed 2 GB"));
        appendEntry(idx, int32_t(end));
        grp.append(picture);
    }
    return writePair(idxPath, grpPath, idx, grp, error);
}

namespace {

// `letters` written in the case of `pattern`, letter by letter.
QString inCaseOf(const QString& pattern, const QString& letters)
{
    QString out = letters;
    // Letters past the pattern's length keep their own case.
    for (qsizetype i = 0; i < out.size() && i < pattern.size(); ++i)
        out[i] = pattern[i].isUpper() ? out[i].toUpper() : out[i].toLower();
    return out;
}

} // namespace

QString pictureGroupPartner(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const bool isIndex = suffix.compare(QLatin1String("idx"), Qt::CaseInsensitive) == 0;
    // left() keeps the dot: "a/x.Grp" gives "a/x." + "Idx". Any suffix other than idx gets idx as
    // its partner.
    const QString partner = path.left(path.size() - suffix.size())
        + inCaseOf(suffix, isIndex ? QStringLiteral("grp") : QStringLiteral("idx"));
    if (QFileInfo::exists(partner))
        return partner;
    const QFileInfo wanted(partner);
    // Another case of the name: one that differs only in the extension first.
    const QString folderText = partner.left(partner.size() - wanted.fileName().size());
    const QString base = wanted.completeBaseName();
    QString anyCase;
    // Names come sorted, so among several case variants the first by name wins within each
    // preference.
    for (const QString& name : wanted.dir().entryList(QDir::Files, QDir::Name)) {
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        if (name.startsWith(base + QLatin1Char('.')))
            return folderText + name;
        if (anyCase.isEmpty())
            anyCase = folderText + name;
    }
    if (!anyCase.isEmpty())
        return anyCase;
    // With no match the constructed name is returned even though no such file exists.
    return partner;
}

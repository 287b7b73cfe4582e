/*
 * Reads and writes the folder form of a PNG pack: an index file of little-endian 16-bit x, y pairs
 * and one PNG file per frame, named by framePath. Reading fills the offsets from the index first,
 * then loads each entry's frames by probing for files until one is missing. Writing gathers every
 * frame file and the index into one FileBatch that is committed at the end.
 */
#include "core/pictures/imzfolder.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/gameconfig.h"
#include "core/model/outputfolder.h"
#include "core/pictures/picturetypes.h"
#include "core/model/inifile.h"
#include "core/pictures/imzpack.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QtEndian>

namespace {

// A negative frame selects the single-frame name: entry 7 gives "7.png" for frame -1 and "7_2.png"
// for frame 2.
QString framePath(const QString& folder, int entry, int frame)
{
    return frame < 0 ? folder + QStringLiteral("%1.png").arg(entry)
                     : folder + QStringLiteral("%1_%2.png").arg(entry).arg(frame);
}

} // namespace

QString imzIndexFileName(const QString& iniPath)
{
    // An empty ini path skips the ini read entirely; a value of only spaces trims to empty and
    // also falls back to the default.
    const QString name = iniPath.isEmpty() ? QString()
        : IniFile(iniPath).readString(QStringLiteral("File"), QStringLiteral("ImzIndexFileName")).trimmed();
    return name.isEmpty() ? QStringLiteral("index.ka") : name;
}

bool readImzFolderIndex(const QString& folder, const QString& indexName, Timz& out, QString* error)
{
    // out is cleared first, so every return, failed or not, leaves no entries from an earlier
    // read.
    out = Timz();
    const QString dir = withTrailingSeparator(localPath(folder));
    QByteArray index;
    if (!QFileInfo::exists(dir + localPath(indexName)) || !readWholeFile(dir + localPath(indexName), index))
        return failWith(error, QStringLiteral("index file %1 missing").arg(dir + indexName));
    // Each entry takes 4 bytes and integer division drops any remainder: a 10-byte index gives 2
    // entries and ignores its last 2 bytes.
    const qint32 count = qint32(index.size() / 4);
    out.imzPNG.resize(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        out.imzPNG[size_t(i)].x = qFromLittleEndian<qint16>(index.constData() + 4 * i);
        out.imzPNG[size_t(i)].y = qFromLittleEndian<qint16>(index.constData() + 4 * i + 2);
    }
    return true;
}

bool readImzFolderFrames(const QString& folder, int entry, std::vector<QByteArray>& frames, QString* error)
{
    const QString dir = withTrailingSeparator(localPath(folder));
    frames.clear();
    const bool single = QFileInfo::exists(framePath(dir, entry, -1));
    // When "<i>.png" exists the loop starts at -1 and breaks after that one file, so numbered
    // files beside it are ignored; otherwise it reads "<i>_0.png", "<i>_1.png" and so on, stopping
    // at the first gap, so a missing "<i>_0.png" gives no frames at all.
    for (int j = single ? -1 : 0; QFileInfo::exists(framePath(dir, entry, j)); ++j) {
        QByteArray bytes;
        if (!readWholeFile(framePath(dir, entry, j), bytes))
            return failWith(error, QStringLiteral("cannot read %1").arg(framePath(dir, entry, j)));
        frames.push_back(bytes);
        if (single)
            break;
    }
    return true;
}

bool readImzFolder(const QString& folder, const QString& indexName, Timz& out, QString* error)
{
    if (!readImzFolderIndex(folder, indexName, out, error))
        return false;
    std::vector<QByteArray> frames;
    // An entry whose files are all absent gets an empty frame list rather than a failure.
    for (qint32 i = 0; i < qint32(out.imzPNG.size()); ++i) {
        if (!readImzFolderFrames(folder, i, frames, error)) {
            // A partial read is thrown away, so the caller never gets some entries with frames and
            // others left unread.
            out = Timz();
            return false;
        }
        setImzFrames(out.imzPNG[size_t(i)], frames);
    }
    return true;
}

QByteArray imzFolderIndexBytes(const Timz& imz)
{
    const qint32 count = qint32(imz.imzPNG.size());
    // The buffer is zero-filled at its final size, then each 16-bit offset is written in place at
    // 4*i and 4*i+2.
    QByteArray bytes(qsizetype(count) * 4, '\0');
    for (qint32 i = 0; i < count; ++i) {
        qToLittleEndian<qint16>(imz.imzPNG[size_t(i)].x, bytes.data() + 4 * i);
        qToLittleEndian<qint16>(imz.imzPNG[size_t(i)].y, bytes.data() + 4 * i + 2);
    }
    return bytes;
}

QString imzFolderIndexPath(const QString& folder, const QString& indexName)
{
    return withTrailingSeparator(localPath(folder)) + localPath(indexName);
}

bool writeImzFolderIndex(const Timz& imz, const QString& folder, const QString& indexName, QString* error)
{
    return writeWholeFile(imzFolderIndexPath(folder, indexName), imzFolderIndexBytes(imz), error);
}

bool writeImzFolder(const Timz& imz, const QString& folder, const QString& indexName, QString* error)
{
    const QString dir = withTrailingSeparator(localPath(folder));
    OutputFolder made;
    if (!made.make(dir, error))
        return false;
    // One save: a failure on any frame leaves every old file of the folder.
    FileBatch batch;
    for (qint32 i = 0; i < qint32(imz.imzPNG.size()); ++i) {
        const TimzPng& e = imz.imzPNG[size_t(i)];
        const qint32 frames = qint32(e.framedata.size());
        for (qint32 j = 0; j < frames; ++j)
            batch.add(framePath(dir, i, frames == 1 ? -1 : j), e.framedata[size_t(j)].data);
    }
    // The index joins the same batch, so it is committed together with the frames it describes.
    batch.add(dir + localPath(indexName), imzFolderIndexBytes(imz));
    if (batch.commit(error))
        return true;
    made.removeMade();  // a folder made for this save goes with its failure
    return false;
}

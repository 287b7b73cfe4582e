#include "core/pictures/imzfolder.h"
#include "core/model/fileio.h"
#include "core/model/gamecontext.h"
#include "core/model/inifile.h"
#include "core/pictures/imzpack.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QtEndian>

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool readWhole(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

bool saveWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeWholeFile(path, bytes, error);
}

QString framePath(const QString& folder, int entry, int frame)
{
    return frame < 0 ? folder + QStringLiteral("%1.png").arg(entry)
                     : folder + QStringLiteral("%1_%2.png").arg(entry).arg(frame);
}

} // namespace

QString ImzIndexFileName(const QString& iniPath)
{
    const QString name = iniPath.isEmpty() ? QString()
        : IniFile(iniPath).readString(QStringLiteral("File"), QStringLiteral("ImzIndexFileName")).trimmed();
    return name.isEmpty() ? QStringLiteral("index.ka") : name;
}

bool ReadImzFolderIndex(const QString& folder, const QString& indexName, Timz& out, QString* error)
{
    out = Timz();
    const QString dir = withTrailingSeparator(localPath(folder));
    QByteArray index;
    if (!QFileInfo::exists(dir + localPath(indexName)) || !readWhole(dir + localPath(indexName), index))
        return fail(error, QStringLiteral("index file %1 missing").arg(dir + indexName));
    const qint32 count = qint32(index.size() / 4);
    out.imzPNG.resize(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        out.imzPNG[size_t(i)].x = qFromLittleEndian<qint16>(index.constData() + 4 * i);
        out.imzPNG[size_t(i)].y = qFromLittleEndian<qint16>(index.constData() + 4 * i + 2);
    }
    out.PNGnum = count;
    CalImzLen(out);
    return true;
}

std::vector<QByteArray> ReadImzFolderFrames(const QString& folder, int entry)
{
    const QString dir = withTrailingSeparator(localPath(folder));
    std::vector<QByteArray> frames;
    QByteArray bytes;
    if (QFileInfo::exists(framePath(dir, entry, -1))) {
        if (readWhole(framePath(dir, entry, -1), bytes))
            frames.push_back(bytes);
        return frames;
    }
    for (int j = 0; QFileInfo::exists(framePath(dir, entry, j)) && readWhole(framePath(dir, entry, j), bytes); ++j)
        frames.push_back(bytes);
    return frames;
}

bool ReadImzFolder(const QString& folder, const QString& indexName, Timz& out, QString* error)
{
    if (!ReadImzFolderIndex(folder, indexName, out, error))
        return false;
    for (qint32 i = 0; i < out.PNGnum; ++i)
        SetImzFrames(out.imzPNG[size_t(i)], ReadImzFolderFrames(folder, i));
    CalImzLen(out);
    return true;
}

bool WriteImzFolderIndex(const Timz& imz, const QString& folder, const QString& indexName, QString* error)
{
    const qint32 count = std::max<qint32>(0, std::min<qint32>(imz.PNGnum, qint32(imz.imzPNG.size())));
    QByteArray bytes(qsizetype(count) * 4, '\0');
    for (qint32 i = 0; i < count; ++i) {
        qToLittleEndian<qint16>(imz.imzPNG[size_t(i)].x, bytes.data() + 4 * i);
        qToLittleEndian<qint16>(imz.imzPNG[size_t(i)].y, bytes.data() + 4 * i + 2);
    }
    return saveWhole(withTrailingSeparator(localPath(folder)) + localPath(indexName), bytes, error);
}

bool WriteImzFolder(const Timz& imz, const QString& folder, const QString& indexName, QString* error)
{
    const QString dir = withTrailingSeparator(localPath(folder));
    if (!QDir().mkpath(dir))
        return fail(error, QStringLiteral("cannot create %1").arg(dir));
    const qint32 count = std::max<qint32>(0, std::min<qint32>(imz.PNGnum, qint32(imz.imzPNG.size())));
    for (qint32 i = 0; i < count; ++i) {
        const TimzPng& e = imz.imzPNG[size_t(i)];
        const qint32 frames = std::max<qint32>(0, std::min<qint32>(e.frame, qint32(e.framedata.size())));
        for (qint32 j = 0; j < frames; ++j)
            if (!saveWhole(framePath(dir, i, frames == 1 ? -1 : j), e.framedata[size_t(j)].data, error))
                return false;
    }
    return WriteImzFolderIndex(imz, dir, indexName, error);
}

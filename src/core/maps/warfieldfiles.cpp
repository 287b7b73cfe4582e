/*
 * Reads and writes the battle field maps as an index file of 32-bit end offsets plus a data file
 * of the fields laid end to end. readWarFields takes each positive index entry as the end of one
 * field, so the index decides how many fields there are, and each field starts where the previous
 * one ended. addWarFieldFiles rebuilds both files in that layout and queues them on a FileBatch,
 * data before index. The GameConfig variants take the two names from the [file] settings, resolve
 * them through gameFile and then hand over to these.
 */
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

bool readWarFields(const QString& idxPath, const QString& grpPath, Tmapstruct& fields, QString* error)
{
    QByteArray index, data;
    if (idxPath.isEmpty() || grpPath.isEmpty())
        return failWith(error, QStringLiteral("no battle field files are named"));
    if (!readWholeFile(idxPath, index))
        return failWith(error, QStringLiteral("cannot read %1").arg(idxPath));
    if (!readWholeFile(grpPath, data))
        return failWith(error, QStringLiteral("cannot read %1").arg(grpPath));
    std::vector<int32_t> ends;
    // Stops at the first entry that is zero or negative, or at a trailing fragment shorter than
    // four bytes; entries 100, 200, 0 give two fields, starting at 0 and 100.
    for (qsizetype at = 0; at + 4 <= index.size(); at += 4) {
        const int32_t end = int32At(index, at);
        if (end <= 0)
            break;
        ends.push_back(end);
    }
    // fields is replaced only after both files were read, so a failed read leaves it untouched.
    fields.map.assign(ends.size(), Tmap{});
    for (size_t i = 0; i < ends.size(); ++i) {
        Tmap& m = fields.map[i];
        // Every field gets the war shape first, so a field whose start lies past the data stays an
        // empty map of that shape.
        m = makeMap(mapshape::WarLayers, mapshape::WarSide, mapshape::WarSide);
        // Each field starts at the previous end offset; one past the data reads nothing.
        const qsizetype start = i == 0 ? 0 : ends[i - 1];
        // The slice asks for WarBytes bytes from start rather than up to ends[i]; mid gives fewer
        // bytes when the data ends first.
        if (start < data.size())
            readMapCells(m, data.mid(start, mapshape::WarBytes));
    }
    return true;
}

void addWarFieldFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const Tmapstruct& fields)
{
    QByteArray index, data;
    for (const Tmap& m : fields.map) {
        appendMapCells(m, data);
        // The entry is the data's size after this field, which is the field's end offset; two
        // 100-byte fields give entries 100 and 200, with no leading zero.
        appendInt32(index, int32_t(data.size()));
    }
    batch.add(grpPath, data);  // the data before the index that points into it
    batch.add(idxPath, index);
}

bool writeWarFields(const QString& idxPath, const QString& grpPath, const Tmapstruct& fields, QString* error)
{
    FileBatch batch;
    addWarFieldFiles(batch, idxPath, grpPath, fields);
    return batch.commit(error);
}

bool loadWarFields(const GameConfig& config, Tmapstruct& fields, QString* error)
{
    // Both names must be set; with either one missing, no path is built.
    if (config.files.WarMAPDefIDX.isEmpty() || config.files.WarMAPDefGRP.isEmpty())
        return failWith(error, QStringLiteral("WarMAPDefIDX and WarMAPDefGRP are not both configured"));
    return readWarFields(config.gameFile(config.files.WarMAPDefIDX), config.gameFile(config.files.WarMAPDefGRP), fields, error);
}

bool addWarFieldsSave(FileBatch& batch, const GameConfig& config, const Tmapstruct& fields, QString* error)
{
    if (config.files.WarMAPDefIDX.isEmpty() || config.files.WarMAPDefGRP.isEmpty())
        return failWith(error, QStringLiteral("WarMAPDefIDX and WarMAPDefGRP are not both configured"));
    addWarFieldFiles(batch, config.gameFile(config.files.WarMAPDefIDX), config.gameFile(config.files.WarMAPDefGRP), fields);
    return true;
}

bool saveWarFields(const GameConfig& config, const Tmapstruct& fields, QString* error)
{
    FileBatch batch;
    // The commit runs only when the batch was filled; a caller can instead pass its own batch to
    // addWarFieldsSave and save these files together with others.
    return addWarFieldsSave(batch, config, fields, error) && batch.commit(error);
}

/*
 * Builds round-trip items for the three map PNG packs, the index file of each configured picture
 * folder and the head-picture file. Packs and the picture file are read and written whole. A
 * folder item names only its index file, so only that file is compared.
 */
#include "core/config/imzroundtrips.h"
#include "core/config/gamecontext.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picfile.h"

#include <QFileInfo>

namespace {

RoundtripItem pack(const QString& name)
{
    return roundtripItem<Timz>(
        {name},
        [](const GameContext&, const QStringList& in, Timz& imz, QString* reason) {
            return readImzPackFile(in[0], imz, reason);
        },
        [](const GameContext&, const QStringList& out, const Timz& imz, QString* reason) {
            return writeImzPackFile(imz, out[0], reason);
        });
}

// The index file of a picture folder; the folder's pictures are not rewritten.
RoundtripItem folderIndex(const QString& folder, const QString& indexName)
{
    // The item's one name joins the folder and the index name, so the comparison and the output
    // path both point at the index file.
    const QString name = withTrailingSeparator(localPath(folder)) + localPath(indexName);
    return roundtripItem<Timz>(
        {name},
        [folder, indexName](const GameContext& ctx, const QStringList&, Timz& imz, QString* reason) {
            // The resolved input list is ignored: the reader needs the folder and the index name
            // apart, so the folder is resolved again through gameFile.
            return readImzFolderIndex(ctx.config.gameFile(folder), indexName, imz, reason);
        },
        [indexName](const GameContext&, const QStringList& out, const Timz& imz, QString* reason) {
            // The output folder is the guarded output path minus its file name, so the index lands
            // where the comparison looks for it.
            return writeImzFolderIndex(imz, QFileInfo(out[0]).absolutePath(), indexName, reason);
        });
}

RoundtripItem picFile(const QString& name)
{
    return roundtripItem<std::vector<TPicdata>>(
        {name},
        [](const GameContext&, const QStringList& in, std::vector<TPicdata>& pics, QString* reason) {
            return readPicFile(in[0], pics, reason);
        },
        [](const GameContext&, const QStringList& out, const std::vector<TPicdata>& pics, QString* reason) {
            return writePicFile(out[0], pics, reason);
        });
}

} // namespace

void collectImzRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    for (const QString& name : {ctx.config.files.SMAPIMZ, ctx.config.files.MMAPIMZ, ctx.config.files.WMAPIMZ})
        if (!name.isEmpty())
            out.push_back(pack(name));
    // One index file name, derived from the ini path, serves every folder.
    const QString indexName = imzIndexFileName(ctx.config.iniPath);
    for (const QString& folder : {ctx.config.files.SMAPPNGPATH, ctx.config.files.MMAPPNGPATH, ctx.config.files.WMAPPNGPATH})
        if (!folder.isEmpty())
            out.push_back(folderIndex(folder, indexName));
    if (!ctx.config.files.headpicname.isEmpty())
        out.push_back(picFile(ctx.config.files.headpicname));
}

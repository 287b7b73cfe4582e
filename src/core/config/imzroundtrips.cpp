#include "core/config/imzroundtrips.h"
#include "core/model/gamecontext.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picfile.h"

#include <QDir>
#include <QFileInfo>

namespace {


RoundtripItem pack(const QString& name)
{
    RoundtripItem item;
    item.files = {name};
    item.rewrite = [name](const GameContext& ctx, const QString& outDir, QString* reason) {
        Timz imz;
        if (!ReadImzPackFile(ctx.gameFile(name), imz, reason))
            return false;
        const QString out = roundtripOutputPath(outDir, name, reason);
        return !out.isEmpty() && WriteImzPackFile(imz, out, reason);
    };
    return item;
}

RoundtripItem folderIndex(const QString& folder, const QString& indexName)
{
    RoundtripItem item;
    const QString name = withTrailingSeparator(localPath(folder)) + localPath(indexName);
    item.files = {name};
    item.rewrite = [folder, indexName, name](const GameContext& ctx, const QString& outDir, QString* reason) {
        Timz imz;
        if (!ReadImzFolderIndex(ctx.gameFile(folder), indexName, imz, reason))
            return false;
        const QString out = roundtripOutputPath(outDir, name, reason);
        return !out.isEmpty() && WriteImzFolderIndex(imz, QFileInfo(out).absolutePath(), indexName, reason);
    };
    return item;
}

RoundtripItem picFile(const QString& name)
{
    RoundtripItem item;
    item.files = {name};
    item.rewrite = [name](const GameContext& ctx, const QString& outDir, QString* reason) {
        std::vector<TPicdata> pics;
        if (!ReadPicFile(ctx.gameFile(name), pics, reason))
            return false;
        const QString out = roundtripOutputPath(outDir, name, reason);
        return !out.isEmpty() && WritePicFile(out, pics, reason);
    };
    return item;
}

} // namespace

void collectImzRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    for (const QString& name : {ctx.SMAPIMZ, ctx.MMAPIMZ, ctx.WMAPIMZ})
        if (!name.isEmpty())
            out.push_back(pack(name));
    const QString indexName = ImzIndexFileName(ctx.iniPath);
    for (const QString& folder : {ctx.SMAPPNGPATH, ctx.MMAPPNGPATH, ctx.WMAPPNGPATH})
        if (!folder.isEmpty())
            out.push_back(folderIndex(folder, indexName));
    if (!ctx.headpicname.isEmpty())
        out.push_back(picFile(ctx.headpicname));
}

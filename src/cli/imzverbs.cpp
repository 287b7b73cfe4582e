// vastor-cli imz: packs a picture folder into an ".imz" file and unpacks a
// pack into the folder form, so packs can be edited with any image tool.

#include "cli/clicontext.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"

namespace {

int pack(CliContext& cli, const QString& folder, const QString& target, const QString& indexName)
{
    Timz imz;
    QString error;
    if (!readImzFolder(folder, indexName, imz, &error) || !writeImzPackFile(imz, target, &error)) {
        cli.err << "imz pack: " << error << "\n";
        return 1;
    }
    cli.out << "packed " << imz.imzPNG.size() << " entries into " << target << "\n";
    return 0;
}

int unpack(CliContext& cli, const QString& source, const QString& folder, const QString& indexName)
{
    Timz imz;
    QString error;
    if (!readImzPackFile(source, imz, &error)) {
        cli.err << "imz unpack: " << source << ": " << error << "\n";
        return 1;
    }
    // A pack the reader could not take whole would unpack into less than it holds.
    LoadCheck check;
    if (!check.compare(source, imzPackBytes(imz), &error) || cli.refuseDamaged(check)) {
        cli.err << "imz unpack: " << (error.isEmpty() ? QStringLiteral("nothing was unpacked") : error) << "\n";
        return 1;
    }
    if (!writeImzFolder(imz, folder, indexName, &error)) {
        cli.err << "imz unpack: " << error << "\n";
        return 1;
    }
    cli.out << "unpacked " << imz.imzPNG.size() << " entries into " << folder << "\n";
    return 0;
}

} // namespace

int runImz(CliContext& cli)
{
    // The index file name follows [File] ImzIndexFileName of the ini when there is one.
    const QString indexName = imzIndexFileName(cli.iniPath);
    const QString command = cli.args.value(0);
    const QStringList paths = cli.positional(QStringLiteral("imz"));
    if (paths.size() == 2 && command == QLatin1String("pack"))
        return pack(cli, localPath(paths[0]), localPath(paths[1]), indexName);
    if (paths.size() == 2 && command == QLatin1String("unpack"))
        return unpack(cli, localPath(paths[0]), localPath(paths[1]), indexName);
    cli.err << "usage: imz pack FOLDER OUT.imz | imz unpack IN.imz FOLDER [--force]\n";
    return 2;
}

// The folder form of a PNG pack: an index file and the frames of the first
// entries, read back through the folder rules.
#include "core/pictures/imzfolder.h"
#include "fuzzinput.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QStringList frameNames = {"0.png", "1_0.png", "1_1.png", "2.png", "2_0.png"};
    const auto parts = splitInput(data, size, 1 + frameNames.size());
    const QString folder = scratchDir() + QStringLiteral("pack/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    scratchFile(QStringLiteral("pack/index.ka"), parts[0]);
    for (qsizetype i = 0; i < frameNames.size(); ++i)
        if (!parts[size_t(i + 1)].isEmpty())
            scratchFile(QStringLiteral("pack/") + frameNames[i], parts[size_t(i + 1)]);
    Timz imz;
    readImzFolderIndex(folder, QStringLiteral("index.ka"), imz);
    if (readImzFolder(folder, QStringLiteral("index.ka"), imz))
        writeImzFolder(imz, scratchDir() + QStringLiteral("again/"), QStringLiteral("index.ka"));
    return 0;
}

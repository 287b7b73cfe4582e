// What the update server sends: the version text, the bulletin and the
// compressed all-files package. Every name the package reader accepts must
// stay below the program folder, and every entry within the package's bytes.
#include "core/update/boundedinflate.h"
#include "core/update/packageinstall.h"
#include "core/update/updatepackage.h"
#include "core/update/versiontext.h"
#include "fuzzinput.h"

#include <QStringList>

namespace {

bool staysBelow(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    return !name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 3);
    QString md5;
    readVersionText(parts[0], md5);
    decodeBulletin(parts[0]);
    // The compressed form when it inflates, the plain package otherwise.
    QByteArray inflated;
    if (!inflateBounded(parts[1], 1 << 20, inflated))
        inflated = parts[2];
    UpdatePackage package;
    if (!readUpdatePackage(inflated, package))
        return 0;
    for (const UpdatePackageEntry& e : package.files) {
        if (!staysBelow(e.name) || e.offset < 0 || e.size < 0 || e.offset + e.size > package.data.size())
            __builtin_trap();
    }
    const PackagePlace place{scratchDir(), QStringLiteral("vastor"), QStringLiteral("update.sh")};
    checkPackageTargets(package, place);
    return 0;
}

// Battle data: the layout from an ini, the battles read with it, their names
// listed and the file written back.
#include "core/events/battledata.h"
#include "core/events/listingnames.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 2);
    TWini layout;
    int selectContinue = 0;
    readWarLayout(scratchFile(QStringLiteral("war.ini"), parts[0]), layout, &selectContinue);
    TWfile file;
    if (!loadWarFile(scratchFile(QStringLiteral("war.sta"), parts[1]), layout, file))
        return 0;
    for (int datacode : {936, 950, 1200})
        warNameLines(file, datacode);
    saveWarFile(scratchDir() + QStringLiteral("again.sta"), file);
    return 0;
}

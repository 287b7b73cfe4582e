// The battle fields' index and data files.
#include "core/maps/mapfiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 2);
    Tmapstruct fields;
    // Only a pair the reader accepts is written back, under new names in the scratch folder, so
    // the writer gets every field set the reader can produce.
    if (readWarFields(scratchFile(QStringLiteral("w.idx"), parts[0]), scratchFile(QStringLiteral("w.grp"), parts[1]), fields))
        writeWarFields(scratchDir() + QStringLiteral("again.idx"), scratchDir() + QStringLiteral("again.grp"), fields);
    return 0;
}

// A save slot's scene and scene event files (four files), written back.
#include "core/maps/mapfiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Four parts, one per file of the slot.
    const auto parts = splitInput(data, size, 4);
    // The s files come first and the d files second, in the order of SceneSlotPaths' fields.
    const SceneSlotPaths paths{scratchFile(QStringLiteral("s.idx"), parts[0]), scratchFile(QStringLiteral("s.grp"), parts[1]),
                               scratchFile(QStringLiteral("d.idx"), parts[2]), scratchFile(QStringLiteral("d.grp"), parts[3])};
    Tmapstruct scenes;
    TDfile events;
    // An unreadable slot ends the run with nothing written.
    if (!readSceneSlot(paths, scenes, events))
        return 0;
    const QString again = scratchDir() + QStringLiteral("again.");
    // Written under new names, so the input files stay as they were.
    writeSceneSlot({again + "sidx", again + "sgrp", again + "didx", again + "dgrp"}, scenes, events);
    return 0;
}

/*
 * Tests whether saving the configured event and dialogue pairs unchanged would reproduce them.
 * Each pair whose names are set and whose files both exist is read and re-added to one FileBatch,
 * just as a save would do it. LoadCheck then compares that batch with the files. A pair that is
 * not configured or not present is skipped rather than treated as an error.
 */
#include "core/events/eventfilescheck.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/model/fileio.h"

bool checkEventAndTalkFiles(const GameConfig& config, LoadCheck& check, QString* error)
{
    const GameFiles& files = config.files;
    FileBatch save;
    const QString kdefIdx = config.gameFile(files.kdefidx), kdefGrp = config.gameFile(files.kdefgrp);
    if (!files.kdefidx.isEmpty() && !files.kdefgrp.isEmpty() && filePairExists(kdefIdx, kdefGrp)) {
        EventList events;
        // A read failure returns before any comparison, with error already set by the reader.
        if (!readKdef(kdefIdx, kdefGrp, events, error))
            return false;
        addEventFiles(save, kdefIdx, kdefGrp, events);
    }
    const QString talkIdx = config.gameFile(files.talkidx), talkGrp = config.gameFile(files.talkgrp);
    if (!files.talkidx.isEmpty() && !files.talkgrp.isEmpty() && filePairExists(talkIdx, talkGrp)) {
        TalkList talk;
        if (!readTalkFile(talkIdx, talkGrp, config.run.talkinvert, talk, error))
            return false;
        addTalkFiles(save, talkIdx, talkGrp, talk, config.run.talkinvert);
    }
    return check.compare(save, error);
}

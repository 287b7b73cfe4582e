/*
 * Lists the distinct folders that hold any configured game file, the game folder first, and hands
 * them to the leftover cleanup, so interrupted saves are dealt with in each of those folders.
 */
#include "core/config/gamesaveleftovers.h"
#include "core/model/saveleftovers.h"

#include <QDir>
#include <QFileInfo>

QStringList gameFileFolders(const GameConfig& config)
{
    const GameFiles& f = config.files;
    QStringList names = {f.palette, f.talkidx, f.talkgrp, f.kdefidx, f.kdefgrp, f.nameidx, f.namegrp, f.WarDefine,
                         f.headpicname, f.WarMAPGRP, f.WarMAPIDX, f.WarMAPDefGRP, f.WarMAPDefIDX, f.SMAPGRP, f.SMAPIDX,
                         f.MMAPGRP, f.MMAPIDX, f.SMAPIMZ, f.MMAPIMZ, f.WMAPIMZ, f.Leave, f.Effect, f.Match, f.Exp};
    names += f.MMAPStruct;
    names += f.fightname.mid(0, 2);  // the index and group patterns; their folder is fixed
    for (const PictureListEntry& e : f.pictureList)
        names << e.idx << e.grp;
    for (const SaveSlot& s : f.saveSlots)
        names << s.RIDX << s.RGRP << s.SIDX << s.SGRP << s.DIDX << s.DGRP;
    QStringList folders;
    // With no game folder the list stays empty, even when file names are set.
    if (config.run.gamepath.isEmpty())
        return folders;
    folders << QDir::cleanPath(localPath(config.run.gamepath));
    for (const QString& name : names) {
        if (name.trimmed().isEmpty())
            continue;
        // Each name resolves through gameFile and is reduced to its cleaned parent folder, so two
        // names in one folder give a single entry.
        const QString folder = QDir::cleanPath(QFileInfo(config.gameFile(name)).absolutePath());
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

void removeGameSaveLeftovers(const GameConfig& config)
{
    removeSaveLeftovers(gameFileFolders(config));
}

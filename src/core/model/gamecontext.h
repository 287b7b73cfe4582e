#pragma once
// The one application context: every table the editors share for the whole
// run. The application owns one instance; tests make their own.

#include "core/events/battletypes.h"
#include "core/events/eventtypes.h"
#include "core/maps/maptypes.h"
#include "core/model/gameconfig.h"
#include "core/pictures/palettetable.h"
#include "core/records/recordtree.h"
#include "core/records/remakelists.h"
#include "core/records/rlayout.h"

#include <QString>
#include <QStringList>
#include <vector>

struct GameContext {
    // Where Vastor.ini lives; every setting read or written goes there.
    QString iniPath;
    QString programDir;  // ends in '/'

    // [run]
    int firstrun = 1;
    QString updatapath;
    QString gamepath = QStringLiteral("/");  // always ends in a separator unless empty
    int datacode = 1;
    int talkcode = 1;
    int talkinvert = 0;
    int checkupdate = 1;
    int leftcolumn = 1;
    int topcolumn = 1;
    int GameVersion = 0;

    // [file], single values
    QString palette;
    QString talkidx, talkgrp;
    QString kdefidx, kdefgrp;
    QString nameidx, namegrp;
    QString WarDefine;
    QString headpicname;
    QString WarMAPGRP, WarMAPIDX, WarMAPDefGRP, WarMAPDefIDX;
    QString SMAPGRP, SMAPIDX, MMAPGRP, MMAPIDX;
    QString SMAPIMZ, MMAPIMZ, WMAPIMZ;
    QString SMAPPNGPATH, MMAPPNGPATH, WMAPPNGPATH;
    QString Leave, Effect, Match, Exp;
    QStringList MMAPStruct;  // five names or empty

    // Picture list and numbered battle picture files
    int filenumber = 0;
    std::vector<PictureListEntry> pictureList;
    int fightnum = 0;
    QStringList fightname;  // index pattern, group pattern, display name; or empty

    // Save slots (slot 0 is the game's base data)
    std::vector<SaveSlot> saveSlots;

    // Shared tables
    PaletteTable paletteTable;
    T50memorylist memoryList;
    QByteArray PictureClipboard;
    TRFile BaseRFile;
    bool baseRFileLoaded = false;
    std::vector<TRini> RLayout;
    QStringList RTypeNames;
    std::vector<int32_t> RTypeFieldCounts;
    TWini WarLayout;
    int WarSelectContinue = 0;
    TWfile BaseWarFile;
    bool baseWarFileLoaded = false;
    TDini SceneEventNames;
    TRemakeLists remakeLists;

    /// Absolute path of a file named relative to the game folder; accepts '\'.
    QString gameFile(const QString& relative) const;
    /// Absolute path of a file in the program's folder.
    QString programFile(const QString& relative) const;
};

/// Turns a configured name from a Windows ini into a local path ('\' -> '/').
QString localPath(const QString& configured);
/// Appends a separator unless the text already ends in one ("" stays "").
QString withTrailingSeparator(const QString& folder);

#pragma once
// The configuration every subsystem may read: where the ini and the program
// live, the [run] settings and the [file] names with the parsed picture list
// and save slots.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

/// One named range of a picture list entry: pictures `begin` up to `end` - 1,
/// or to the last picture when `end` is kSectionToLast.
struct PictureSection {
    QString tag;
    int32_t begin = 0;
    int32_t end = 0;

    friend bool operator==(const PictureSection&, const PictureSection&) = default;
};
constexpr int32_t kSectionToLast = -2;  // the ini's "end"

/// The named ranges of one picture list entry, in the ini's order.
using TGRPlistSection = std::vector<PictureSection>;

/// One entry of the picture group viewer's list.
struct PictureListEntry {
    QString idx;
    QString grp;
    QString name;
    TGRPlistSection sections;
};

/// One save slot: the k-th pieces of the seven slot lists.
struct SaveSlot {
    QString RIDX, RGRP, SIDX, SGRP, DIDX, DGRP, RecordNote;
};

/// [run]
struct RunSettings {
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
};

/// [file]: names relative to the game folder.
struct GameFiles {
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

    // Picture list (the ini's filenumber entries) and numbered battle picture files
    std::vector<PictureListEntry> pictureList;
    int fightnum = 0;
    QStringList fightname;  // index pattern, group pattern, display name; or empty

    // Save slots (slot 0 is the game's base data)
    std::vector<SaveSlot> saveSlots;
};

struct GameConfig {
    // Where Vastor.ini lives; every setting read or written goes there.
    QString iniPath;
    QString programDir;  // ends in '/'
    RunSettings run;
    GameFiles files;

    /// Absolute path of a file named relative to the game folder; accepts '\'.
    QString gameFile(const QString& relative) const;
    /// Absolute path of a file in the program's folder.
    QString programFile(const QString& relative) const;
};

/// Turns a configured name from a Windows ini into a local path ('\' -> '/').
QString localPath(const QString& configured);
/// Appends a separator unless the text already ends in one ("" stays "").
QString withTrailingSeparator(const QString& folder);

#pragma once
// The pieces of the demo game, one per subsystem. Each adds its files to the
// game folder's one save and its keys to the ini; false + reason on failure.

#include "core/demo/demogame.h"
#include "core/demo/demoini.h"
#include "core/model/fileio.h"
#include <QString>

struct DemoWriter {
    QString dir;          // game folder, ends in '/'
    DemoOptions options;
    DemoIni ini;
    QString error;
    FileBatch files;      // every file of the game, saved together at the end

    QString path(const QString& relative) const { return dir + relative; }
    /// Adds a file (relative to the game folder) to the save; its folder is made now.
    bool writeFile(const QString& relative, const QByteArray& bytes);
};

bool writeDemoBasics(DemoWriter& w);    // [run] keys, palette
bool writeDemoPictures(DemoWriter& w);  // picture groups, [file] picture list and battle picture pattern
bool writeDemoRecords(DemoWriter& w);   // [R_Modify], R files of three slots, remake lists
bool writeDemoImz(DemoWriter& w);       // PNG packs and folders of the map tiles, .pic files
bool writeDemoMaps(DemoWriter& w);      // scene maps and events of every slot, main map, battle fields, [D_Modify]
bool writeDemoEvents(DemoWriter& w);    // instruction table, events, dialogue and names, battle data, [W_Modify]
bool writeDemoPlayScript(DemoWriter& w);  // a play script for the script import, UTF-16LE

#pragma once
// What the event and battle editors share for the whole run: the battle data
// layout, the base battle data and instruction 50's memory list.

#include "core/events/battletypes.h"
#include "core/events/eventtypes.h"

#include <QByteArray>
#include <QString>

struct EventsState {
    TWini WarLayout;
    int WarSelectContinue = 0;
    TWfile BaseWarFile;
    bool baseWarFileLoaded = false;
    QString baseWarFilePath;      // the file BaseWarFile was parsed from,
    QByteArray baseWarFileBytes;  // and its bytes: an unchanged file is not parsed again
    T50memorylist memoryList;
};

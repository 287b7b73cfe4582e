#pragma once
// One logging category per subsystem. Readers and writers return success and
// fill an English reason; whoever shows the Chinese message to the user also
// logs the reason here, so "保存失败！" can be explained afterwards.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModel)     // shared model, codecs, file saves
Q_DECLARE_LOGGING_CATEGORY(lcConfig)    // Vastor.ini and the base data loaders
Q_DECLARE_LOGGING_CATEGORY(lcRecords)   // R files, remake lists, spreadsheets, script import
Q_DECLARE_LOGGING_CATEGORY(lcEvents)    // event, dialogue and name files, battle data
Q_DECLARE_LOGGING_CATEGORY(lcPictures)  // picture groups, packs, pic files, image import/export
Q_DECLARE_LOGGING_CATEGORY(lcMaps)      // scene, main and battle maps, exchange and module files
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)    // online update and file associations
Q_DECLARE_LOGGING_CATEGORY(lcApp)       // start-up, single instance, hand-overs, windows

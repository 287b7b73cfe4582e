/*
 * Defines each subsystem's logging category. These dotted names are what Qt's logging rules match
 * and what the log file's lines show.
 */
#include "core/model/logging.h"

Q_LOGGING_CATEGORY(lcModel, "vastor.model")
Q_LOGGING_CATEGORY(lcConfig, "vastor.config")
Q_LOGGING_CATEGORY(lcRecords, "vastor.records")
Q_LOGGING_CATEGORY(lcEvents, "vastor.events")
Q_LOGGING_CATEGORY(lcPictures, "vastor.pictures")
Q_LOGGING_CATEGORY(lcMaps, "vastor.maps")
Q_LOGGING_CATEGORY(lcUpdate, "vastor.update")
Q_LOGGING_CATEGORY(lcApp, "vastor.app")

#pragma once
// The event file pair: an offset file of int32 end offsets (`kdefidx`) and
// the data file of all events back to back (`kdefgrp`).

#include "core/events/eventtypes.h"
#include <QString>
#include <vector>

class FileBatch;

using EventList = std::vector<TEventData>;

/// True when both files of a pair exist: the editors tell a missing pair
/// ("…不存在！") from one that cannot be read.
bool filePairExists(const QString& first, const QString& second);
/// Reads both files of an offset/data pair whole; false + reason when either
/// is missing or unreadable.
bool readPairBytes(const QString& idxPath, const QString& grpPath, QByteArray& idx, QByteArray& grp,
                   QString* error = nullptr);

/// `readKdef`: reads the pair into `events`. Events are read by position, so
/// overlapping or gapped offsets read the bytes they point at. A missing or
/// unreadable file, an end offset below its start or one past the end of the
/// data file fail the read with a reason; `events` is then unchanged.
bool readKdef(const QString& idxPath, const QString& grpPath, EventList& events, QString* error = nullptr);

/// Adds the pair (running end offsets) to a save: the data file before the
/// offset file, so that a save of several pairs is still one batch.
void addEventFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const EventList& events);
/// Writes the pair as one batch; false + reason when it cannot be written.
bool writeKdef(const QString& idxPath, const QString& grpPath, const EventList& events,
               QString* error = nullptr);

/// A new event: the single word -1 (bytes FF FF).
TEventData newEventData();

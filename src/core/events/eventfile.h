#pragma once
// The event file pair: an offset file of int32 end offsets (`kdefidx`) and
// the data file of all events back to back (`kdefgrp`).

#include "core/model/records.h"
#include <QString>
#include <vector>

using EventList = std::vector<TEventData>;

enum class EventFileStatus {
    Ok,
    Missing,     // "事件文件不存在！"
    ReadFailed,  // "读取事件文件失败！"
};

/// `readkdef`: reads the pair into `events`. Events are read by position, so
/// overlapping or gapped offsets read the bytes they point at. An end offset
/// below its start, or one past the end of the data file, fails the read.
/// On failure `events` is left unchanged.
EventFileStatus readkdef(const QString& idxPath, const QString& grpPath, EventList& events);

/// The user message of a failed read ("事件文件不存在！" / "读取事件文件失败！").
QString eventFileMessage(EventFileStatus status);

/// Writes the pair (running end offsets). Both files are written to
/// temporaries and replaced only when both were written; false + reason otherwise.
bool writekdef(const QString& idxPath, const QString& grpPath, const EventList& events,
               QString* error = nullptr);

/// A new event: the single word -1 (bytes FF FF).
TEventData newEventData();

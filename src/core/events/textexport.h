#pragma once
// The text exports of the event editor ("导出对话", "导出事件") and the
// event's clipboard text ("复制到剪切板" / "从剪切板复制").

#include "core/events/eventfile.h"
#include "core/events/listingnames.h"
#include "core/events/talkfile.h"
#include <QString>
#include <QStringList>

/// "对话文件——总数：N", " ", then per dialogue "i:text" and " ".
QStringList talkExportLines(const TalkList& talk, int talkcode);

/// "事件文件——总数：N", then per event " ", "事件:i" and its listing lines
/// (parsed and labelled on a private copy).
QStringList eventExportLines(const EventList& events, const ListingNames& names);

/// Appends ".txt" unless the name already ends in it (any case).
QString withTxtExtension(const QString& path);

/// Writes lines as UTF-16LE with the byte-order mark, each followed by CR LF,
/// through a temporary file. False + reason on failure.
bool writeUtf16Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

/// The clipboard text of a labelled event: ";KdefEvent<n>", then per entry
/// its words each followed by a space, ";" and its listing line; a label
/// gives ";" and its listing line. Lines joined with CR LF.
QString eventClipboardText(const Tevent& ev, int eventNumber, const ListingNames& names);

/// Parses clipboard text into instruction entries (the part of each line
/// before the first ";"; words cut or extended to the code's word count).
/// False + reason when an item is not a number ("从剪切板复制失败！").
bool parseEventClipboardText(const QString& text, const TKDEFini& table, Tevent& out, QString* error = nullptr);

#pragma once
// zlib inflation that never grows past a given size, so a small hostile
// download cannot fill the memory.

#include <QByteArray>
#include <QString>

/// Inflates a zlib stream into `out`. False and a reason when the stream is
/// damaged, ends early, or would inflate to more than `maxSize` bytes.
/// Bytes after the end of the stream are ignored.
bool inflateBounded(const QByteArray& compressed, qint64 maxSize, QByteArray& out, QString* error = nullptr);

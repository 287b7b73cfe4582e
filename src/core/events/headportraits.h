#pragma once
// The head portrait pack (`headpicname`, laid out as a .pic file) as the
// dialogue dialog uses it: how many portraits it holds and one portrait read
// afresh from the file. The pack is never written here.

#include "core/model/gameconfig.h"

#include <QImage>

/// The portrait count: the pack's first integer (0 when no pack is configured).
/// False + reason (and a count of 0) when the pack is missing, unreadable or
/// the count cannot be true for the file's size.
bool headPortraitCount(const GameConfig& config, int& count, QString* error = nullptr);

/// Portrait n decoded (PNG or JPEG); false + reason when it cannot be read.
bool readHeadPortrait(const GameConfig& config, int n, QImage& portrait, QString* error = nullptr);

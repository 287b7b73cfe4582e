#pragma once
// The head portrait pack (`headpicname`, laid out as a .pic file) as the
// dialogue dialog uses it: how many portraits it holds and one portrait read
// afresh from the file. The pack is never written here.

#include "core/model/gamecontext.h"

#include <QImage>

/// The portrait count: the pack's first integer; 0 when the pack is missing,
/// unreadable or the count cannot be true for the file's size.
int headPortraitCount(const GameContext& ctx);

/// Portrait n decoded (PNG or JPEG); a null image when it cannot be read.
QImage readHeadPortrait(const GameContext& ctx, int n);

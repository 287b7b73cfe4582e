#pragma once
// The program's own pictures: icon, splash picture and cursor. They come from
// the program's resources; without them (tests) simple drawn stand-ins are used.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

QIcon applicationIcon();
/// The splash picture, with per-pixel alpha.
QPixmap splashPicture();
/// The program's own arrow cursor.
QCursor customCursor();

#pragma once
// File dialog filters come in two forms: "desc|*.a;*.b|desc2|*.c", pairs of
// description and masks as the game tools write them, and Qt's own
// "desc (*.a *.b);;desc2 (*.c)". Qt's dialogs understand only the second;
// given the first they would list folders and no files.

#include <QString>

/// The filter in Qt's form; a filter without '|' is taken as Qt's form already.
QString qtFileDialogFilter(const QString& filter);

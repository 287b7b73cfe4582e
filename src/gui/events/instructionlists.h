#pragma once
// The lines of the instruction dialogs' pick lists, taken fresh from the
// shared data every time a dialog is filled.

#include "core/events/instructiondialogspec.h"
#include "gui/events/instructionenvironment.h"

#include <QStringList>
#include <vector>

/// Lines of a list source. `category` is the R category of CategoryItems and
/// CategoryOffsets (ignored by the others).
QStringList listSourceLines(const InstructionEnvironment& env, ListSource source, int category = 0);

/// One line of the value offset list of a category.
struct OffsetLine {
    int offset = 0;
    QString text;
};

/// "偏移:" offset name (r): one line per value of an item of `category`, in
/// layout order; `spaced` puts a space between offset and name.
std::vector<OffsetLine> categoryOffsetLines(const GameContext& ctx, int category, bool spaced);

#pragma once
// The configured picture groups the viewer offers: the [file] list
// (file<N>, Section<N>) followed by the numbered battle groups of the
// `fightname` pattern, where "***" stands for the three-digit number.

#include "core/model/gameconfig.h"

#include <QString>
#include <vector>

struct ConfiguredPictureGroup {
    QString idx, grp;  // as configured, relative to the game folder
    QString name;      // shown in the list
    const TGRPlistSection* sections = nullptr;  // the list's sections; null for battle groups
};

/// Battle number as the patterns want it: at least three digits (7 -> "007", 123 -> "123").
QString battleNumberText(int number);
/// Every "***" of a pattern replaced by the battle number.
QString numberedPictureName(const QString& pattern, int number);

/// The configured list groups (the whole picture list), then battle groups 0..fightnum-1
/// (named by the display prefix followed by the plain number).
std::vector<ConfiguredPictureGroup> configuredPictureGroups(const GameConfig& config);

#pragma once
// Sheet names every spreadsheet file and program accepts.

#include <QStringList>

/// The names to write for `wanted`, one each: at most 31 characters, none of
/// : \ / ? * [ ] (each becomes '_'), no apostrophe at either end, unique
/// regardless of case ("name(2)" for a repeat); an empty name becomes "Sheet" + its number.
QStringList safeSheetNames(const QStringList& wanted);

#pragma once
// Changes the picture viewer makes to a group in memory: inserting, deleting
// and appending pictures, and setting anchor offsets over a range.

#include "core/pictures/picturegroup.h"

#include <QString>
#include <optional>

/// An empty picture (size 0) at `at`; later pictures move up one number.
void insertEmptyPicture(PictureGroup& group, int at);
/// Removes picture `at`; false (and no change) when it is the only picture or out of range.
bool deletePicture(PictureGroup& group, int at);
/// Appends the blank 8-byte placeholder (width, height and offsets 0).
void appendBlankPicture(PictureGroup& group);

enum class OffsetOperator { Set, Add, Subtract, Multiply, Divide };

/// "=", "+", "-", "*", "/" in the viewer's list order; nullopt for anything else.
std::optional<OffsetOperator> offsetOperatorFromText(const QString& text);

/// Changes the x and/or y offset of every RLE8 picture (8 bytes or more, not
/// PNG) numbered from..to (either order, clipped to the group). Results are
/// stored as 16-bit values; "/" truncates toward zero. A division by zero is
/// refused before any picture changes (false and an English reason).
bool applyOffsets(PictureGroup& group, int from, int to, OffsetOperator op, std::optional<int> x, std::optional<int> y,
                  QString* error = nullptr);

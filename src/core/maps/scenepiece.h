#pragma once
// Part of one scene as it stood at one moment: rectangles of its cells and a
// run of its event table. An undo step of the scene editor keeps two of
// these, before and after its edit, never a copy of the whole scene.

#include "core/maps/mappatch.h"

#include <QByteArray>
#include <QRect>
#include <vector>

struct ScenePiece {
    std::vector<MapPatch> cells;
    qsizetype eventSize = -1;  // the table's length in this state; -1: the table is not part of the piece
    qsizetype eventOffset = 0;
    QByteArray eventBytes;     // the table from eventOffset on, as far as the change reached

    bool operator==(const ScenePiece& other) const = default;
    /// The bytes the piece holds (its record, its cells and its event bytes).
    qsizetype storedBytes() const;
};

/// The cells of `rects` (clipped to the scene) and, with `withEvents`, the whole event table.
ScenePiece takeScenePiece(const Tmap& scene, const Tmapevent& events, const std::vector<QRect>& rects,
                          bool withEvents);
/// Shrinks two pieces taken around one change to what differs between them:
/// the changed layers of each rectangle and the changed run of event bytes.
/// False when nothing differs.
bool keepChangedParts(ScenePiece& before, ScenePiece& after);
/// Writes a piece back into the scene and its event table.
void putScenePiece(Tmap& scene, Tmapevent& events, const ScenePiece& piece);

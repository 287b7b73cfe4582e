#include "core/maps/scenepiece.h"

#include <algorithm>

qsizetype ScenePiece::storedBytes() const
{
    qsizetype bytes = qsizetype(sizeof(ScenePiece) + cells.capacity() * sizeof(MapPatch)) + eventBytes.capacity();
    for (const MapPatch& patch : cells)
        bytes += patch.storedBytes() - qsizetype(sizeof(MapPatch));
    return bytes;
}

ScenePiece takeScenePiece(const Tmap& scene, const Tmapevent& events, const std::vector<QRect>& rects,
                          bool withEvents)
{
    ScenePiece piece;
    for (const QRect& rect : rects)
        piece.cells.push_back(takePatch(scene, rect));
    if (withEvents) {
        piece.eventSize = events.sceneevent.size();
        piece.eventBytes = events.sceneevent;  // shared until the edit writes the table
    }
    return piece;
}

namespace {

// Keeps of two whole tables the run from their first differing byte to
// their last one. Tables of different lengths (a short table filled up to
// its full size) keep everything from the first difference to their ends.
void keepChangedEventBytes(ScenePiece& before, ScenePiece& after)
{
    const QByteArray was = before.eventBytes;
    const QByteArray is = after.eventBytes;
    const qsizetype shorter = std::min(was.size(), is.size());
    qsizetype head = 0;
    while (head < shorter && was[head] == is[head])
        ++head;
    qsizetype length = -1;  // to the end
    if (was.size() == is.size()) {
        qsizetype last = was.size() - 1;
        while (last >= head && was[last] == is[last])
            --last;
        length = last - head + 1;
    }
    before.eventOffset = after.eventOffset = head;
    before.eventBytes = was.mid(head, length);
    after.eventBytes = is.mid(head, length);
}

} // namespace

bool keepChangedParts(ScenePiece& before, ScenePiece& after)
{
    std::vector<MapPatch> was, is;
    for (size_t i = 0; i < before.cells.size() && i < after.cells.size(); ++i) {
        MapPatch b = std::move(before.cells[i]);
        MapPatch a = std::move(after.cells[i]);
        if (keepChangedLayers(b, a)) {
            was.push_back(std::move(b));
            is.push_back(std::move(a));
        }
    }
    before.cells = std::move(was);
    after.cells = std::move(is);
    const bool eventsHeld = before.eventSize >= 0 && after.eventSize >= 0;
    if (eventsHeld && before.eventBytes != after.eventBytes) {
        keepChangedEventBytes(before, after);
    } else {
        before.eventSize = after.eventSize = -1;
        before.eventBytes = after.eventBytes = QByteArray();
    }
    return !before.cells.empty() || before.eventSize >= 0;
}

void putScenePiece(Tmap& scene, Tmapevent& events, const ScenePiece& piece)
{
    for (const MapPatch& patch : piece.cells)
        putPatch(scene, patch);
    if (piece.eventSize < 0)
        return;
    // Only a table of another length in the other state changes size here;
    // the run then reaches the table's end.
    events.sceneevent.resize(piece.eventSize);
    events.sceneevent.replace(piece.eventOffset, piece.eventBytes.size(), piece.eventBytes);
}

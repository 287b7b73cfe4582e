#pragma once
// The scene editor's bounded history: `amount` snapshots of the shown scene
// (its six layers and its event table). Snapshot k holds the state k steps
// back; p is the state shown, n the number of valid snapshots.

#include "core/maps/maptypes.h"
#include <vector>

struct SceneSnapshot {
    Tmap map;
    Tmapevent events;
};

class SceneUndoHistory {
public:
    /// `amount` snapshots, all the given scene; p = 0, n = 1.
    void reset(int amount, const Tmap& map, const Tmapevent& events);
    /// Fills snapshots lastCount .. amount - 1 with the given scene.
    void initialUndoMap(const Tmap& map, const Tmapevent& events, int lastCount);

    /// Before a change: the current scene becomes snapshot 0, the states from
    /// p on follow, newer ones are dropped; the count is capped at `amount`.
    void addUndoSave(const Tmap& map, const Tmapevent& events);
    /// After a change: snapshot 0 takes the changed scene.
    void overwriteNewest(const Tmap& map, const Tmapevent& events);
    /// One step back / forward; false (and no change) when not possible.
    bool undo(Tmap& map, Tmapevent& events);
    bool redo(Tmap& map, Tmapevent& events);
    /// A new depth; n is capped, grown slots take the given scene.
    void resize(int amount, const Tmap& map, const Tmapevent& events);

    int amount() const { return int(m_snaps.size()); }
    int position() const { return m_p; }
    int count() const { return m_n; }

private:
    std::vector<SceneSnapshot> m_snaps;
    int m_p = 0;
    int m_n = 1;
};

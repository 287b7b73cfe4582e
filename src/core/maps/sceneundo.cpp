/*
 * Keeps a fixed number of whole-scene snapshots with the newest at index 0. addUndoSave moves the
 * kept states one slot older, and undo and redo only move the shown position p through indexes 0
 * .. n - 1.
 */
#include "core/maps/sceneundo.h"

#include <algorithm>

void SceneUndoHistory::reset(int amount, const Tmap& map, const Tmapevent& events)
{
    // An amount below 1 still keeps one snapshot.
    m_snaps.assign(size_t(std::max(1, amount)), SceneSnapshot{});
    initialUndoMap(map, events, 0);
    m_p = 0;
    m_n = 1;
}

void SceneUndoHistory::initialUndoMap(const Tmap& map, const Tmapevent& events, int lastCount)
{
    for (size_t i = size_t(std::max(0, lastCount)); i < m_snaps.size(); ++i)
        m_snaps[i] = SceneSnapshot{map, events};
}

void SceneUndoHistory::addUndoSave(const Tmap& map, const Tmapevent& events)
{
    std::vector<SceneSnapshot> next;
    next.reserve(m_snaps.size());
    next.push_back(SceneSnapshot{map, events});
    // Example: amount 3, n 3, p 1 gives kept = 2, so the result is the new state, old 1 and old 2;
    // old 0, the undone state, is gone and redo fails.
    const int kept = std::min(m_n - m_p, amount() - 1);  // the oldest fall off
    for (int k = 0; k < kept; ++k)
        next.push_back(std::move(m_snaps[size_t(m_p + k)]));
    m_n = int(next.size());
    // Slots past the count stay allocated; their contents no longer matter.
    next.resize(m_snaps.size());
    m_snaps = std::move(next);
    m_p = 0;
}

void SceneUndoHistory::overwriteNewest(const Tmap& map, const Tmapevent& events)
{
    if (!m_snaps.empty())
        m_snaps[0] = SceneSnapshot{map, events};
}

bool SceneUndoHistory::undo(Tmap& map, Tmapevent& events)
{
    // p can reach at most n - 1, the oldest valid snapshot.
    if (m_p >= m_n - 1)
        return false;
    ++m_p;
    map = m_snaps[size_t(m_p)].map;
    events = m_snaps[size_t(m_p)].events;
    return true;
}

bool SceneUndoHistory::redo(Tmap& map, Tmapevent& events)
{
    if (m_p <= 0 || m_p >= m_n)
        return false;
    --m_p;
    map = m_snaps[size_t(m_p)].map;
    events = m_snaps[size_t(m_p)].events;
    return true;
}

void SceneUndoHistory::resize(int amount, const Tmap& map, const Tmapevent& events)
{
    const int old = this->amount();
    amount = std::max(1, amount);
    m_n = std::min(m_n, amount);
    // A position past the shrunken history moves to its oldest state.
    m_p = std::min(m_p, m_n - 1);
    m_snaps.resize(size_t(amount));
    // Only the slots from the old amount on take the given scene; the existing ones keep their
    // states.
    if (amount > old)
        initialUndoMap(map, events, old);
}

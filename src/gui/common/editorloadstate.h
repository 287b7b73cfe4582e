#pragma once
// Whether an editor's copy of the game files came from a successful read.
// An editor whose load failed, or that loaded nothing yet, refuses to save
// until a load succeeds: writing a half-read or empty copy would replace the
// modder's files with what little was read.

#include "core/model/prompts.h"

#include <QString>

class EditorLoadState {
public:
    /// The text shown when a save is refused.
    static QString refusalText();

    /// Records the outcome of a load (a slot switch or a reopen counts as one).
    void setLoaded(bool ok) { m_loaded = ok; }
    /// Forgets the loaded data, e.g. before a new load starts.
    void reset() { m_loaded = false; }
    bool loaded() const { return m_loaded; }

    /// True when saving may go on; otherwise tells the user why not and returns false.
    bool allowSave(Prompts& prompts) const;

private:
    bool m_loaded = false;
};

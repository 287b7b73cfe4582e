#pragma once
// Whether an editor's copy of the game files came from a successful read,
// and whether a save of it would write back what was read.
// An editor whose load failed, or that loaded nothing yet, refuses to save
// until a load succeeds: writing a half-read or empty copy would replace the
// modder's files with what little was read. A load that succeeded on a damaged
// file (the readers show what they can) is told to the user once; a later save
// asks first, and "不保存" is the default.

#include "core/model/loadcheck.h"
#include "core/model/prompts.h"

#include <QString>

class FileBatch;

class EditorLoadState {
public:
    /// The text shown when a save is refused.
    static QString refusalText();
    /// The buttons of the question a save of damaged files asks; the last is the default.
    static QStringList damagedSaveButtons();

    /// Records the outcome of a load (a slot switch or a reopen counts as one);
    /// forgets an earlier load's damage.
    void setLoaded(bool ok);
    /// Forgets the loaded data, e.g. before a new load starts.
    void reset() { setLoaded(false); }
    bool loaded() const { return m_loaded; }

    /// After a successful load: `save` is what saving the unchanged data would
    /// write. Files it would change are damaged: the user is told once which
    /// and what a save would do, the reason is logged. False when a file could
    /// not be read back for the comparison (then taken as damaged, too).
    bool checkDamage(const FileBatch& save, const QString& gameFolder, Prompts& prompts);
    /// The same with a comparison already made.
    void setDamage(const LoadCheck& check, Prompts& prompts);
    bool damaged() const { return m_damage.lossy(); }

    /// For jobs that write into files they did not show first (appending
    /// pictures, importing a script): true when `check` found nothing, or the
    /// user chose to save anyway after being told what a save would change.
    static bool confirmSaveOver(const LoadCheck& check, Prompts& prompts);

    /// True when saving may go on; otherwise tells the user why not and returns
    /// false. Over damaged files it asks first; once the user chose to save,
    /// the damage is no longer asked about.
    bool allowSave(Prompts& prompts);

private:
    bool m_loaded = false;
    LoadCheck m_damage;
};

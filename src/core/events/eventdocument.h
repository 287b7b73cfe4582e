#pragma once
// The event editor's data without a window: the instruction table, the event
// file pair, the dialogue pair and the speaker-name pair as read, the event on
// show and the history of changes. Every change is one undo step that keeps
// only the events and dialogues it replaced, with the listing before and after;
// the stack's clean state is the unsaved mark. A window shows the document,
// asks its questions, and edits through these calls.

#include "core/events/eventeditstep.h"
#include "core/events/eventfile.h"
#include "core/events/eventtypes.h"
#include "core/events/shownevent.h"
#include "core/events/talkfile.h"
#include "core/model/fileio.h"
#include "core/model/gameconfig.h"

#include <QUndoStack>
#include <functional>
#include <vector>

class LoadCheck;

class EventDocument {
public:
    /// What stopped the opening; the window shows the matching message.
    enum class LoadFailure { None, Table, EventsMissing, EventsUnreadable, DialoguesMissing, DialoguesUnreadable };
    /// How the speaker-name pair was found. Only Read and Absent may be saved
    /// over: half a pair or a pair read in part would lose names.
    enum class NamesState { Read, Absent, HalfPair, Unreadable };

    /// Reads paths and codes from `config` at each use; it must outlive the document.
    explicit EventDocument(const GameConfig& config);
    EventDocument(const EventDocument&) = delete;
    EventDocument& operator=(const EventDocument&) = delete;

    /// Called when undo or redo put back a listing: show `shown()` with line
    /// `row` selected; `dialoguesChanged` when the dialogue list must follow.
    using ViewRestored = std::function<void(int row, bool dialoguesChanged)>;
    void setViewRestored(ViewRestored show) { m_viewRestored = std::move(show); }

    // ---- opening
    /// The instruction table, the events and the dialogues, in this order; the
    /// first that fails ends the load (false, which file, the English reason).
    /// Clears the history.
    bool load(LoadFailure* failure = nullptr, QString* failedPath = nullptr, QString* error = nullptr);
    /// The speaker names; a missing pair is no failure (saving creates it).
    NamesState loadNames(QString* error = nullptr);
    bool loaded() const { return m_loaded; }
    /// What saving the events and dialogues would write now, in order.
    FileBatch saveBatch() const;
    /// What saving the names would write.
    FileBatch namesSaveBatch() const;
    /// Compares what a save would write with the files on disk. When they
    /// cannot be read back the document counts as not loaded (false + reason).
    bool compareWithDisk(LoadCheck& check, QString* error = nullptr);

    // ---- what the window shows
    const TKDEFini& table() const { return m_table; }
    const Tkdef50& names50() const { return m_names50; }
    const EventList& events() const { return m_events; }
    const TalkList& talk() const { return m_talk; }
    const TalkList& names() const { return m_names; }
    const ShownEvent& shown() const { return m_shown; }
    /// The lists the instruction dialogs change in place, always inside a Change.
    TalkList& talkForDialogs() { return m_talk; }
    TalkList& namesForDialogs() { return m_names; }
    /// The entry at `row` of the shown event, for a dialog to edit inside a Change.
    Tattrib& shownEntry(int row) { return m_shown.nowevent.attrib[size_t(row)]; }
    /// Remembered with the table ("星号间隔字数"); not an undoable change.
    void setTalkArrange(int k) { m_table.talkarrange = k; }

    /// Stores the shown event back and shows event `n`; false when out of range.
    bool selectEvent(int n);

    // ---- changes: each is one undo step (or part of the enclosing Change)
    /// Inserts a new instruction of `code` before entry `row` (0 when none),
    /// numbering a jump's label; the entry's index.
    int insertInstruction(int row, int code, bool jumpOnMet, bool jumpUpward);
    /// Deletes entry `target` (a jump with its label); the row to select, -1 for none.
    int deleteInstruction(int target);
    /// Replaces the words of entry `target`; the row to select.
    int applyWords(int target, const QVector<int>& words);
    /// Swaps entry `row` with the one above / below; false when they may not swap.
    bool moveUp(int row);
    bool moveDown(int row);
    /// Inserts `copied` before entry `row` (0 when none), keeping their order.
    void pasteInstructions(int row, const std::vector<Tattrib>& copied);
    /// Replaces the shown event with a copy of `event`.
    void pasteEvent(const Tevent& event);
    /// Replaces the shown event with the instructions of a clipboard text;
    /// false and a reason when the text is no event (the event is shown again).
    bool pasteEventText(const QString& text, QString* error = nullptr);
    /// Appends an empty event; its number (-1 when nothing is loaded).
    int addEvent();
    /// Drops the last event (the file keeps one at least); shows the new last
    /// one when the dropped one was shown.
    bool deleteLastEvent();
    /// Appends the text new dialogues start with; its number (-1 when nothing is loaded).
    int addDialogue();
    /// Sets dialogue `n` to `text` in the configured dialogue code.
    bool setDialogue(int n, const QString& text);
    /// Drops the last dialogue (the file keeps one at least).
    bool deleteLastDialogue();

    // ---- saving
    /// Writes the events and the dialogues as one batch (both pairs, or
    /// neither) and marks the document saved.
    bool save(QString* error = nullptr);
    /// Writes the dialogue pair alone; the document counts as saved only when
    /// no change since the last save touched the events.
    bool saveDialogues(QString* error = nullptr);

    // ---- history
    QUndoStack* undoStack() { return &m_undo; }
    bool hasUnsavedChanges() const { return !m_undo.isClean(); }

    /// Makes everything done while it lives one undo step named `text`; Changes
    /// inside it (a command calling another) belong to the outermost. `row` is
    /// the line selected before; setRow() tells the line selected after.
    class Change {
    public:
        Change(EventDocument& document, QString text, int row);
        ~Change();
        void setRow(int row) { m_row = row; }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        EventDocument& m_document;
        QString m_text;
        int m_row;
    };
    /// The bracket Change uses, for a window whose selection gives the rows.
    void beginChange(int row);
    void endChange(const QString& text, int row);

private:
    QString gameFile(const QString& name) const { return m_config.gameFile(name); }
    bool readDialogues(LoadFailure* failure, QString* failedPath, QString* error);
    void restoreView(const EventEditView& view, bool dialoguesChanged);
    bool onlyDialoguesSinceSave() const;

    const GameConfig& m_config;
    TKDEFini m_table;
    Tkdef50 m_names50;
    EventList m_events;
    TalkList m_talk;
    TalkList m_names;
    ShownEvent m_shown;
    bool m_loaded = false;

    QUndoStack m_undo;
    ViewRestored m_viewRestored;
    int m_changeDepth = 0;     // changes run inside each other make one step
    EventList m_eventsBefore;  // while a change runs: shared copies to find what it changed
    TalkList m_talkBefore;
    EventEditView m_viewBefore;
};

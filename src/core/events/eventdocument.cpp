/*
 * Holds one game's events, dialogues and instruction table, together with the event shown for
 * editing, and runs every edit through an undo history. The shown event is an editable copy
 * (m_shown) that is stored back into m_events on switching events, on saving, and at the end of
 * each change. Each editing command first opens a Change: beginChange takes before copies of the
 * lists, and endChange, on every return path, pushes an EventEditStep holding only the ranges that
 * differ. Events and dialogues are saved as one batch; names and dialogues can also be written
 * alone.
 */
#include "core/events/eventdocument.h"

#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/instructiontable.h"
#include "core/events/textexport.h"
#include "core/model/loadcheck.h"

#include <QFile>

namespace {

/// How many instructions stand before an entry: an instruction keeps this
/// number when its event is stored and relabelled.
int instructionOrdinal(const Tevent& ev, int index)
{
    int n = 0;
    // Labels are skipped, so relabelling, which moves and adds labels, leaves an instruction's
    // count unchanged; deleteInstruction and applyWords use this to find their row again.
    for (int i = 0; i < index && i < int(ev.attrib.size()); ++i)
        if (isInstructionEntry(ev.attrib[size_t(i)]))
            ++n;
    return n;
}

int entryOfOrdinal(const Tevent& ev, int ordinal)
{
    int n = 0;
    for (int i = 0; i < int(ev.attrib.size()); ++i) {
        if (!isInstructionEntry(ev.attrib[size_t(i)]))
            continue;
        // Ordinals count from 0; the result is -1 when the event has fewer instructions.
        if (n++ == ordinal)
            return i;
    }
    return -1;
}

bool fail(EventDocument::LoadFailure kind, const QString& path, const QString& reason,
          EventDocument::LoadFailure* failure, QString* failedPath, QString* error)
{
    // Each output is optional and is written only where a pointer is given.
    if (failure)
        *failure = kind;
    if (failedPath)
        *failedPath = path;
    if (error)
        *error = reason;
    return false;
}

}  // namespace

EventDocument::EventDocument(const GameConfig& config) : m_config(config)
{
}

// ---- Opening ------------------------------------------------------------------

bool EventDocument::load(LoadFailure* failure, QString* failedPath, QString* error)
{
    // The history is emptied and m_loaded dropped before anything is read, so a failure at any
    // step leaves the document unloaded and save refusing.
    m_undo.clear();
    m_undo.setClean();
    m_shown = ShownEvent();
    m_loaded = false;
    if (failure)
        *failure = LoadFailure::None;
    QString reason;
    if (!readKdefIni(m_config.iniPath, m_table, m_names50, &reason))
        return fail(LoadFailure::Table, m_config.iniPath, reason, failure, failedPath, error);
    const QString idx = gameFile(m_config.files.kdefidx), grp = gameFile(m_config.files.kdefgrp);
    if (!filePairExists(idx, grp))
        return fail(LoadFailure::EventsMissing, grp, QStringLiteral("the pair does not exist"), failure, failedPath, error);
    EventList events;
    if (!readKdef(idx, grp, events, &reason))
        return fail(LoadFailure::EventsUnreadable, grp, reason, failure, failedPath, error);
    if (!readDialogues(failure, failedPath, error))
        return false;
    // The freshly read events replace m_events only once the dialogues have been read as well.
    m_events = std::move(events);
    m_loaded = true;
    return true;
}

bool EventDocument::readDialogues(LoadFailure* failure, QString* failedPath, QString* error)
{
    const QString idx = gameFile(m_config.files.talkidx), grp = gameFile(m_config.files.talkgrp);
    if (!filePairExists(idx, grp))
        return fail(LoadFailure::DialoguesMissing, grp, QStringLiteral("the pair does not exist"), failure, failedPath, error);
    QString reason;
    if (!readTalkFile(idx, grp, m_config.run.talkinvert, m_talk, &reason))
        return fail(LoadFailure::DialoguesUnreadable, grp, reason, failure, failedPath, error);
    // An empty dialogue list fails too: the window shows dialogue 0 at once.
    if (m_talk.empty())
        return fail(LoadFailure::DialoguesUnreadable, grp, QStringLiteral("it holds no dialogue"), failure, failedPath, error);
    return true;
}

EventDocument::NamesState EventDocument::loadNames(QString* error)
{
    const QString idx = gameFile(m_config.files.nameidx), grp = gameFile(m_config.files.namegrp);
    const bool configured = !m_config.files.nameidx.isEmpty() && !m_config.files.namegrp.isEmpty();
    // Names are optional: with no configured pair, or with neither file on disk, the result is
    // Absent rather than an error; a single existing file is HalfPair.
    if (!configured || (!QFile::exists(idx) && !QFile::exists(grp)))
        return NamesState::Absent;
    if (!filePairExists(idx, grp))
        return NamesState::HalfPair;
    return readTalkFile(idx, grp, m_config.run.talkinvert, m_names, error) ? NamesState::Read : NamesState::Unreadable;
}

// Events and dialogue refer to each other: both pairs are replaced, or neither.
FileBatch EventDocument::saveBatch() const
{
    FileBatch batch;
    addEventFiles(batch, gameFile(m_config.files.kdefidx), gameFile(m_config.files.kdefgrp), m_events);
    addTalkFiles(batch, gameFile(m_config.files.talkidx), gameFile(m_config.files.talkgrp), m_talk,
                 m_config.run.talkinvert);
    return batch;
}

FileBatch EventDocument::namesSaveBatch() const
{
    FileBatch batch;
    addTalkFiles(batch, gameFile(m_config.files.nameidx), gameFile(m_config.files.namegrp), m_names,
                 m_config.run.talkinvert);
    return batch;
}

bool EventDocument::compareWithDisk(LoadCheck& check, QString* error)
{
    // A file that was just read but cannot be read again is not one to save over.
    if (!check.compare(saveBatch(), error))
        m_loaded = false;
    return m_loaded;
}

// ---- The shown event ----------------------------------------------------------

bool EventDocument::selectEvent(int n)
{
    if (n < 0 || n >= int(m_events.size()))
        return false;
    // The edited copy goes back into the list before another event is shown, so switching keeps
    // its edits.
    storeShownEvent(m_events, m_shown);
    return showEvent(m_events, n, m_table, m_shown);
}

// ---- Changes --------------------------------------------------------------------

int EventDocument::insertInstruction(int row, int code, bool jumpOnMet, bool jumpUpward)
{
    // The Change is opened before the checks so that endChange closes it on every return; a change
    // that altered nothing adds no step.
    Change change(*this, QStringLiteral("插入指令"), row);
    if (m_shown.current < 0)
        return -1;
    // A jump takes the number after the shown event's highest label.
    const int label = isJumpCode(m_table, code) ? ++m_shown.LabelCounter : -1;
    const Tattrib q = makeInstruction(code, m_table, label, jumpOnMet, jumpUpward);
    const int at = insertAttrib(m_shown.nowevent, q, std::max(0, row), m_table);
    change.setRow(at);
    return at;
}

int EventDocument::deleteInstruction(int target)
{
    Change change(*this, QStringLiteral("删除指令"), target);
    // The last remaining entry is never deleted.
    if (m_shown.current < 0 || m_shown.nowevent.attrib.size() <= 1 || target < 0
        || target >= int(m_shown.nowevent.attrib.size()))
        return -1;
    // The row is found again by instruction ordinal, since commitEvent relabels and can shift
    // entry indexes.
    const int ordinal = instructionOrdinal(m_shown.nowevent, target);
    deleteAttrib(m_shown.nowevent, target, m_table, &m_shown.LabelCounter);
    commitEvent(m_events, m_shown, m_table);
    const int row = entryOfOrdinal(m_shown.nowevent, ordinal);
    change.setRow(row);
    return row;
}

int EventDocument::applyWords(int target, const QVector<int>& words)
{
    Change change(*this, QStringLiteral("应用参数修改"), target);
    if (m_shown.current < 0 || words.isEmpty() || target < 0 || target >= int(m_shown.nowevent.attrib.size()))
        return -1;
    const int at = ::applyWords(m_shown.nowevent, target, words, m_table);
    const int ordinal = instructionOrdinal(m_shown.nowevent, at);
    commitEvent(m_events, m_shown, m_table);
    const int row = entryOfOrdinal(m_shown.nowevent, ordinal);
    change.setRow(row);
    return row;
}

bool EventDocument::moveUp(int row)
{
    Change change(*this, QStringLiteral("上移"), row);
    if (row <= 0 || row >= int(m_shown.nowevent.attrib.size()) || !swapNeighbours(m_shown.nowevent, row - 1, m_table))
        return false;
    change.setRow(row - 1);
    return true;
}

bool EventDocument::moveDown(int row)
{
    Change change(*this, QStringLiteral("下移"), row);
    if (row < 0 || !swapNeighbours(m_shown.nowevent, row, m_table))
        return false;
    change.setRow(row + 1);
    return true;
}

void EventDocument::pasteInstructions(int row, const std::vector<Tattrib>& copied)
{
    Change change(*this, QStringLiteral("粘贴指令"), row);
    if (copied.empty() || m_shown.current < 0)
        return;
    // Inserted last first, each before the same line, so they keep their order.
    for (auto it = copied.rbegin(); it != copied.rend(); ++it)
        insertAttrib(m_shown.nowevent, *it, std::max(0, row), m_table);
    commitEvent(m_events, m_shown, m_table);
    change.setRow(-1);
}

void EventDocument::pasteEvent(const Tevent& event)
{
    Change change(*this, QStringLiteral("粘贴事件"), -1);
    if (m_shown.current < 0)
        return;
    copyEvent(event, m_shown.nowevent);
    commitEvent(m_events, m_shown, m_table);
}

bool EventDocument::pasteEventText(const QString& text, QString* error)
{
    Change change(*this, QStringLiteral("从剪切板复制"), -1);
    if (m_shown.current < 0)
        return false;
    storeShownEvent(m_events, m_shown);
    Tevent parsed;
    if (!parseEventClipboardText(text, m_table, parsed, error)) {
        // On a parse failure the current event is shown again from the stored list, so the listing
        // matches what is stored.
        showEvent(m_events, m_shown.current, m_table, m_shown);
        return false;
    }
    replaceShownEvent(m_shown, parsed, m_table);
    return true;
}

int EventDocument::addEvent()
{
    Change change(*this, QStringLiteral("添加事件"), -1);
    if (!m_loaded)
        return -1;
    m_events.push_back(newEventData());
    return int(m_events.size()) - 1;
}

bool EventDocument::deleteLastEvent()
{
    Change change(*this, QStringLiteral("删除最后事件"), -1);
    // At least one event is kept.
    if (m_events.size() <= 1)
        return false;
    m_events.pop_back();
    const int last = int(m_events.size()) - 1;
    // The removed event was shown: show the new last one without storing the removed one.
    if (m_shown.current > last)
        showEvent(m_events, last, m_table, m_shown);
    return true;
}

int EventDocument::addDialogue()
{
    Change change(*this, QStringLiteral("增加对话"), -1);
    if (!m_loaded)
        return -1;
    // New dialogues are encoded with the configured talkcode, as setDialogue does for edits.
    m_talk.push_back(makeTalk(newDialogueText(), m_config.run.talkcode));
    return int(m_talk.size()) - 1;
}

bool EventDocument::setDialogue(int n, const QString& text)
{
    Change change(*this, QStringLiteral("修改对话"), -1);
    if (n < 0 || n >= int(m_talk.size()))
        return false;
    m_talk[size_t(n)] = makeTalk(text, m_config.run.talkcode);
    return true;
}

bool EventDocument::deleteLastDialogue()
{
    Change change(*this, QStringLiteral("删除对话"), -1);
    // At least one dialogue is kept, matching the load rule that rejects an empty dialogue list.
    if (m_talk.size() <= 1)
        return false;
    m_talk.pop_back();
    return true;
}

// ---- Saving -------------------------------------------------------------------------

bool EventDocument::save(QString* error)
{
    if (!m_loaded || m_events.empty()) {
        if (error)
            *error = QStringLiteral("the files were not read whole when the editor opened them");
        return false;
    }
    // Pending edits of the listing go into the events before the batch is built.
    storeShownEvent(m_events, m_shown);
    if (!saveBatch().commit(error))
        return false;
    // Only a fully committed batch marks the history clean.
    m_undo.setClean();
    return true;
}

bool EventDocument::saveDialogues(QString* error)
{
    if (!m_loaded) {
        if (error)
            *error = QStringLiteral("the files were not read whole when the editor opened them");
        return false;
    }
    if (!writeTalkFile(gameFile(m_config.files.talkidx), gameFile(m_config.files.talkgrp), m_talk,
                       m_config.run.talkinvert, error))
        return false;
    if (onlyDialoguesSinceSave())
        m_undo.setClean();
    return true;
}

// Saving the dialogue file alone leaves the document clean only when no step
// since the last save touched the events.
bool EventDocument::onlyDialoguesSinceSave() const
{
    const int clean = m_undo.cleanIndex();
    // The clean index is -1 once the saved state has left the history, and is above index after
    // undoing past it; in both cases this save cannot make the history clean.
    if (clean < 0 || clean > m_undo.index())
        return false;
    for (int i = clean; i < m_undo.index(); ++i)
        if (static_cast<const EventEditStep*>(m_undo.command(i))->touchesEvents())
            return false;
    return true;
}

// ---- History ------------------------------------------------------------------------
// A change runs as the commands always did, on the document's lists; around
// it the document keeps shared copies of the events and dialogues and
// afterwards keeps only the ranges that differ.

EventDocument::Change::Change(EventDocument& document, QString text, int row)
    : m_document(document), m_text(std::move(text)), m_row(row)
{
    m_document.beginChange(row);
}

EventDocument::Change::~Change()
{
    m_document.endChange(m_text, m_row);
}

void EventDocument::beginChange(int row)
{
    // Nested Changes share the outermost one's before copies and its single step.
    if (m_changeDepth++ > 0)
        return;
    m_eventsBefore = m_events;
    m_talkBefore = m_talk;
    m_viewBefore = {m_shown, row};
}

void EventDocument::endChange(const QString& text, int row)
{
    if (--m_changeDepth > 0)
        return;
    EventEditView after{m_shown, row};
    const bool sameShown = after.shown.current == m_viewBefore.shown.current;
    // A different shown event counts as an edit, so a change of event alone still makes a step
    // that restores the earlier view.
    const bool shownEdited = !sameShown || after.shown.nowevent != m_viewBefore.shown.nowevent;
    // The stored events stay the truth: an edit of the listing goes into them at once.
    if (sameShown && shownEdited && after.shown.current < int(m_events.size()))
        storeShownEvent(m_events, m_shown);
    RangeChange<EventList> events = changedRange(m_eventsBefore, m_events, std::equal_to<>());
    RangeChange<TalkList> talk = changedRange(m_talkBefore, m_talk, std::equal_to<>());
    // The before copies are released so that the lists no longer share data with them.
    m_eventsBefore = {};
    m_talkBefore = {};
    if (events.empty() && talk.empty() && !shownEdited)
        return;
    m_undo.push(new EventEditStep(text, m_events, m_talk, std::move(events), std::move(talk),
                                  std::move(m_viewBefore), std::move(after),
                                  [this](const EventEditView& view, bool talkChanged) {
                                      // Undo and redo hand the step's view back here, together
                                      // with whether the dialogues changed.
                                      restoreView(view, talkChanged);
                                  }));
}

void EventDocument::restoreView(const EventEditView& view, bool dialoguesChanged)
{
    m_shown = view.shown;
    // The callback is optional; without it only m_shown is restored.
    if (m_viewRestored)
        m_viewRestored(view.row, dialoguesChanged);
}

// EventEditor: every command as one undo step. A command runs as it always did;
// around it the window keeps shared copies of the events and dialogues, and
// afterwards keeps only the ranges that differ.

#include "gui/events/eventchangescope.h"

#include "gui/common/editorundo.h"

#include <QComboBox>
#include <QListWidget>
#include <QUndoStack>


void EventEditor::beginChange()
{
    if (m_changeDepth++ > 0)
        return;
    m_eventsBefore = m_events;
    m_talkBefore = m_talk;
    m_viewBefore = currentView();
}

void EventEditor::endChange(const QString& text)
{
    if (--m_changeDepth > 0)
        return;
    const EventEditView after = currentView();
    const bool sameShown = after.shown.current == m_viewBefore.shown.current;
    const bool shownEdited = !sameShown || after.shown.nowevent != m_viewBefore.shown.nowevent;
    // The stored events stay the truth: an edit of the listing goes into them at once.
    if (sameShown && shownEdited && after.shown.current < int(m_events.size()))
        storeShownEvent(m_events, m_shown);
    RangeChange<EventList> events = changedRange(m_eventsBefore, m_events, std::equal_to<>());
    RangeChange<TalkList> talk = changedRange(m_talkBefore, m_talk, std::equal_to<>());
    m_eventsBefore = {};
    m_talkBefore = {};
    if (events.empty() && talk.empty() && !shownEdited)
        return;
    m_undo->push(new EventEditStep(text, m_events, m_talk, std::move(events), std::move(talk),
                                   std::move(m_viewBefore), after,
                                   [this](const EventEditView& view, bool talkChanged) {
                                       showView(view, talkChanged);
                                   }));
}

EventEditView EventEditor::currentView() const
{
    return {m_shown, currentRow()};
}

void EventEditor::showView(const EventEditView& view, bool talkChanged)
{
    m_shown = view.shown;
    if (m_eventChoice->count() != int(m_events.size()))
        arrangeKdef();
    m_eventChoice->setCurrentIndex(m_shown.current);
    displayEvent();
    m_words->clear();
    selectLine(view.row);
    if (talkChanged)
        refreshDialogueList();
}

// Saving the dialogue file alone leaves the window clean only when no step
// since the last save touched the events.
void EventEditor::markSavedIfOnlyDialogues()
{
    const QUndoStack* stack = m_undo->stack();
    const int clean = stack->cleanIndex();
    if (clean < 0 || clean > stack->index())
        return;
    for (int i = clean; i < stack->index(); ++i)
        if (static_cast<const EventEditStep*>(stack->command(i))->touchesEvents())
            return;
    m_undo->markSaved();
}

/*
 * Applies and reverts one recorded edit by exchanging the stored before and after ranges of the
 * event and dialogue lists, then hands the matching listing to the show callback so the view
 * follows.
 */
#include "core/events/eventeditstep.h"

EventEditStep::EventEditStep(const QString& text, EventList& events, TalkList& talk,
                             RangeChange<EventList> eventChange, RangeChange<TalkList> talkChange,
                             EventEditView before, EventEditView after, Show show)
    : QUndoCommand(text), m_events(events), m_talk(talk), m_eventChange(std::move(eventChange)),
      m_talkChange(std::move(talkChange)), m_before(std::move(before)), m_after(std::move(after)),
      m_show(std::move(show))
{
}

void EventEditStep::redo()
{
    // QUndoStack::push calls redo at once, but the change is already made, so that first call is
    // swallowed; every later redo replays the after ranges.
    if (m_done) {
        m_done = false;
        return;
    }
    replaceRange(m_events, m_eventChange.before, m_eventChange.after);
    replaceRange(m_talk, m_talkChange.before, m_talkChange.after);
    // The dialogue list is refreshed only when the step recorded a dialogue range.
    m_show(m_after, !m_talkChange.empty());
}

void EventEditStep::undo()
{
    replaceRange(m_events, m_eventChange.after, m_eventChange.before);
    replaceRange(m_talk, m_talkChange.after, m_talkChange.before);
    m_show(m_before, !m_talkChange.empty());
}

bool EventEditStep::touchesEvents() const
{
    // Showing another event or editing the shown one counts as touching events even when no event
    // range was recorded.
    return !m_eventChange.empty() || m_before.shown.current != m_after.shown.current
        || m_before.shown.nowevent != m_after.shown.nowevent;
}

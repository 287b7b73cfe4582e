/*
 * Records one edit of the event list and the dialogue list as two replaced ranges, applies them on
 * redo and puts the old ranges back on undo, and after either calls the show callback with the
 * view to restore. The compare helpers let touchesEvents report whether a step changes anything
 * about events, even when only the shown event moved.
 */
#include "gui/events/eventeditstep.h"

bool sameEventData(const TEventData& a, const TEventData& b)
{
    return a.data == b.data;
}

bool sameTalk(const TTalkStr& a, const TTalkStr& b)
{
    return a.str == b.str;
}

bool sameEvent(const Tevent& a, const Tevent& b)
{
    // Every field of an attribute must match, including its label fields and its whole word list.
    auto sameAttrib = [](const Tattrib& x, const Tattrib& y) {
        return x.attribnum == y.attribnum && x.labelstatus == y.labelstatus
            && x.labelway == y.labelway && x.labelfrom == y.labelfrom && x.labelto == y.labelto && x.par == y.par;
    };
    // The four-iterator form of std::equal also yields false when the two attribute lists differ
    // in length.
    return std::equal(a.attrib.begin(), a.attrib.end(), b.attrib.begin(), b.attrib.end(), sameAttrib);
}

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
    // While m_done is set, one redo call only clears it, so a change that is already in place is
    // not applied twice.
    if (m_done) {
        m_done = false;
        return;
    }
    replaceRange(m_events, m_eventChange.before, m_eventChange.after);
    replaceRange(m_talk, m_talkChange.before, m_talkChange.after);
    // The second argument asks for a dialogue refresh only when the step replaced talk ranges.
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
    // True when the list changed, or when the shown index or the shown event's attributes differ
    // between the two views.
    return !m_eventChange.empty() || m_before.shown.current != m_after.shown.current
        || !sameEvent(m_before.shown.nowevent, m_after.shown.nowevent);
}

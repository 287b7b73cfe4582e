#pragma once
// One undoable change of an event document: the events it replaced (usually
// the one shown), the dialogues it replaced and the listing before and after
// (the shown event with its labels, and the selected line). Only these
// ranges are kept, never the whole files.

#include "core/events/eventfile.h"
#include "core/events/shownevent.h"
#include "core/events/talkfile.h"
#include "core/model/replacestep.h"

#include <QUndoCommand>
#include <functional>

/// What the listing shows: the event with its labels and the selected line.
struct EventEditView {
    ShownEvent shown;
    int row = -1;
};

class EventEditStep : public QUndoCommand {
public:
    /// Shows a view again; `talkChanged` when the dialogue list must follow.
    using Show = std::function<void(const EventEditView& view, bool talkChanged)>;

    /// A change already made to `events` and `talk`: pushing it does nothing more.
    EventEditStep(const QString& text, EventList& events, TalkList& talk, RangeChange<EventList> eventChange,
                  RangeChange<TalkList> talkChange, EventEditView before, EventEditView after, Show show);

    void redo() override;
    void undo() override;
    /// False when only dialogues changed (saving the dialogue file alone saves it all).
    bool touchesEvents() const;

private:
    EventList& m_events;
    TalkList& m_talk;
    RangeChange<EventList> m_eventChange;
    RangeChange<TalkList> m_talkChange;
    EventEditView m_before;
    EventEditView m_after;
    Show m_show;
    bool m_done = true;
};

// EventEditor: showing again the listing that undo or redo put back into the
// document.

#include "gui/events/eventeditor.h"

#include "gui/events/eventnumberchoice.h"

#include <QComboBox>
#include <QListWidget>

void EventEditor::showView(int row, bool talkChanged)
{
    if (m_eventChoice->count() != int(m_doc.events().size()))
        arrangeKdef();
    m_eventChoice->setCurrentIndex(m_doc.shown().current);
    displayEvent();
    m_words->clear();
    selectLine(row);
    if (talkChanged)
        refreshDialogueList();
}

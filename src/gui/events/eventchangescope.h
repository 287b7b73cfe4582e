#pragma once
// Makes the EventEditor command it stands in one undo step of the document, with
// the listing's selected line before and after it.

#include "gui/events/eventeditor.h"

class EventEditor::ChangeScope {
public:
    ChangeScope(EventEditor& form, const QString& text) : m_form(form), m_text(text)
    {
        m_form.m_doc.beginChange(m_form.currentRow());
    }
    ~ChangeScope() { m_form.m_doc.endChange(m_text, m_form.currentRow()); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    EventEditor& m_form;
    QString m_text;
};

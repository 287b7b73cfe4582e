#pragma once
// Makes the EventEditor command it stands in one undo step (see eventeditorundo.cpp).

#include "gui/events/eventeditor.h"

class EventEditor::ChangeScope {
public:
    ChangeScope(EventEditor& form, const QString& text) : m_form(form), m_text(text) { m_form.beginChange(); }
    ~ChangeScope() { m_form.endChange(m_text); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    EventEditor& m_form;
    QString m_text;
};

#pragma once
// Makes the TForm7 command it stands in one undo step (see eventeditorundo.cpp).

#include "gui/events/eventeditor.h"

class TForm7::ChangeScope {
public:
    ChangeScope(TForm7& form, const QString& text) : m_form(form), m_text(text) { m_form.beginChange(); }
    ~ChangeScope() { m_form.endChange(m_text); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    TForm7& m_form;
    QString m_text;
};

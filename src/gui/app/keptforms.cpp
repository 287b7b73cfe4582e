/*
 * Builds and keeps one dialog per kept-form entry, looked up by class name. create asks the
 * registry's factory for the class. When no factory is registered, it makes a bare QDialog titled
 * with the entry's caption and flagged with the "standIn" property. Each dialog gets the custom
 * cursor and is stored in m_forms, which form and isStandIn read.
 */
#include "gui/app/keptforms.h"
#include "gui/app/shellartwork.h"

#include <QDialog>

KeptForms::KeptForms(const WindowRegistry& registry, AppServices& services)
    : m_registry(registry), m_services(services)
{
}

bool KeptForms::create(const KeptFormEntry& entry, QWidget* parent)
{
    QDialog* dialog = nullptr;
    const auto factory = m_registry.keptForms.find(entry.className);
    if (factory == m_registry.keptForms.end()) {
        dialog = new QDialog(parent);
        dialog->setObjectName(entry.className);
        dialog->setWindowTitle(entry.caption);
        dialog->setProperty("standIn", true);
    } else {
        try {
            // A factory that throws is treated like one that returns null: create reports false
            // and stores nothing for the class.
            dialog = factory->second(m_services, parent);
        } catch (...) {
            dialog = nullptr;
        }
        if (!dialog)
            return false;
    }
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(entry.className);
    dialog->setCursor(customCursor());
    m_forms[entry.className] = dialog;
    return true;
}

QDialog* KeptForms::form(const QString& className) const
{
    const auto it = m_forms.find(className);
    return it == m_forms.end() ? nullptr : it->second;
}

bool KeptForms::isStandIn(const QString& className) const
{
    const QDialog* d = form(className);
    return d && d->property("standIn").toBool();
}

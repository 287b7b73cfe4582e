#pragma once
// The kept dialogs made once at start-up from the window registry and shown
// modally when needed. A class no library has registered yet gets an empty
// stand-in dialog with its caption, so every form of the list exists.

#include "gui/app/keptformlist.h"
#include "gui/common/windowregistry.h"

#include <QString>
#include <map>

class QDialog;
class QWidget;

class KeptForms {
public:
    KeptForms(const WindowRegistry& registry, AppServices& services);

    /// Creates one kept dialog; false when its factory failed (threw or gave nothing).
    bool create(const KeptFormEntry& entry, QWidget* parent);
    QDialog* form(const QString& className) const;
    bool isStandIn(const QString& className) const;

private:
    const WindowRegistry& m_registry;
    AppServices& m_services;
    std::map<QString, QDialog*> m_forms;
};

#pragma once
// The editor windows that exist at most once: one open flag and one window
// per kind. A second request brings the window forward; closing the window
// frees it and clears the flag.

#include "gui/common/windowregistry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

class QMdiArea;
class QMdiSubWindow;

class EditorWindows : public QObject {
    Q_OBJECT
public:
    EditorWindows(const WindowRegistry& registry, AppServices& services, QMdiArea* area);

    /// True when a window library has registered this editor.
    bool available(const QString& className) const;
    /// Opens or brings forward the editor; returns its widget, nullptr when it cannot be made.
    QWidget* openEditorWindow(const QString& className);
    /// The open editor of a kind, nullptr when none exists.
    QWidget* editor(const QString& className) const;
    QMdiSubWindow* subWindow(const QString& className) const;

signals:
    void editorOpened(const QString& className);
    void editorClosed(const QString& className);

private:
    QWidget* create(const QString& className);

    const WindowRegistry& m_registry;
    AppServices& m_services;
    QMdiArea* m_area;
    std::map<QString, QPointer<QMdiSubWindow>> m_open;  // absent = open flag 1
};

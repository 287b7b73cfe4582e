#pragma once
// Stand-in editors for the shell's tests: each records the files routed to it.

#include "gui/app/editorkinds.h"
#include "gui/common/windowregistry.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

class FakeEditor : public QWidget, public FileRouteTarget {
public:
    FakeEditor(const QString& className, QStringList* log) : m_className(className), m_log(log)
    {
        setObjectName(className);
    }
    void openRoutedFile(const QString& path) override { m_log->append(m_className + QLatin1Char('|') + path); }

private:
    QString m_className;
    QStringList* m_log;
};

/// A registry with a fake for every editor kind (or only the listed ones).
inline WindowRegistry fakeEditorRegistry(QStringList* log, const QStringList& only = {})
{
    WindowRegistry registry;
    for (const EditorKind& kind : editorKinds()) {
        if (!only.isEmpty() && !only.contains(kind.className))
            continue;
        const QString cls = kind.className;
        registry.editors[cls] = [cls, log](AppServices&, QWidget* parent) -> QWidget* {
            auto* e = new FakeEditor(cls, log);
            e->setParent(parent);
            return e;
        };
    }
    return registry;
}

#pragma once
// The editor windows that exist at most once, and the file extensions routed to them.

#include <QString>
#include <vector>

struct EditorKind {
    QString menuEntry;   // entry of the main menu that opens it
    QString className;   // registry key and window class
    QString caption;     // window caption
    QString menu;        // main menu holding the entry
    bool maximised = false;
};

/// The editor kinds in menu order.
const std::vector<EditorKind>& editorKinds();
/// The kind of a class name, nullptr when it is not an editor.
const EditorKind* findEditorKind(const QString& className);

/// The editor class that opens `path` by its extension; empty when none does.
QString routedEditorClass(const QString& path);

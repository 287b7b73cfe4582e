#pragma once
// Each window library registers its kept dialogs and editor windows here by
// class name; the shell creates them from this table.

#include "gui/common/appservices.h"

#include <QString>
#include <functional>
#include <map>

class QDialog;
class QWidget;

struct WindowRegistry {
    using DialogFactory = std::function<QDialog*(AppServices&, QWidget* parent)>;
    using EditorFactory = std::function<QWidget*(AppServices&, QWidget* parent)>;

    std::map<QString, DialogFactory> keptForms;  // "PixelEditor", "RecordPicker", "TForm14", ...
    std::map<QString, EditorFactory> editors;    // "RecordEditor", "PictureGroupViewer", "ImzEditor", ...

    /// Registers the kept dialog of class `Form` under its class name, where
    /// AppServices::keptForm<Form>() finds it.
    template <class Form>
    void keep(DialogFactory make)
    {
        keptForms[QString::fromLatin1(Form::staticMetaObject.className())] = std::move(make);
    }
};

void registerRecordsWindows(WindowRegistry& registry);
void registerPicturesWindows(WindowRegistry& registry);
void registerEventsWindows(WindowRegistry& registry);
void registerMapsWindows(WindowRegistry& registry);
void registerUpdateWindows(WindowRegistry& registry);
void registerRefsWindows(WindowRegistry& registry);

/// An editor that accepts a file routed to it (command line, drop, hand-over).
class FileRouteTarget {
public:
    virtual ~FileRouteTarget() = default;
    /// Opens `path` the way the editor's route says (the extension is already checked).
    virtual void openRoutedFile(const QString& path) = 0;
};

#pragma once
// What every window gets from the application: the shared context, the
// prompts, the kept dialogs and the links between running copies.

#include "core/config/gamecontext.h"
#include "core/model/prompts.h"
#include "core/refs/referencetypes.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
struct UsageQuery;

struct AppServices {
    GameContext& ctx;
    Prompts& prompts;

    /// The kept dialog registered under a name ("RecordPicker", "TForm14"), created
    /// at start-up; nullptr when none.
    std::function<QDialog*(const QString& name)> keptFormNamed;
    /// The kept dialog of class `Form` (registered under its class name); nullptr when none.
    template <class Form>
    Form* keptForm() const
    {
        if (!keptFormNamed)
            return nullptr;
        return qobject_cast<Form*>(keptFormNamed(QString::fromLatin1(Form::staticMetaObject.className())));
    }
    /// Opens (or brings forward) the editor window of a class name ("PictureGroupViewer"); nullptr when unknown.
    std::function<QWidget*(const QString& className)> openEditor;
    /// Lists the references a query names in the reference window; empty where no such window exists.
    std::function<void(const UsageQuery& query)> showUsages;
    /// Lists references already found for a query, without searching again; empty where no such window exists.
    std::function<void(const UsageQuery& query, std::vector<Reference> found)> showFoundUsages;
    /// Sends a copied picture to the other running copies of Vastor.
    std::function<void(const QByteArray& picture)> broadcastPicture;

    /// Starts a program that runs on by itself (the spreadsheet program opening an
    /// export); false when it did not start. Empty: the desktop's launcher. Tests replace it.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram = nullptr;

    /// The picture number last dragged out of a picture chooser, for the map editors.
    int draggedPicture = -1;
    bool draggedFromImz = false;
};

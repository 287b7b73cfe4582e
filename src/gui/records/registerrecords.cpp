/*
 * Registers the factories that create the three records windows by name, and keeps a RecordPicker
 * factory; RecordEditor::picker takes the kept dialog before making one of its own.
 */
#include "gui/common/windowregistry.h"
#include "gui/records/recordpicker.h"
#include "gui/records/recordeditor.h"
#include "gui/records/remakelisteditor.h"
#include "gui/records/scriptimportwindow.h"

void registerRecordsWindows(WindowRegistry& registry)
{
    // The keys equal the object names that RecordEditor and RemakeListEditor set on themselves.
    registry.editors[QStringLiteral("RecordEditor")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new RecordEditor(services, parent);
    };
    registry.editors[QStringLiteral("RemakeListEditor")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new RemakeListEditor(services, parent);
    };
    registry.editors[QStringLiteral("ScriptImportWindow")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new ScriptImportWindow(services, parent);
    };
    registry.keep<RecordPicker>([](AppServices&, QWidget* parent) -> QDialog* {
        return new RecordPicker(parent);
    });
}

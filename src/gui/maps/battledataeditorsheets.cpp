// BattleDataEditor's spreadsheet buttons: the editor's battles out to a workbook's
// one sheet and back in. An import replaces the window's battles only, as one
// undo step, and only when it succeeded; the battle file changes when the
// user saves.

#include "core/model/logging.h"
#include "core/sheets/recordsheets.h"
#include "gui/common/editorundo.h"
#include "gui/common/sheetroutes.h"
#include "gui/maps/battledataeditor.h"

SheetRoutes& BattleDataEditor::sheets()
{
    if (m_sheets)
        return *m_sheets;
    SheetSubject subject;
    subject.fileName = m_undo->caption();  // the caption without its unsaved mark
    subject.log = lcEvents;
    // Both imports stop at a number cell that is no integer.
    subject.programNumbers = SheetNumbers::Strict;
    // The worker gets copies of everything it reads, so nothing it uses can change under it.
    subject.exporter = [this]() -> SheetExportJob {
        return [file = battles(), layout = m_model.layout(), code = m_app.ctx.config.run.datacode](
                   Workbook& book, JobControl& control, QString* error) {
            return wFileToWorkbook(layout, file, code, book, control, error);
        };
    };
    subject.importer = [this]() -> SheetImportJob {
        auto copy = std::make_shared<TWfile>(battles());
        auto read = [copy, layout = m_model.layout(), code = m_app.ctx.config.run.datacode](
                        const Workbook& book, SheetNumbers numbers, JobControl& control, QString* error) {
            return workbookToWFile(book, layout, code, numbers, *copy, control, error);
        };
        return {read, [this, copy] { importBattles(std::move(*copy)); }};
    };
    m_sheets = std::make_unique<SheetRoutes>(this, m_app.prompts, m_app.ctx.config, std::move(subject), m_app.startProgram);
    return *m_sheets;
}

void BattleDataEditor::exportSheetViaProgram()
{
    sheets().exportViaProgram();
}

void BattleDataEditor::importSheetViaProgram()
{
    sheets().importViaProgram();
}

void BattleDataEditor::exportSheetFile()
{
    sheets().exportFile();
}

void BattleDataEditor::importSheetFile()
{
    sheets().importFile();
}

// RecordEditor's spreadsheet buttons: the whole tree of the loaded slot out to a
// workbook and back in. An import changes the window's tree only, as one undo
// step; the slot's files change when the user saves.

#include "core/model/logging.h"
#include "core/records/rfile.h"
#include "core/sheets/recordsheets.h"
#include "gui/common/editorundo.h"
#include "gui/common/sheetroutes.h"
#include "gui/records/recordeditor.h"

#include <QPushButton>

void RecordEditor::connectSheetButtons()
{
    const GameContext& ctx = m_services.ctx;
    SheetSubject subject;
    subject.fileName = m_undo->caption();  // the caption without its unsaved mark
    subject.log = lcRecords;
    // The worker gets copies of everything it reads, so nothing it uses can change under it.
    subject.exporter = [this, &ctx]() -> SheetExportJob {
        return [file = m_file, layout = ctx.records.RLayout, names = ctx.records.RTypeNames, code = ctx.config.run.datacode](
                   Workbook& book, JobControl& control, QString* error) {
            return rFileToWorkbook(layout, names, file, code, book, control, error);
        };
    };
    subject.importer = [this, &ctx]() -> SheetImportJob {
        auto copy = std::make_shared<TRFile>(m_file);
        auto read = [copy, layout = ctx.records.RLayout, code = ctx.config.run.datacode](const Workbook& book, SheetNumbers numbers,
                                                                      JobControl& control, QString* error) {
            return workbookToRFile(book, layout, code, numbers, *copy, control, error);
        };
        // A failed import keeps the categories read before the failure.
        return {read, [this, copy] { importTree(std::move(*copy)); }, true};
    };
    m_sheets = std::make_unique<SheetRoutes>(this, m_services.prompts, m_services.ctx.config, std::move(subject), m_services.startProgram);
    const std::pair<const char*, void (SheetRoutes::*)()> buttons[] = {
        {"exportExcelButton", &SheetRoutes::exportViaProgram},     // Button5
        {"importExcelButton", &SheetRoutes::importViaProgram},     // Button6
        {"quickExportExcelButton", &SheetRoutes::exportFile},      // Button11
        {"quickImportExcelButton", &SheetRoutes::importFile}};     // Button12
    for (const auto& [name, command] : buttons) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(name));
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, [this, command = command] { (m_sheets.get()->*command)(); });
    }
}

// The imported tree replaces the window's one as a step: undone, the tree
// from before comes back; the unsaved mark follows the undo stack.
void RecordEditor::importTree(TRFile imported)
{
    m_undo->change(QStringLiteral("导入Excel"), m_file, std::move(imported), [this](const TRFile& tree) {
        m_file = tree;
        showImportedTree();
    });
}

void RecordEditor::showImportedTree()
{
    locateNameLines(m_services.ctx.records.RLayout, m_file);
    fillCategories();
    arrange();
    displayR();
}

#pragma once
// The four spreadsheet commands an editor offers over its data: "导出Excel" and
// "导入Excel" through LibreOffice Calc, "导出Excel(快速)" and "导入Excel(快速)"
// straight to and from .xls or .xlsx files. The work runs on a worker thread
// behind JobDialog; an import fills a copy that reaches the editor only
// when it was not stopped, and nothing reaches the game files until the
// editor saves.

#include "core/model/prompts.h"
#include "core/sheets/layoutsheet.h"
#include "core/sheets/workbook.h"

#include <QLoggingCategory>
#include <QString>
#include <functional>

class DialogFolders;
struct GameConfig;
class QWidget;

/// Fills a workbook from a copy of the editor's data (runs on the worker).
using SheetExportJob = std::function<bool(Workbook& book, JobControl& control, QString* error)>;

struct SheetImportJob {
    /// Reads the workbook into a copy of the editor's data (runs on the worker).
    std::function<bool(const Workbook& book, SheetNumbers numbers, JobControl& control, QString* error)> read;
    /// Makes the copy the editor's data and shows it (window thread), as one
    /// undo step of the editor.
    std::function<void()> keep;
    /// Whether what a failed read filled before it failed is kept, too;
    /// otherwise a failed import leaves the editor as it was.
    bool keepAfterFailure = false;
};

struct SheetSubject {
    QString fileName;                           // base name of the workbook Calc opens, e.g. "R文件"
    std::function<SheetExportJob()> exporter;   // called on the window thread
    std::function<SheetImportJob()> importer;   // called on the window thread
    SheetNumbers programNumbers = SheetNumbers::ZeroIfNotInteger;  // "导入Excel": a cell that is no integer
    const QLoggingCategory& (*log)() = nullptr;
};

/// Starts a program detached; empty means the desktop's own launcher, used
/// only after a check that the installed LibreOffice can show windows.
using SheetProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

class SheetRoutes {
public:
    /// The file dialogs start from the game folder of `config`.
    SheetRoutes(QWidget* window, Prompts& prompts, const GameConfig& config, SheetSubject subject,
                SheetProgramLauncher launcher = {});

    void exportViaProgram();  // 导出Excel
    void importViaProgram();  // 导入Excel
    void exportFile();        // 导出Excel(快速)
    void importFile();        // 导入Excel(快速)

    /// The text shown when LibreOffice is not installed.
    static QString noProgramText();
    /// The text shown by "导出Excel" when LibreOffice runs headless only.
    static QString noWindowsText();

private:
    bool runExport(const QString& title, const QString& path);
    /// Converts with `spreadsheet` first unless it is empty.
    bool runImport(const QString& title, const QString& path, const QString& spreadsheet, SheetNumbers numbers,
                   bool& stopped);
    QString program();
    DialogFolders folders() const;
    void logFailure(const QString& what, const QString& path, const QString& reason) const;
    void bringToFront();

    QWidget* m_window;
    Prompts& m_prompts;
    const GameConfig& m_config;
    SheetSubject m_subject;
    SheetProgramLauncher m_launcher;
    QString m_lastFile;
};

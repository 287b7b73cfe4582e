/*
 * Runs an editor's four spreadsheet commands, each as prompts, a file dialog or a LibreOffice
 * lookup, then a JobDialog job. Both exports go through runExport, which fills and encodes a
 * Workbook on the worker and writes the file on the window thread only when no stop was asked; the
 * Calc route then opens that file in a detached program. Both imports go through runImport, where
 * the Calc route first converts the file to xlsx in a temporary folder. m_lastFile carries the
 * last chosen path into the next file dialog.
 */
#include "gui/common/sheetroutes.h"
#include "core/model/fileio.h"
#include "core/sheets/spreadsheetprogram.h"
#include "core/sheets/workbookfile.h"
#include "gui/common/dialogfolders.h"
#include "gui/common/jobdialog.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWidget>

namespace {

const QString kExport = QStringLiteral("导出");
const QString kImport = QStringLiteral("导入");

// The progress texts the spreadsheet routes have always shown in the program's
// title; the job names the sheet and the item ("sheet:item/items").
void describe(JobDialog& dialog, const QString& verb)
{
    // Each step text from the job is wrapped; for an export, the step "Sheet1:3/10" shows as
    // "Vastor导出Excel操作中(Sheet1:3/10)".
    dialog.setStepText([verb](const QString& step) {
        return QStringLiteral("Vastor%1Excel操作中(").arg(verb) + step + QLatin1Char(')');
    });
    dialog.setDoneText(QStringLiteral("Vastor%1Excel完成！").arg(verb));
}

QString withWorkbookSuffix(const QString& path)
{
    // A name already ending in either workbook suffix, in any case, stays; "data" becomes
    // "data.xls", "data.XLSX" stays, and "data.csv" becomes "data.csv.xls".
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".xls");
}

} // namespace

SheetRoutes::SheetRoutes(QWidget* window, Prompts& prompts, const GameConfig& config, SheetSubject subject,
                         SheetProgramLauncher launcher)
    : m_window(window), m_prompts(prompts), m_config(config), m_subject(std::move(subject)),
      m_launcher(std::move(launcher))
{
}

DialogFolders SheetRoutes::folders() const
{
    return DialogFolders(m_prompts, m_config);
}

QString SheetRoutes::noProgramText()
{
    return QStringLiteral("没有找到LibreOffice（soffice），请先安装LibreOffice Calc；"
                          "也可以使用“导出Excel(快速)”和“导入Excel(快速)”直接读写Excel文件。");
}

QString SheetRoutes::noWindowsText()
{
    return QStringLiteral("本机的LibreOffice没有图形界面（只能在后台转换文件），无法打开导出的表格；"
                          "请安装LibreOffice Calc的图形界面，或使用“导出Excel(快速)”导出文件。");
}

QString SheetRoutes::program()
{
    // An empty result tells the caller to stop; the user has already been told why.
    const QString found = findSpreadsheetProgram();
    if (found.isEmpty())
        m_prompts.message(noProgramText());
    return found;
}

void SheetRoutes::logFailure(const QString& what, const QString& path, const QString& reason) const
{
    // Nothing is logged when the subject gives no log category; the callers still show their
    // message.
    if (m_subject.log)
        qCWarning(m_subject.log).noquote() << what << path << ":" << reason;
}

void SheetRoutes::bringToFront()
{
    // Inside an MDI area the editor's sub-window is made the active one before the editor itself
    // is raised.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    m_window->raise();
    m_window->activateWindow();
}

bool SheetRoutes::runExport(const QString& title, const QString& path)
{
    // The exporter is called here on the window thread, as SheetSubject requires; only the job it
    // returns runs on the worker.
    const SheetExportJob job = m_subject.exporter();
    JobDialog dialog(title, QStringLiteral("Vastor%1Excel操作").arg(kExport), m_window);
    dialog.setObjectName(QStringLiteral("sheetJobDialog"));
    describe(dialog, kExport);
    QString reason;
    QByteArray bytes;
    const bool made = dialog.run([&](JobControl& control) {
        Workbook book;
        // The format follows the path's suffix; filling and encoding stop at the first failure
        // with reason set, and the bytes stay in memory until the dialog has closed.
        return job(book, control, &reason) && writeWorkbookBytes(book, workbookFormatOf(path), bytes, &reason);
    });
    // The file is written here, so a stop the user asked for always leaves no file.
    if (dialog.stopRequested()) {
        m_prompts.message(QStringLiteral("已停止导出，没有写入文件。"));
        return false;
    }
    // A failed job skips the write; either failure reaches the same log line and message, with
    // reason from the step that failed.
    if (made && writeWholeFile(path, bytes, &reason))
        return true;
    logFailure(QStringLiteral("exporting to"), path, reason);
    m_prompts.message(QStringLiteral("导出Excel错误！"));
    return false;
}

bool SheetRoutes::runImport(const QString& title, const QString& path, const QString& spreadsheet,
                            SheetNumbers numbers, bool& stopped)
{
    const SheetImportJob job = m_subject.importer();
    // An empty program name means the file is read directly, as "导入Excel(快速)" does.
    const bool convert = !spreadsheet.isEmpty();
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("vastor-import-XXXXXX")));  // the converted workbook and the program's home
    JobDialog dialog(title, QStringLiteral("Vastor%1Excel操作").arg(kImport), m_window);
    dialog.setObjectName(QStringLiteral("sheetJobDialog"));
    describe(dialog, kImport);
    QString reason;
    bool reached = false;
    const bool ok = dialog.run([&](JobControl& control) {
        QString source = path;
        // The program converts path to xlsx under work/out with work/home as its home folder and
        // sets source to the converted file; a failed folder or conversion ends the job with
        // reason set.
        if (convert && !(QDir().mkpath(work.filePath(QStringLiteral("home")))
                         && convertWorkbook(spreadsheet, path, QStringLiteral("xlsx"), work.filePath(QStringLiteral("out")),
                                            work.filePath(QStringLiteral("home")), source, control, &reason)))
            return false;
        Workbook book;
        if (!readWorkbookFile(source, book, &reason))
            return false;
        // Set only after a workbook was read, so keep never runs after a failed conversion or
        // read, even with keepAfterFailure.
        reached = true;
        return job.read(book, numbers, control, &reason);
    });
    stopped = dialog.stopRequested();
    if (stopped) {
        m_prompts.message(QStringLiteral("已停止导入，数据没有改变。"));
        return false;  // the copy is dropped
    }
    // keep runs on the window thread after the dialog closed: a read that succeeded is always
    // kept, one that failed halfway only when the job sets keepAfterFailure.
    if (reached && (ok || job.keepAfterFailure))
        job.keep();
    if (!ok)
        logFailure(QStringLiteral("importing"), path, reason);
    return ok;
}

// What makes the export impossible is said before the long question, so
// nobody agrees to a wait that cannot end in an open workbook.
void SheetRoutes::exportViaProgram()
{
    const QString spreadsheet = program();
    if (spreadsheet.isEmpty())
        return;
    // With a launcher given, the window check is skipped and the launcher decides.
    if (!m_launcher && !spreadsheetProgramShowsWindows(spreadsheet)) {
        m_prompts.message(noWindowsText());
        return;
    }
    if (!m_prompts.askOkCancel(QStringLiteral("导出Excel需要本机已经安装Excel，并且导出时间较长，过程中请不要进行操作。确实要导出吗？"),
                               QStringLiteral("导出Excel")))
        return;
    // The workbook stays for the spreadsheet program after Vastor has moved on.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("vastor-sheet-XXXXXX")));
    // The folder is removed only when creating it or the export failed or was stopped; after a
    // successful export it stays for the spreadsheet program.
    folder.setAutoRemove(false);
    const QString path = folder.filePath(m_subject.fileName + QStringLiteral(".xlsx"));
    if (!folder.isValid() || !runExport(QStringLiteral("导出Excel"), path)) {
        folder.remove();
        return;
    }
    // An empty launcher falls back to detachedLauncher, reached only after the window check above
    // passed.
    const SheetProgramLauncher start = m_launcher ? m_launcher : detachedLauncher();
    if (!start(spreadsheet, openInCalcArguments(path))) {
        logFailure(QStringLiteral("opening in Calc"), path, QStringLiteral("%1 did not start").arg(spreadsheet));
        m_prompts.message(QStringLiteral("导出Excel错误！"));
        return;
    }
    bringToFront();
    m_prompts.message(QStringLiteral("导出Excel完成！请到Excel程序中保存文件！"));
}

void SheetRoutes::importViaProgram()
{
    const QString spreadsheet = program();
    if (spreadsheet.isEmpty())
        return;
    if (!m_prompts.askOkCancel(QStringLiteral("导入Excel需要本机已经安装Excel，并且导入时间较长，过程中请不要进行操作。确实要导入吗？"),
                               QStringLiteral("导入Excel")))
        return;
    const QString path = folders().openFile(QStringLiteral("sheet"), QStringLiteral("导入Excel"),
                                            QStringLiteral("excel表格文件|*.xls;*.xlsx;*.ods"), m_lastFile);
    if (path.isEmpty())
        return;
    m_lastFile = path;
    bool stopped = false;
    // Cells are read with the subject's programNumbers, by default zero for a cell that is no
    // integer; a stop has already told the user, so nothing more is shown.
    const bool ok = runImport(QStringLiteral("导入Excel"), path, spreadsheet, m_subject.programNumbers, stopped);
    if (stopped)
        return;
    bringToFront();
    m_prompts.message(ok ? QStringLiteral("导入Excel完成！") : QStringLiteral("导入Excel错误！"));
}

void SheetRoutes::exportFile()
{
    const QString chosen = folders().saveFile(QStringLiteral("sheet"), QStringLiteral("导出Excel(快速)"),
                                              QStringLiteral("excel文件|*.xls;*.xlsx"), m_lastFile);
    if (chosen.isEmpty())
        return;
    // m_lastFile keeps the suffixed path, so the next dialog starts from the file actually
    // written.
    const QString path = withWorkbookSuffix(chosen);
    m_lastFile = path;
    if (runExport(QStringLiteral("导出Excel(快速)"), path))
        m_prompts.message(QStringLiteral("导出Excel成功！"));
}

void SheetRoutes::importFile()
{
    const QString path = folders().openFile(QStringLiteral("sheet"), QStringLiteral("导入Excel(快速)"),
                                            QStringLiteral("excel表格文件|*.xls;*.xlsx"), m_lastFile);
    if (path.isEmpty())
        return;
    m_lastFile = path;
    bool stopped = false;
    // The quick import reads the chosen file as it is, with strict numbers.
    const bool ok = runImport(QStringLiteral("导入Excel(快速)"), path, QString(), SheetNumbers::Strict, stopped);
    if (!stopped)
        m_prompts.message(ok ? QStringLiteral("导入Excel成功！") : QStringLiteral("导入Excel错误！"));
}

// r export / r import and war export / war import: a save slot's records or
// the battle data to a workbook and back, for modders' batch work. An import
// saves only when the whole workbook was read.

#include "cli/clicontext.h"
#include "core/events/battledata.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/records/rslots.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"

namespace {

const char* kRecordsUsage = "usage: vastor-cli r export --slot K FILE.xls|FILE.xlsx | r import --slot K FILE [--force]\n";
const char* kWarUsage = "usage: vastor-cli war export FILE.xls|FILE.xlsx | war import FILE [--force]\n";

int failed(CliContext& cli, const char* message, const QString& reason)
{
    cli.out << QString::fromUtf8(message) << "\n";
    cli.err << "vastor-cli: " << reason << "\n";
    return 1;
}

int succeeded(CliContext& cli, const char* message)
{
    cli.out << QString::fromUtf8(message) << "\n";
    return 0;
}

bool readSlot(const CliContext& cli, int slot, TRFile& file, QString* reason)
{
    QString why;
    if (readRSlot(cli.game.config, cli.game.records.RLayout, slot, file, &why))
        return true;
    return failWith(reason, QStringLiteral("cannot read slot %1: %2").arg(slot).arg(why));
}

int exportRecords(CliContext& cli, int slot, const QString& path)
{
    TRFile file;
    Workbook book;
    QString reason;
    if (!readSlot(cli, slot, file, &reason))
        return failed(cli, "导出Excel错误！", reason);
    JobControl unwatched;  // the command line is never stopped and shows no progress
    rFileToWorkbook(cli.game.records.RLayout, cli.game.records.RTypeNames, file, cli.game.config.run.datacode, book, unwatched);
    if (!writeWorkbookFile(path, book, &reason))
        return failed(cli, "导出Excel错误！", reason);
    return succeeded(cli, "导出Excel成功！");
}

// Whether the slot as read would be saved back byte for byte.
bool slotIntact(CliContext& cli, int slot, const TRFile& file, QString* reason)
{
    FileBatch save;
    LoadCheck check(cli.game.config.run.gamepath);
    if (!addRSlotFiles(save, cli.game.config, slot, file, reason) || !check.compare(save, reason))
        return false;
    return !cli.refuseDamaged(check) || failWith(reason, QStringLiteral("slot %1 is damaged").arg(slot));
}

int importRecords(CliContext& cli, int slot, const QString& path)
{
    TRFile file;
    Workbook book;
    QString reason;
    JobControl unwatched;  // the command line is never stopped and shows no progress
    // What the slot holds beyond its described items is kept, so it must read whole first.
    if (!readSlot(cli, slot, file, &reason)
        || !slotIntact(cli, slot, file, &reason)
        || !readWorkbookFile(path, book, &reason)
        || !workbookToRFile(book, cli.game.records.RLayout, cli.game.config.run.datacode, SheetNumbers::Strict, file, unwatched, &reason)
        || !writeRSlot(cli.game.config, slot, file, &reason))
        return failed(cli, "导入Excel错误！", reason);
    return succeeded(cli, "导入Excel成功！");
}

} // namespace

int runRecordSheets(CliContext& cli)
{
    const QString action = cli.args.value(0);
    bool okSlot = false;
    const int slot = cli.option(QStringLiteral("--slot")).toInt(&okSlot);
    const QString path = cli.positional(QStringLiteral("r")).value(0);
    if (!okSlot || path.isEmpty()) {
        cli.err << kRecordsUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    return action == QLatin1String("export") ? exportRecords(cli, slot, path) : importRecords(cli, slot, path);
}

int runWar(CliContext& cli)
{
    const QString action = cli.args.value(0);
    const QString path = cli.positional(QStringLiteral("war")).value(0);
    if ((action != QLatin1String("export") && action != QLatin1String("import")) || path.isEmpty()) {
        cli.err << kWarUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    const GameContext& game = cli.game;
    const QString warFile = game.config.gameFile(game.config.files.WarDefine);
    const char* failure = action == QLatin1String("export") ? "导出Excel错误！" : "导入Excel错误！";
    TWfile battles;
    Workbook book;
    QString reason;
    JobControl unwatched;  // the command line is never stopped and shows no progress
    if (!loadEditedWarFile(warFile, game.events.WarLayout, battles, &reason))
        return failed(cli, failure, reason);
    if (action == QLatin1String("export")) {
        wFileToWorkbook(game.events.WarLayout, battles, game.config.run.datacode, book, unwatched);
        return writeWorkbookFile(path, book, &reason) ? succeeded(cli, "导出Excel成功！") : failed(cli, failure, reason);
    }
    LoadCheck check(game.config.run.gamepath);
    if (!check.compare(warFile, warFileBytes(battles), &reason))
        return failed(cli, failure, reason);
    if (cli.refuseDamaged(check))
        return failed(cli, failure, QStringLiteral("%1 is damaged").arg(warFile));
    if (!readWorkbookFile(path, book, &reason)
        || !workbookToWFile(book, game.events.WarLayout, game.config.run.datacode, SheetNumbers::Strict, battles, unwatched, &reason)
        || !saveWarFile(warFile, battles, &reason))
        return failed(cli, failure, reason);
    return succeeded(cli, "导入Excel成功！");
}

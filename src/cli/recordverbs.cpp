/*
 * Handles the r verb. dump checks --slot and an optional non-negative --category, then loads the
 * configuration and reads the slot. It prints one compact JSON line: either the records from
 * rFileToJson or an object holding the slot and an error text. export and import are passed to
 * runRecordSheets.
 */
#include "cli/clicontext.h"
#include "core/records/rdump.h"
#include "core/records/rslots.h"

#include <QJsonDocument>

namespace {

int dump(CliContext& cli)
{
    bool okSlot = false, okCategory = true;
    const int slot = cli.option(QStringLiteral("--slot")).toInt(&okSlot);
    const QString categoryText = cli.option(QStringLiteral("--category"));
    const int category = categoryText.isEmpty() ? -1 : categoryText.toInt(&okCategory);
    // A missing category gives -1 and passes. "--category -3", "--category x" or a --slot that is
    // not a number each end with usage and exit code 2.
    if (!okSlot || !okCategory || (!categoryText.isEmpty() && category < 0)) {
        cli.err << "usage: vastor-cli r dump --slot K [--category C]\n";
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    TRFile file;
    QString reason;
    QJsonObject o;
    const bool read = readRSlot(cli.game.config, cli.game.records.RLayout, slot, file, &reason);
    if (read)
        o = rFileToJson(file, cli.game.records.RLayout, cli.game.records.RTypeNames, cli.game.config.run.datacode, slot, category);
    else
        o = QJsonObject{{QStringLiteral("slot"), slot}, {QStringLiteral("error"), QStringLiteral("读取R文件失败！")}};
    // The JSON line is printed even when the read fails. The reason then goes only to the error
    // stream, and the exit code is 1.
    cli.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    if (!read)
        cli.err << "r dump: slot " << slot << ": " << reason << "\n";
    return read ? 0 : 1;
}

} // namespace

int runRecords(CliContext& cli)
{
    const QString action = cli.args.value(0);
    if (action == QLatin1String("dump"))
        return dump(cli);
    if (action == QLatin1String("export") || action == QLatin1String("import"))
        return runRecordSheets(cli);
    cli.err << "usage: vastor-cli r dump --slot K [--category C] | r export --slot K FILE | r import --slot K FILE\n";
    return 2;
}

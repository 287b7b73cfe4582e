/*
 * Implements the events list and talk list verbs. Both load the config first. events list then
 * reads what the event editor reads, in its order: speaker names, the instruction table from the
 * ini, the event files, then the dialogue, stopping at the first hard failure after a message on
 * standard error. It prints every event or, with --event N, one event decoded and labelled. talk
 * list reads only the dialogue and prints it in the configured talk encoding.
 */
#include "cli/clicontext.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/events/textexport.h"

namespace {

const char* kEventsUsage = "usage: vastor-cli events list [--event N]\n";
const char* kTalkUsage = "usage: vastor-cli talk list\n";

// What the event editor reads when it opens, in its order; false after a
// failure, whose message is printed.
struct EventData {
    TKDEFini table;
    Tkdef50 names50;
    EventList events;
    TalkList talk;
    TalkList speakers;
};

bool readDialogue(CliContext& cli, TalkList& talk)
{
    const GameContext& g = cli.game;
    const QString idx = g.config.gameFile(g.config.files.talkidx), grp = g.config.gameFile(g.config.files.talkgrp);
    // The default reason covers a read that succeeds yet yields no dialogue.
    QString error = QStringLiteral("it holds no dialogue");
    if (readTalkFile(idx, grp, g.config.run.talkinvert, talk, &error) && !talk.empty())
        return true;
    // The message depends on whether the file pair exists at all, so a missing pair and a damaged
    // one read differently.
    cli.err << (filePairExists(idx, grp) ? "对话读取出错！" : "对话文件不存在！") << " (" << error << ")\n";
    return false;
}

bool readEventData(CliContext& cli, EventData& d)
{
    const GameContext& g = cli.game;
    QString error;
    const QString nameIdx = g.config.gameFile(g.config.files.nameidx), nameGrp = g.config.gameFile(g.config.files.namegrp);
    // An absent name pair is skipped silently; one that exists but fails to read is reported, and
    // reading goes on without names.
    if (filePairExists(nameIdx, nameGrp) && !readTalkFile(nameIdx, nameGrp, g.config.run.talkinvert, d.speakers, &error))
        cli.err << "读取名字出错！ (" << error << ")\n";
    if (!readKdefIni(g.config.iniPath, d.table, d.names50, &error)) {
        cli.err << "读取指令配置文件失败！ (" << error << ")\n";
        return false;
    }
    const QString idx = g.config.gameFile(g.config.files.kdefidx), grp = g.config.gameFile(g.config.files.kdefgrp);
    if (!readKdef(idx, grp, d.events, &error)) {
        cli.err << (filePairExists(idx, grp) ? "读取事件文件失败！" : "事件文件不存在！") << " (" << error << ")\n";
        return false;
    }
    return readDialogue(cli, d.talk);
}

int listEvents(CliContext& cli)
{
    const QString eventText = cli.option(QStringLiteral("--event"));
    bool ok = true;
    // -1 stands for all events; e.g. --event abc sets ok to false and --event -3 is negative, both
    // a usage error with exit 2.
    const int n = eventText.isEmpty() ? -1 : eventText.toInt(&ok);
    if (!ok || (!eventText.isEmpty() && n < 0)) {
        cli.err << kEventsUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    EventData d;
    if (!readEventData(cli, d))
        return 1;
    const ListingNames names(cli.game.config, cli.game.records, cli.game.events, d.table, d.names50, d.talk, d.speakers);
    // Checked only after reading, since the event count comes from the file; e.g. 5 events allow 0
    // to 4.
    if (n >= int(d.events.size())) {
        cli.err << "no event " << n << " (the file holds " << d.events.size() << ")\n";
        return 1;
    }
    QStringList lines;
    if (n < 0) {
        lines = eventExportLines(d.events, names);
    } else {
        Tevent labelled;
        // The chosen event is parsed with the instruction table, then labelled by calEvent before
        // it is listed.
        calEvent(parseEventData(d.events[size_t(n)], d.table), labelled, d.table);
        lines = eventListing(labelled, names);
    }
    for (const QString& line : lines)
        cli.out << line << "\n";
    return 0;
}

} // namespace

int runEvents(CliContext& cli)
{
    // value(0) gives an empty string when there are no arguments, so a missing sub-verb falls
    // through to the usage text.
    if (cli.args.value(0) == QLatin1String("list"))
        return listEvents(cli);
    cli.err << kEventsUsage;
    return 2;
}

int runTalk(CliContext& cli)
{
    if (cli.args.value(0) != QLatin1String("list")) {
        cli.err << kTalkUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    TalkList talk;
    if (!readDialogue(cli, talk))
        return 1;
    for (const QString& line : talkListLines(talk, cli.game.config.run.talkcode))
        cli.out << line << "\n";
    return 0;
}

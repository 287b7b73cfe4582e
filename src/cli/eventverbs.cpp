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
    const TalkFileStatus status = readTalkFile(g.gameFile(g.talkidx), g.gameFile(g.talkgrp), g.talkinvert, talk);
    if (status == TalkFileStatus::Ok && !talk.empty())
        return true;
    cli.err << (status == TalkFileStatus::Missing ? "对话文件不存在！" : "对话读取出错！") << "\n";
    return false;
}

bool readEventData(CliContext& cli, EventData& d)
{
    const GameContext& g = cli.game;
    if (readTalkFile(g.gameFile(g.nameidx), g.gameFile(g.namegrp), g.talkinvert, d.speakers)
        == TalkFileStatus::ReadFailed)
        cli.err << "读取名字出错！\n";
    if (!readkdefini(g.iniPath, d.table, d.names50)) {
        cli.err << "读取指令配置文件失败！\n";
        return false;
    }
    const EventFileStatus status = readkdef(g.gameFile(g.kdefidx), g.gameFile(g.kdefgrp), d.events);
    if (status != EventFileStatus::Ok) {
        cli.err << eventFileMessage(status) << "\n";
        return false;
    }
    return readDialogue(cli, d.talk);
}

int listEvents(CliContext& cli)
{
    const QString eventText = cli.option(QStringLiteral("--event"));
    bool ok = true;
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
    const ListingNames names(cli.game, d.table, d.names50, d.talk, d.speakers);
    if (n >= int(d.events.size())) {
        cli.err << "no event " << n << " (the file holds " << d.events.size() << ")\n";
        return 1;
    }
    QStringList lines;
    if (n < 0) {
        lines = eventExportLines(d.events, names);
    } else {
        Tevent labelled;
        calevent(ParseEventData(d.events[size_t(n)], d.table), labelled, d.table);
        lines = eventListing(labelled, names);
    }
    for (const QString& line : lines)
        cli.out << line << "\n";
    return 0;
}

} // namespace

int runEvents(CliContext& cli)
{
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
    for (const QString& line : talkListLines(talk, cli.game.talkcode))
        cli.out << line << "\n";
    return 0;
}

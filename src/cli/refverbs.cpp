/*
 * Runs the check and usages verbs over the game's cross references. check takes no positional
 * argument, loads the reference data through loadGame and prints the lines checkLines returns,
 * exiting 1 when there are any. usages loads the configuration before it parses its target,
 * because R category names come from the ini. It then loads only the scope usageScope gives for
 * that target and reports load problems on the error stream. Each reference is printed either as
 * text or as one compact JSON object per line.
 */
#include "cli/clicontext.h"
#include "core/refs/referencecheck.h"
#include "core/refs/usagesearch.h"

#include <QJsonDocument>

namespace {

const char* kCheckUsage = "usage: vastor-cli check [--json]\n";
const char* kUsagesUsage =
    "usage: vastor-cli usages (dialogue|name|event|battle|battlefield|portrait|picture scene|world|battle"
    "|CATEGORY) NUMBER [--json]\n";

bool loadGame(CliContext& cli, RefGame& game)
{
    if (!cli.loadConfig())
        return false;
    loadRefGame(cli.game, game);
    return true;
}

// An R category by its number or its configured name.
bool categoryTarget(const GameContext& ctx, const QString& word, RefTarget& target)
{
    bool ok = false;
    int category = word.toInt(&ok);
    if (!ok)
        category = int(ctx.records.RTypeNames.indexOf(word));
    if (category < 0 || category >= int(ctx.records.RTypeNames.size()))
        return false;
    target.kind = TargetKind::RItem;
    target.category = category;
    return true;
}

bool pictureTarget(const QString& set, RefTarget& target)
{
    static const QStringList sets = {QStringLiteral("scene"), QStringLiteral("world"), QStringLiteral("battle")};
    if (!sets.contains(set))
        return false;
    target.kind = TargetKind::Picture;
    // The position in sets picks the PictureSet value: scene 0, world 1, battle 2. The list order
    // must therefore match the order of that enum's values.
    target.pictures = PictureSet(sets.indexOf(set));
    return true;
}

// KIND [GROUP] NUMBER; the category names are known only once the ini is read.
bool parseTarget(const GameContext& ctx, const QStringList& words, RefTarget& target, int& number)
{
    static const QList<std::pair<QString, TargetKind>> plain = {
        {QStringLiteral("dialogue"), TargetKind::Dialogue}, {QStringLiteral("name"), TargetKind::Name},
        {QStringLiteral("event"), TargetKind::Event},       {QStringLiteral("battle"), TargetKind::Battle},
        {QStringLiteral("battlefield"), TargetKind::BattleField}, {QStringLiteral("portrait"), TargetKind::Portrait}};
    const bool picture = words.value(0) == QLatin1String("picture");
    // picture takes a group word, so "picture world 12" has three words and "event 5" has two. Any
    // other count fails.
    if (words.size() != (picture ? 3 : 2))
        return false;
    bool ok = false;
    number = words.last().toInt(&ok);
    if (!ok || number < 0)
        return false;
    if (picture)
        return pictureTarget(words[1], target);
    // battle is matched here as a plain kind, so "battle 3" never reaches the category lookup,
    // even when a category is named battle.
    for (const auto& [word, kind] : plain)
        if (words[0] == word) {
            target.kind = kind;
            return true;
        }
    return categoryTarget(ctx, words[0], target);
}

} // namespace

int runCheck(CliContext& cli)
{
    if (!cli.positional(QStringLiteral("check")).isEmpty()) {
        cli.err << kCheckUsage;
        return 2;
    }
    RefGame game;
    if (!loadGame(cli, game))
        return 1;
    const QStringList lines = checkLines(game, cli.flag(QStringLiteral("--json")));
    for (const QString& line : lines)
        cli.out << line << "\n";
    return lines.isEmpty() ? 0 : 1;
}

int runUsages(CliContext& cli)
{
    const QStringList words = cli.positional(QStringLiteral("usages"));
    // Two or three words are the only shapes parseTarget accepts. Checking the count first gives
    // usage before the configuration is loaded.
    if (words.size() < 2 || words.size() > 3) {
        cli.err << kUsagesUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    RefTarget target;
    int number = 0;
    if (!parseTarget(cli.game, words, target, number)) {
        cli.err << kUsagesUsage;
        return 2;
    }
    // Only the files that can name the target are read (and reported when they fail).
    UsageQuery query;
    query.target = target;
    RefGame game;
    loadRefGame(cli.game, game, usageScope(query));
    for (const QString& problem : game.problems)
        cli.err << problem << "\n";
    const bool json = cli.flag(QStringLiteral("--json"));
    for (const Reference& r : findUsages(game, target, number)) {
        if (!json) {
            cli.out << placeText(game, r.place) << ": " << targetText(game, r.target, r.value) << "\n";
            continue;
        }
        const QJsonObject o{{QStringLiteral("place"), placeJson(game, r.place)},
                            {QStringLiteral("target"), targetJson(game, r.target, r.value)}};
        cli.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    }
    return 0;
}

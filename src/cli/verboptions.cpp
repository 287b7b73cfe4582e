/*
 * Validates verb arguments against a static table of each verb's (or each verb and sub-verb's)
 * known options and value counts, and splits out positional arguments. entryFor picks the first
 * row whose verb matches and whose sub-verb, if it has one, equals the first argument. Both public
 * functions then skip that sub-verb word and step over each known option's values. A verb or
 * sub-verb absent from the table passes the check.
 */
#include "cli/verboptions.h"

namespace {

struct Option {
    const char* name;
    // Number of following arguments the option consumes: 0 for a flag, 2 for --append.
    int values;  // arguments the option takes
};

struct VerbOptions {
    const char* verb;
    const char* sub;  // nullptr: the verb has no sub-verbs
    std::initializer_list<Option> options;
};

// clang-format off
const VerbOptions kTable[] = {
    {"make-demo", nullptr, {{"--encoding", 1}, {"--inverted", 0}, {"--plain", 0}, {"--scale", 1}}},
    {"config", nullptr, {}},
    {"roundtrip", nullptr, {}},
    {"grp", "render", {{"--palette", 1}, {"--index", 1}, {"--all", 0}, {"--out", 1}}},
    {"grp", "encode", {{"--palette", 1}, {"--offset", 1}, {"--append", 2}, {"--force", 0}}},
    {"grp", "export", {{"--palette", 1}}},
    {"grp", "import-png", {{"--palette", 1}, {"--offset", 1}, {"--keep-png", 0}, {"--force", 0}}},
    {"r", "dump", {{"--slot", 1}, {"--category", 1}}},
    {"r", "export", {{"--slot", 1}}},
    {"r", "import", {{"--slot", 1}, {"--force", 0}}},
    {"war", "export", {}},
    {"war", "import", {{"--force", 0}}},
    {"map", "render", {{"--slot", 1}, {"--scene", 1}, {"--war", 1}, {"--main", 0}, {"--centre", 1}, {"--size", 1},
                       {"--mode", 1}, {"--grid", 0}, {"--out", 1}}},
    {"map", "export-main", {{"--out", 1}, {"--scale", 1}, {"--layers", 1}, {"--no-names", 0}, {"--font", 1},
                            {"--colour", 1}, {"--mode", 1}}},
    {"events", "list", {{"--event", 1}}},
    {"talk", "list", {}},
    {"imz", "pack", {}},
    {"imz", "unpack", {{"--force", 0}}},
    {"import-script", nullptr, {{"--lua", 1}, {"--force", 0}}},
    {"update", nullptr, {{"--check", 0}, {"--program", 0}, {"--all-files", 0}, {"--zip", 1}, {"--program-dir", 1},
                         {"--yes", 0}}},
    {"associate", nullptr, {{"--all", 0}, {"--remove", 0}, {"--program-dir", 1}}},
    {"check", nullptr, {{"--json", 0}}},
    {"usages", nullptr, {{"--json", 0}}},
};
// clang-format on

const VerbOptions* entryFor(const QString& verb, const QStringList& args)
{
    for (const VerbOptions& v : kTable)
        if (verb == QLatin1String(v.verb) && (!v.sub || args.value(0) == QLatin1String(v.sub)))
            return &v;
    return nullptr;
}

bool isOption(const QString& arg)
{
    return arg.startsWith(QLatin1String("--"));
}

const Option* findOption(const VerbOptions& entry, const QString& arg)
{
    for (const Option& o : entry.options)
        if (arg == QLatin1String(o.name))
            return &o;
    return nullptr;
}

} // namespace

bool checkVerbOptions(const QString& verb, const QStringList& args, QString* error)
{
    const VerbOptions* entry = entryFor(verb, args);
    if (!entry)
        return true;
    const QString name = entry->sub ? verb + QLatin1Char(' ') + QLatin1String(entry->sub) : verb;
    // Starting at 1 skips the sub-verb word, which chose the row and is not an option.
    for (qsizetype i = entry->sub ? 1 : 0; i < args.size(); ++i) {
        if (!isOption(args[i]))
            continue;
        const Option* known = findOption(*entry, args[i]);
        if (!known) {
            if (error)
                *error = QStringLiteral("%1: unknown option %2").arg(name, args[i]);
            return false;
        }
        for (int k = 1; k <= known->values; ++k) {
            // A value never starts with "--": that is the next option, so this one lacks its value.
            if (i + k >= args.size() || isOption(args[i + k])) {
                if (error)
                    *error = QStringLiteral("%1: option %2 needs a value").arg(name, args[i]);
                return false;
            }
        }
        // Skipping the values keeps them from being checked as options. For "--append a b", i
        // moves past both a and b.
        i += known->values;
    }
    return true;
}

QStringList verbPositionalArguments(const QString& verb, const QStringList& args)
{
    const VerbOptions* entry = entryFor(verb, args);
    QStringList out;
    // For a verb with no row, scanning starts at the first argument and each "--" word is dropped
    // without consuming a value. So "--foo bar" gives "bar" as a positional.
    for (qsizetype i = entry && entry->sub ? 1 : 0; i < args.size(); ++i) {
        if (!isOption(args[i]))
            out << args[i];
        else if (const Option* known = entry ? findOption(*entry, args[i]) : nullptr)
            i += known->values;
    }
    return out;
}

#pragma once
// What every vastor-cli verb gets: the remaining arguments, the ini path and
// a loaded context whose user messages are collected instead of shown.

#include "core/config/gamecontext.h"
#include "core/model/loadcheck.h"
#include "core/model/prompts.h"
#include "cli/verboptions.h"
#include <QStringList>
#include <QTextStream>

struct CliContext {
    QStringList args;        // after the verb
    QString iniPath;
    GameContext game;
    ScriptedPrompts prompts;
    QTextStream out{stdout};
    QTextStream err{stderr};

    /// Runs loadEditorConfig on `iniPath`; messages land in `prompts.shown`. False
    /// when it failed, after the reason was printed on standard error.
    bool loadConfig();
    /// The value after `--name`, or `fallback` when the option is absent.
    QString option(const QString& name, const QString& fallback = QString()) const;
    bool flag(const QString& name) const { return args.contains(name); }
    /// The arguments that are neither options nor their values (after the sub-verb).
    QStringList positional(const QString& verb) const { return verbPositionalArguments(verb, args); }
    /// True (after saying why on standard error) when `check` found files a
    /// save would change and `--force` was not given: the verb must not write.
    bool refuseDamaged(const LoadCheck& check);
};

using VerbFn = int (*)(CliContext&);

struct Verb {
    const char* name;
    const char* usage;
    VerbFn run;
    bool gui;  // draws text, so it needs fonts and a gui application
};

int runMakeDemo(CliContext& cli);
int runConfig(CliContext& cli);
int runRoundtrip(CliContext& cli);
int runGrp(CliContext& cli);
int runRecords(CliContext& cli);
int runRecordSheets(CliContext& cli);  // r export, r import
int runWar(CliContext& cli);
int runMap(CliContext& cli);
int runEvents(CliContext& cli);
int runTalk(CliContext& cli);
int runImz(CliContext& cli);
int runImportScript(CliContext& cli);
int runUpdate(CliContext& cli);
int runAssociate(CliContext& cli);
int runCheck(CliContext& cli);   // check
int runUsages(CliContext& cli);  // usages

#pragma once
// The options each verb (and each of its sub-verbs) knows, and how many
// values each takes. The arguments are checked against this table before a
// verb runs, so a misspelt option or a missing value stops the command with
// its usage instead of running with a default the user did not mean.

#include <QString>
#include <QStringList>

/// True when every "--" argument of `args` (the arguments after `verb`) is an
/// option of that verb that has its values; otherwise false and the first
/// fault in `error`. A sub-verb the table does not know is left to the verb.
bool checkVerbOptions(const QString& verb, const QStringList& args, QString* error);
/// The arguments of `args` (after `verb` and its sub-verb) that are neither
/// options nor the values of options, in order: the files a verb works on.
QStringList verbPositionalArguments(const QString& verb, const QStringList& args);

#pragma once
// The addresses of the maker's forum and web server, kept in [update] of the
// ini. They are a deployment setting: empty by default, and an empty address
// disables what needs it.

#include "core/config/gamecontext.h"
#include <QString>

struct UpdateAddresses {
    QString forum;   // [update] forumurl: the forum page for suggestions and bug reports
    QString server;  // [update] serverurl: the base address of "vastor/news.txt" and the rest
};

UpdateAddresses readUpdateAddresses(const GameContext& ctx);

/// Why the online update cannot run with [update] serverurl = `server` in the
/// ini named `iniName`, for the tooltip of its greyed entries; empty when it can.
QString updateServerProblem(const QString& server, const QString& iniName);

/// True for an http or https address. Mods ship their own ini: only web
/// pages are opened from it, never local files or programs.
bool isWebAddress(const QString& address);
/// Opens a web address in the default browser; anything else is ignored.
void openWebAddress(const QString& address);

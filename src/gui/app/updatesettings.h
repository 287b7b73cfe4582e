#pragma once
// The addresses of the maker's forum and web server, kept in [update] of the
// ini. They are a deployment setting: empty by default, and an empty address
// disables what needs it.

#include "core/model/gamecontext.h"
#include <QString>

struct UpdateAddresses {
    QString forum;   // [update] forumurl: the forum page for suggestions and bug reports
    QString server;  // [update] serverurl: the base address of "vastor/news.txt" and the rest
};

UpdateAddresses readUpdateAddresses(const GameContext& ctx);

#pragma once
// Start-up loading of Vastor.ini into the shared context.

#include "core/config/gamecontext.h"
#include "core/model/prompts.h"
#include <QStringList>
#include <utility>
#include <vector>

/// Reads every shared key of the ini and loads the shared layouts and base
/// data. On a failure shows "读取ini文件失败", logs the reason, keeps what was
/// read so far and returns false with the reason.
bool loadEditorConfig(GameContext& ctx, Prompts& prompts, QString* error = nullptr);

/// Where the ini lives: `--ini PATH` among the arguments, else $VASTOR_INI,
/// else "Vastor.ini" in the program's settings folder: beside a portable
/// program, ~/.config/vastor/ for an installed one (the folder is not made
/// here: only the editor writes its ini). Removes the option from `args`.
QString resolveIniPath(QStringList& args, const QString& programDir);

/// Writes one key of [run] (or another section) into the context's ini; false and a reason on failure.
bool writeSetting(const GameContext& ctx, const QString& section, const QString& key, const QString& value,
                  QString* error = nullptr);
/// Writes several keys of one section as one save of the ini: all or none.
bool writeSettings(const GameContext& ctx, const QString& section, const std::vector<std::pair<QString, QString>>& values,
                   QString* error = nullptr);

#pragma once
// The help text of "剧本导入": the play-script format the shipped lua.txt
// understands, then every function a converter can call and the record
// categories of the game.

#include <QString>

QString scriptImportHelpText();

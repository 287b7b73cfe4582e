#pragma once
// Where the program keeps the files it writes about itself. A build tree or a
// portable copy keeps them beside the binary, as every mod folder expects; an
// installed program (a folder it cannot write, or PREFIX/bin beside
// PREFIX/share/vastor) keeps them in the user's configuration folder.

#include <QString>

/// True for an installed program: `programDir` takes no new files, or it is
/// PREFIX/bin with the program's data in PREFIX/share/vastor. The second test
/// matters for root, who can write /usr/bin.
bool isInstalledProgram(const QString& programDir);

/// The folder for the ini and the update's temporary files, ending in '/':
/// `programDir` for a portable copy, else $XDG_CONFIG_HOME/vastor/
/// (~/.config/vastor/). The folder may not exist yet.
QString programSettingsDir(const QString& programDir);

/// PREFIX/share of a program in PREFIX/bin: its desktop entry, icons and types.
QString installedShareDir(const QString& programDir);
/// The installed data folder PREFIX/share/vastor of a program in PREFIX/bin.
QString installedDataDir(const QString& programDir);

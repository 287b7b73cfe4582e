#pragma once
// Where file and folder dialogs start, and where outputs go by default.
// The program's own folder and the process's working folder are no place for
// a user's files (the first is read-only once installed, the second is
// whatever the desktop started us in), so a dialog starts at the file or
// folder the window is working on, else at the folder last chosen for that
// kind of file, else in the game folder. The last folder per kind of file
// and the last output of each window are kept in Vastor.ini.

#include "core/model/gameconfig.h"
#include "core/model/prompts.h"

#include <QString>
#include <QStringList>

class DialogFolders {
public:
    DialogFolders(Prompts& prompts, const GameConfig& config) : m_prompts(prompts), m_config(config) {}

    /// The dialogs of the prompts, started by startFolder(); a choice is remembered for `kind`.
    QString openFile(const QString& kind, const QString& caption, const QString& filter,
                     const QString& current = QString());
    QStringList openFiles(const QString& kind, const QString& caption, const QString& filter,
                          const QString& current = QString());
    QString saveFile(const QString& kind, const QString& caption, const QString& filter,
                     const QString& current = QString());
    QString chooseFolder(const QString& kind, const QString& caption, const QString& current = QString());

    /// `current` when set, else the existing folder last chosen for `kind`, else
    /// the game folder, else the home folder: never empty.
    QString startFolder(const QString& kind, const QString& current = QString()) const;
    /// Notes the folder of `chosen` (a file, or a folder when `isFolder`) for `kind`.
    void remember(const QString& kind, const QString& chosen, bool isFolder = false) const;

    /// A window's default output: its last output when one was noted, else
    /// `name` in the game folder (`name` empty: the game folder itself).
    QString outputDefault(const QString& window, const QString& name = QString()) const;
    /// Notes `path` as the window's last output (`name` as given to outputDefault).
    void rememberOutput(const QString& window, const QString& path, const QString& name = QString()) const;

    /// The game folder (ends in '/'), or the home folder when it does not exist.
    QString gameFolder() const;

    /// Vastor.ini's sections of the remembered folders and outputs.
    static QString folderSection() { return QStringLiteral("LastFolders"); }
    static QString outputSection() { return QStringLiteral("LastOutputs"); }

private:
    QString stored(const QString& section, const QString& key) const;
    void store(const QString& section, const QString& key, const QString& value) const;

    Prompts& m_prompts;
    const GameConfig& m_config;
};

/*
 * Wraps the prompts' file and folder dialogs so each starts at a useful folder, and notes the
 * folder the user chose for each kind of file in the ini's LastFolders section. Window outputs are
 * noted the same way in LastOutputs. startFolder and outputDefault work out what would be offered.
 * remember and rememberOutput write only a choice that differs from that offer, through store.
 * stored and store do nothing when the config names no ini.
 */
#include "gui/common/dialogfolders.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"

#include <QDir>
#include <QFileInfo>

QString DialogFolders::openFile(const QString& kind, const QString& caption, const QString& filter,
                                const QString& current)
{
    const QString chosen = m_prompts.openFile(caption, startFolder(kind, current), filter);
    remember(kind, chosen);
    return chosen;
}

QStringList DialogFolders::openFiles(const QString& kind, const QString& caption, const QString& filter,
                                     const QString& current)
{
    const QStringList chosen = m_prompts.openFiles(caption, startFolder(kind, current), filter);
    // Only the first file's folder is noted. When no file is chosen, nothing is noted.
    if (!chosen.isEmpty())
        remember(kind, chosen.first());
    return chosen;
}

QString DialogFolders::saveFile(const QString& kind, const QString& caption, const QString& filter,
                                const QString& current)
{
    const QString chosen = m_prompts.saveFile(caption, startFolder(kind, current), filter);
    remember(kind, chosen);
    return chosen;
}

QString DialogFolders::chooseFolder(const QString& kind, const QString& caption, const QString& current)
{
    const QString chosen = m_prompts.chooseFolder(caption, startFolder(kind, current));
    // True: the chosen path is itself the folder to note, not a file inside one.
    remember(kind, chosen, true);
    return chosen;
}

QString DialogFolders::startFolder(const QString& kind, const QString& current) const
{
    // A name relative to the game folder, as the ini gives them, is taken from there.
    if (!current.trimmed().isEmpty()) {
        const QString local = localPath(current.trimmed());
        // gameFolder() ends in '/', so a relative "data/map.dat" becomes "<game>/data/map.dat"
        // with no separator added.
        return QFileInfo(local).isRelative() ? gameFolder() + local : local;
    }
    const QString last = stored(folderSection(), kind);
    // A noted folder that no longer exists is passed over in favour of the game folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return gameFolder();
}

void DialogFolders::remember(const QString& kind, const QString& chosen, bool isFolder) const
{
    if (chosen.isEmpty() || kind.isEmpty())
        return;
    const QString local = localPath(chosen);
    // For a file, its containing folder is noted: choosing "/g/data/a.dat" notes "/g/data".
    const QString folder = isFolder ? QDir::cleanPath(local) : QFileInfo(local).absolutePath();
    // What would be offered anyway is not written: Vastor.ini changes only for a real choice.
    if (folder != QDir::cleanPath(startFolder(kind)))
        store(folderSection(), kind, folder);
}

QString DialogFolders::outputDefault(const QString& window, const QString& name) const
{
    const QString last = stored(outputSection(), window);
    if (!last.isEmpty())
        return last;
    return gameFolder() + name;
}

// What would be offered anyway is not written: Vastor.ini changes only for a real choice.
void DialogFolders::rememberOutput(const QString& window, const QString& path, const QString& name) const
{
    // Both sides go through cleanPath, so "/g/out/" and "/g/out" count as the same path and
    // nothing is written.
    if (!path.isEmpty() && QDir::cleanPath(path) != QDir::cleanPath(outputDefault(window, name)))
        store(outputSection(), window, path);
}

QString DialogFolders::gameFolder() const
{
    // An empty or missing game path falls back to the home folder, so the result is never empty
    // and always ends in a separator.
    const QString game = withTrailingSeparator(localPath(m_config.run.gamepath));
    if (!game.isEmpty() && QFileInfo(game).isDir())
        return game;
    return withTrailingSeparator(QDir::homePath());
}

QString DialogFolders::stored(const QString& section, const QString& key) const
{
    // Without an ini, nothing was ever noted. Every lookup comes back empty, and callers fall back
    // to the game folder.
    if (m_config.iniPath.isEmpty())
        return QString();
    return IniFile(m_config.iniPath).readString(section, key);
}

// A folder that cannot be noted only costs the user a click next time: logged, not shown.
void DialogFolders::store(const QString& section, const QString& key, const QString& value) const
{
    if (m_config.iniPath.isEmpty())
        return;
    QString reason;
    if (!IniFile::writeKey(m_config.iniPath, section, key, value, &reason))
        qCWarning(lcApp).noquote() << "noting" << key << "in" << m_config.iniPath << ":" << reason;
}

/*
 * Makes the output folder with any missing parents and keeps the outermost folder it had to
 * create, so removeMade() deletes only what this call added and never a folder that was already
 * there.
 */
#include "core/model/outputfolder.h"
#include "core/model/errorreason.h"

#include <QDir>
#include <QFileInfo>

bool OutputFolder::make(const QString& path, QString* error)
{
    m_topMade.clear();
    // The outermost missing folder on the way: removing it takes every part made.
    QString top;
    // Walks upward from the cleaned absolute path while each level is missing; a dangling link
    // counts as present. For /a existing and /a/b/c asked, `top` ends as /a/b.
    for (QFileInfo at(QDir::cleanPath(QFileInfo(path).absoluteFilePath())); !at.exists() && !at.isSymLink();
         at = QFileInfo(at.absolutePath())) {
        top = at.absoluteFilePath();
        if (at.isRoot())
            break;
    }
    // When mkpath fails partway, the levels it did create are removed again before reporting.
    if (!QDir().mkpath(path)) {
        m_topMade = top;
        removeMade();
        return failWith(error, QStringLiteral("cannot create the folder %1").arg(path));
    }
    m_topMade = top;
    return true;
}

void OutputFolder::removeMade()
{
    if (!m_topMade.isEmpty())
        QDir(m_topMade).removeRecursively();
    m_topMade.clear();
}

#pragma once
// The folder an output fills (an export, an unpacked pack): made when it is
// missing, and taken away again when the output fails, so that a failed
// export leaves nothing behind. A folder that was there before is never
// removed, whatever happens.

#include <QString>

class OutputFolder {
public:
    /// Makes `path` with any missing parents; true when it exists afterwards.
    bool make(const QString& path, QString* error = nullptr);
    /// True when make() created the folder (it was not there before).
    bool made() const { return !m_topMade.isEmpty(); }
    /// Removes what make() created, with everything written into it.
    void removeMade();

private:
    QString m_topMade;  // the outermost folder make() created
};

#pragma once
// The journal of a save of several files. It is written and pushed to the
// disk once every temporary file of the save is complete and before the
// first rename, and removed after the last rename: a journal whose writer is
// gone therefore names a save that may have stopped between two renames, and
// whose every temporary file is whole, so the save can be finished.
//
// It lives beside the first target as FIRST.vastor-journal-PID (PID = the
// writer's process). A save that has to undo its renames first renames its
// journal to FIRST.vastor-undo-PID, so that a save stopped half-way through
// its undoing is undone, not finished.

#include <QString>
#include <QStringList>
#include <vector>

struct JournalEntry {
    QString target;     // the file the save replaces
    QString temporary;  // its complete new bytes, until renamed over it
    bool hadOld = false;  // the target existed (its old bytes are kept as TARGET.vastor-old)
};

struct SaveJournalFile {
    QString path;
    qint64 pid = 0;
    bool undoing = false;  // a .vastor-undo- journal
};

/// This process's id, as it appears in journal and temporary file names.
qint64 currentProcessId();
/// True when a process of that id runs on this machine (or cannot be told).
bool processRunning(qint64 pid);

/// "TARGET.vastor-old": the second name of a target's old file during a save.
QString keptOldName(const QString& target);

/// Writes the journal of this process for `entries` beside the first target
/// and pushes it to the disk; false and an English reason when it cannot.
bool writeSaveJournal(const std::vector<JournalEntry>& entries, QString& journalPath, QString* error = nullptr);
/// Renames a journal to its undoing name; false when it could not be renamed.
bool markSaveJournalUndoing(QString& journalPath);

/// Recognises a journal by its name; false for any other file.
bool parseSaveJournalName(const QString& path, SaveJournalFile& journal);
/// Reads the entries of a journal; false and a reason when it is incomplete or unreadable.
bool readSaveJournal(const QString& path, std::vector<JournalEntry>& entries, QString* error = nullptr);

#pragma once
// A window whose long job writes files and can be cut short by closing the
// window or quitting the program. Cut short, the job stops after the item it
// is writing, its outputs are left consistent (an index lists exactly the
// files written) and the user is told what was left.

#include <QString>

class QWidget;

class StoppableJob {
public:
    virtual ~StoppableJob() = default;
    /// The window's job runs (also while the window is hidden).
    virtual bool jobRunning() const = 0;
    /// Stops the job, waits for its end and tells the user what it left.
    virtual void stopJobAndReport() = 0;
};

/// What an export stopped by a close or a quit left: `written` of `total` pictures or files.
QString stoppedExportMessage(int written, int total);

/// Stops every running job of `root` and of the windows inside it, each
/// reporting what it left; the program's quit does this before it ends.
void stopRunningJobs(QWidget* root);

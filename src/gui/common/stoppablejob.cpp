/*
 * Builds the stopped-export message and stops the running jobs of a window tree, the root first,
 * then each widget inside it.
 */
#include "gui/common/stoppablejob.h"

#include <QPointer>
#include <QWidget>

QString stoppedExportMessage(int written, int total)
{
    return QStringLiteral("已停止：导出了 %1/%2").arg(written).arg(total);
}

void stopRunningJobs(QWidget* root)
{
    if (!root)
        return;
    // A report's message box runs events: a window may go meanwhile.
    QList<QPointer<QWidget>> windows{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        windows << w;
    // A window deleted during an earlier report leaves a null QPointer, whose dynamic_cast yields
    // null, so it is skipped.
    for (const QPointer<QWidget>& w : windows)
        if (auto* job = dynamic_cast<StoppableJob*>(w.data()); job && job->jobRunning())
            job->stopJobAndReport();
}

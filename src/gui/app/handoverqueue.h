#pragma once
// Files handed to this copy (by another copy or a drop) wait here until the
// program is free for them: no modal dialog open and no nested event loop
// running. An editor showing a modal dialog may hold state the routed file
// would replace under it; a file that arrives then is routed after the
// dialog's loop has returned.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class HandOverQueue : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QString& path)>;

    explicit HandOverQueue(QObject* parent = nullptr);

    /// Where paths go; until one is set every path waits.
    void setReceiver(Receiver receiver);
    /// Routes the path now if the program is free, otherwise as soon as it is.
    void post(const QString& path);
    QStringList pending() const { return m_pending; }

    /// True while a modal dialog is open or a nested event loop runs.
    static bool modalLoopRunning();

private:
    void deliverPending();

    Receiver m_receiver;
    QStringList m_pending;
    QTimer m_watch;
    bool m_delivering = false;
};

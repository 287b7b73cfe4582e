#pragma once
// The link between running copies of Vastor: one local socket server per
// copy in a folder only this user can enter, a lock per program folder (one
// copy per folder unless the user wants more), the hand-over of a file path
// to a running copy and the picture sent to every other copy.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class FolderLock;

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    /// `directory` holds the sockets (see defaultDirectory); `programDir` is the
    /// folder whose copies count as the same program.
    InstanceChannel(const QString& directory, const QString& programDir, QObject* parent = nullptr);
    ~InstanceChannel() override;

    /// The user's private folder for the sockets; empty when none can be made safe.
    static QString defaultDirectory();
    /// "Vastor" + the program folder with '/' and '\' turned into '-' and ':' removed.
    static QString folderName(const QString& programDir);

    /// False when the socket folder is missing or open to other users.
    bool usable() const { return m_usable; }
    /// Takes this copy's share of the folder lock, held until the channel goes;
    /// false when another copy of this folder holds a share. A copy that is
    /// alone holds the lock exclusively until listen(), so a copy that starts
    /// at the same moment returns from here only once this one listens.
    bool claimFolder();
    enum class Claim { Alone, NotAlone, HandedOver };
    /// A starting copy's claim: `file` (when it names a file) goes to a running
    /// copy of this folder if there is one, also to one that is starting at
    /// this moment (HandedOver: this copy ends); otherwise the folder is
    /// claimed, and NotAlone tells that another copy runs.
    Claim claimOrHandOver(const QString& file);
    /// Starts receiving messages; a copy that found its folder free listens
    /// under the folder name, further copies under the folder name plus their
    /// process id. Lets waiting newcomers go on, also when it fails.
    bool listen();
    QString serverName() const;

    /// Sends a path to a running copy (this folder's first); true once one took it.
    bool handOverPath(const QString& path);
    /// Sends a picture to every other running copy; returns how many took it.
    int broadcastPicture(const QByteArray& picture);
    /// The socket paths of the other running copies, this folder's first.
    QStringList peers() const;

signals:
    void pathReceived(const QString& path);
    void pictureReceived(const QByteArray& picture);

private:
    bool startServer();
    void acceptConnection();
    void readFrom(QLocalSocket* socket);
    bool sendTo(const QString& peer, const QByteArray& payload, int timeoutMs);
    QString socketPath(const QString& name) const;

    QString m_dir;
    QString m_name;
    bool m_usable = false;
    std::unique_ptr<FolderLock> m_lock;
    bool m_ownsFolder = false;
    QLocalServer* m_server = nullptr;
};

/// True when the process at the other end of the socket runs as this user.
bool peerIsSameUser(qintptr socketDescriptor);

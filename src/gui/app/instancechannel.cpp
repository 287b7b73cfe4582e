/*
 * Links running copies of the program through Unix local sockets in a per-user folder and a lock
 * file per program folder. A starting copy calls claimOrHandOver, which offers its file to peers
 * and otherwise claims the lock. It then calls listen, which starts the server and turns an
 * exclusive lock into a share. Incoming data is buffered per socket until one framed message is
 * whole, acknowledged with one byte and emitted as a path or picture signal. Senders try the
 * peers() list and wait for that byte.
 */
#include "gui/app/instancechannel.h"
#include "gui/app/folderlock.h"
#include "gui/app/handovermessage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// sun_path holds 108 bytes; long program folders fall back to a digest.
constexpr int maxSocketPath = 100;
constexpr int peerTimeoutMs = 3000;
const char* const kBuffer = "vastorBuffer";

// lstat does not follow links, so a symlink never passes. The folder must belong to this user with
// no group or other permission bits.
bool isPrivateFolder(const QString& dir)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool isSocket(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode)
           && st.st_uid == ::getuid();
}

} // namespace

// SO_PEERCRED reports the credentials of the connecting process; a failed query counts as another
// user.
bool peerIsSameUser(qintptr socketDescriptor)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

InstanceChannel::InstanceChannel(const QString& directory, const QString& programDir, QObject* parent)
    : QObject(parent), m_dir(directory)
{
    // An unusable channel claims as if alone and never listens.
    m_usable = !m_dir.isEmpty() && isPrivateFolder(m_dir);
    m_name = folderName(programDir);
    // Leaves 12 bytes of room for the suffixes added later: ".lock", or "~" plus the process id.
    if (socketPath(m_name).toUtf8().size() + 12 > maxSocketPath) {
        const QByteArray digest = QCryptographicHash::hash(programDir.toUtf8(), QCryptographicHash::Md5);
        // The 16-byte MD5 gives 32 hex digits; 20 are kept, so the name is 27 characters long.
        m_name = QStringLiteral("Vastor-") + QString::fromLatin1(digest.toHex().left(20));
    }
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::defaultDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QString dir = runtime + QStringLiteral("/vastor");
    // Owner-only permissions; a folder that already exists is still checked below.
    QDir().mkdir(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return isPrivateFolder(dir) ? dir : QString();
}

QString InstanceChannel::folderName(const QString& programDir)
{
    QString name = QStringLiteral("Vastor") + programDir;
    // Example: "/opt/vastor" becomes "Vastor-opt-vastor".
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QLatin1Char(':'));
    return name;
}

QString InstanceChannel::socketPath(const QString& name) const
{
    return m_dir + QLatin1Char('/') + name;
}

bool InstanceChannel::claimFolder()
{
    if (!m_usable)
        return true;
    m_lock = std::make_unique<FolderLock>(socketPath(m_name + QStringLiteral(".lock")));
    bool alone = true;
    const bool held = m_lock->take(alone);
    // Only a lock held by a live copy means "already running"; other errors do not stop us.
    m_ownsFolder = held && alone;
    // Returns alone even when the lock file could not be used; only a lock actually taken while
    // alone makes this copy the folder's owner.
    return alone;
}

QString InstanceChannel::serverName() const
{
    if (!m_server)
        return QString();
    return m_server->fullServerName();
}

InstanceChannel::Claim InstanceChannel::claimOrHandOver(const QString& file)
{
    // A path is offered only when it names an existing file.
    const bool hasFile = !file.isEmpty() && QFileInfo(file).isFile();
    if (hasFile && handOverPath(file))
        return Claim::HandedOver;
    if (claimFolder())
        return Claim::Alone;
    // The copy that held the folder first may have started a moment ago and
    // not have listened when the first try ran; it listens now.
    if (hasFile && handOverPath(file))
        return Claim::HandedOver;
    return Claim::NotAlone;
}

bool InstanceChannel::listen()
{
    const bool heard = startServer();
    // Runs whether or not the server started, so waiting newcomers are released either way.
    if (m_lock)
        m_lock->share();
    return heard;
}

bool InstanceChannel::startServer()
{
    if (!m_usable || m_server)
        return false;
    // Example: a further copy with pid 4242 listens as the folder name plus "~4242".
    const QString name = m_ownsFolder ? m_name
                                      : m_name + QStringLiteral("~%1").arg(QCoreApplication::applicationPid());
    m_server = new QLocalServer(this);
    // UserAccessOption limits the socket file to this user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that crashed blocks the name; the lock proves it is stale.
    QLocalServer::removeServer(socketPath(name));
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnection);
    if (m_server->listen(socketPath(name)))
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
}

void InstanceChannel::acceptConnection()
{
    // Drains every pending connection, not just one per signal.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // Parented to the socket, this 12-second limit goes away with it and ends peers that never
        // finish sending.
        QTimer::singleShot(peerTimeoutMs * 4, socket, [socket] { socket->abort(); });
        // Data may already have arrived before readyRead was connected.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    // Partial messages wait in a dynamic property of the socket between reads.
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    QByteArray payload;
    bool bad = false;
    if (!takeFramedHandOver(buffer, payload, bad)) {
        if (bad)
            socket->abort();
        else
            socket->setProperty(kBuffer, buffer);
        return;
    }
    socket->setProperty(kBuffer, QByteArray());
    // The one-byte reply is sent before decoding, so the sender counts even a payload that decodes
    // to None as taken.
    socket->write("\1");
    socket->flush();
    socket->disconnectFromServer();
    const HandOver h = decodeHandOver(payload);
    if (h.kind == HandOver::Kind::Path)
        emit pathReceived(h.path);
    else if (h.kind == HandOver::Kind::Picture)
        emit pictureReceived(h.picture);
}

QStringList InstanceChannel::peers() const
{
    QStringList result;
    if (!m_usable)
        return result;
    const QString own = serverName();
    // QDir::System is needed for sockets to be listed; the lock file is dropped by isSocket.
    const QStringList names = QDir(m_dir).entryList({QStringLiteral("Vastor*")}, QDir::System | QDir::Files,
                                                    QDir::Name);
    for (const QString& n : names) {
        const QString path = socketPath(n);
        if (path == own || !isSocket(path))
            continue;
        // The folder owner's socket goes first, so paths reach it before any further copy.
        if (n == m_name)
            result.prepend(path);
        else
            result.append(path);
    }
    return result;
}

bool InstanceChannel::sendTo(const QString& peer, const QByteArray& payload, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(peer);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Each wait below has the full timeout, so a slow peer can take up to three times timeoutMs.
    socket.write(frameHandOver(payload));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    // Anything but the byte 1 counts as not taken.
    return socket.read(1) == "\1";
}

bool InstanceChannel::handOverPath(const QString& path)
{
    // Absolute, because the receiving copy may run in another working folder.
    const QByteArray payload = encodePathHandOver(QFileInfo(path).absoluteFilePath());
    // Stops at the first peer that replies.
    for (const QString& peer : peers())
        if (sendTo(peer, payload, peerTimeoutMs))
            return true;
    return false;
}

int InstanceChannel::broadcastPicture(const QByteArray& picture)
{
    const QByteArray payload = encodePictureHandOver(picture);
    int delivered = 0;
    for (const QString& peer : peers())
        delivered += sendTo(peer, payload, peerTimeoutMs / 3) ? 1 : 0;
    return delivered;
}

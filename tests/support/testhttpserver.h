#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: it answers GET
// requests from a table of paths, at once or slowly in chunks.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QThread;
class QTcpServer;
class QTcpSocket;

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    TestHttpServer();
    /// The base address ("http://127.0.0.1:PORT/"); empty when listening failed.
    QUrl base() const;
    /// Answers GET `path` (e.g. "/vastor/upversion.txt") with `body`.
    void serve(const QString& path, const QByteArray& body);
    /// As serve(), sending `chunk` bytes every `intervalMs` milliseconds.
    void serveSlowly(const QString& path, const QByteArray& body, int chunk, int intervalMs);
    /// Paths asked so far, oldest first.
    QStringList requests;

private:
    struct Resource {
        QByteArray body;
        int chunk = 0;
        int intervalMs = 0;
    };
    void answer(QTcpSocket* socket);
    void sendSlowly(QTcpSocket* socket, const Resource& resource);

    QTcpServer* m_server;
    QMap<QString, Resource> m_resources;
};

/// Runs a server on a thread of its own, for tests whose thread waits on
/// something else (a command-line run). Give the server its resources first.
class ServerThread {
public:
    explicit ServerThread(TestHttpServer& server);
    ~ServerThread();

private:
    QThread* m_thread;
};

/*
 * Serves a table of paths over HTTP on the loopback interface. Each accepted socket feeds
 * answer(), which gathers the request until its headers end, looks up the path, and sends the body
 * either whole or through sendSlowly's timer. ServerThread moves a server onto a thread of its own
 * for as long as it lives.
 */
#include "support/testhttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <memory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

TestHttpServer::TestHttpServer() : m_server(new QTcpServer(this))
{
    m_server->listen(QHostAddress::LocalHost);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl TestHttpServer::base() const
{
    if (!m_server->isListening())
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->serverPort()));
}

void TestHttpServer::serve(const QString& path, const QByteArray& body)
{
    m_resources[path] = {body, 0, 0};
}

void TestHttpServer::serveSlowly(const QString& path, const QByteArray& body, int chunk, int intervalMs)
{
    m_resources[path] = {body, chunk, intervalMs};
}

void TestHttpServer::answer(QTcpSocket* socket)
{
    // Bytes may arrive in pieces, so the request so far is kept on the socket as a property until
    // the blank line that ends the headers comes in.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // The path is the request line's second word, so "GET /a HTTP/1.1" gives "/a".
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromUtf8(words[1]) : QString();
    // Every complete request is logged, unknown paths included.
    requests << path;
    const auto found = m_resources.constFind(path);
    if (found == m_resources.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(found->body.size()) + "\r\n\r\n");
    if (found->chunk > 0)
        return sendSlowly(socket, *found);
    socket->write(found->body);
    socket->disconnectFromHost();
}

void TestHttpServer::sendSlowly(QTcpSocket* socket, const Resource& resource)
{
    auto* timer = new QTimer(socket);
    // The count is shared because the timer slot is a copy; the resource is copied into it too, so
    // later serve() calls leave a running send alone.
    auto sent = std::make_shared<qsizetype>(0);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [guard, timer, sent, resource] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return timer->stop();
        guard->write(resource.body.mid(*sent, resource.chunk));
        *sent += resource.chunk;
        // A 10-byte body in 4-byte chunks goes out as 4, 4 and 2 bytes, with mid() clamping the
        // last; then the connection closes.
        if (*sent >= resource.body.size()) {
            timer->stop();
            guard->disconnectFromHost();
        }
    });
    timer->start(resource.intervalMs);
}

ServerThread::ServerThread(TestHttpServer& server) : m_thread(new QThread)
{
    server.moveToThread(m_thread);
    m_thread->start();
}

ServerThread::~ServerThread()
{
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

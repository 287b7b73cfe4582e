#pragma once
// One GET from the update server, into memory or into a file. It never
// blocks: progress and the end arrive as signals on the caller's thread.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

class ResourceDownload : public QObject {
    Q_OBJECT
public:
    struct Options {
        int timeoutMs = 10000;      // no data for this long ends the transfer
        qint64 maxBytes = 0;        // larger bodies are refused
        QIODevice* sink = nullptr;  // when set, the body goes there instead of data()
    };

    ResourceDownload(QNetworkAccessManager& client, const QUrl& url, const Options& options, QObject* parent = nullptr);
    ~ResourceDownload() override;

    /// Ends the transfer; done(false) follows with the reason "stopped".
    void abort();
    const QByteArray& data() const { return m_data; }
    QString error() const { return m_error; }
    QUrl url() const { return m_url; }

signals:
    void progress(qint64 received, qint64 total);
    /// Once, at the end. `ok` is false on any failure, with error() telling why.
    void done(bool ok);

private:
    void takeBytes();
    void finish();
    void fail(const QString& reason);

    QUrl m_url;
    Options m_options;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
    qint64 m_received = 0;
    QString m_error;
    bool m_ended = false;
};

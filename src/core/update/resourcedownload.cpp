/*
 * Wraps one QNetworkReply. The constructor starts the GET and routes readyRead to takeBytes,
 * progress to a size check and finished to finish. Bytes are counted against maxBytes as they
 * arrive, then either appended to m_data or written to the sink. Every ending goes through finish
 * or fail; both set m_ended, so done is emitted once and later signals are ignored.
 */
#include "core/update/resourcedownload.h"
#include "core/model/errorreason.h"

#include <QFileDevice>
#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Qt's own texts for these are translated; the reasons stay English.
QString sinkErrorText(const QIODevice& sink)
{
    if (const auto* file = qobject_cast<const QFileDevice*>(&sink))
        return fileErrorText(*file);
    return fileErrorText(errno, QStringLiteral("the received bytes could not be stored"));
}

QString networkErrorText(QNetworkReply::NetworkError code)
{
    // The enumerator's name, such as "ContentNotFoundError", or the bare number when the code has
    // none.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return name ? QString::fromLatin1(name) : QStringLiteral("network error %1").arg(int(code));
}

} // namespace

ResourceDownload::ResourceDownload(QNetworkAccessManager& client, const QUrl& url, const Options& options,
                                   QObject* parent)
    : QObject(parent), m_url(url), m_options(options)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(options.timeoutMs);
    request.setRawHeader("Connection", "close");
    m_reply = client.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ResourceDownload::takeBytes);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Refuses early on the announced total. Qt reports -1 when the total is unknown, and that
        // never trips the limit.
        if (m_options.maxBytes > 0 && total > m_options.maxBytes)
            fail(QStringLiteral("%1 announces %2 bytes, more than the %3 allowed")
                     .arg(m_url.toDisplayString()).arg(total).arg(m_options.maxBytes));
        else if (!m_ended)
            emit progress(received, total);
    });
    connect(m_reply, &QNetworkReply::finished, this, &ResourceDownload::finish);
}

ResourceDownload::~ResourceDownload()
{
    if (m_reply) {
        // Disconnected first, so signals raised by the abort no longer reach this object.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void ResourceDownload::abort()
{
    fail(QStringLiteral("stopped"));
}

void ResourceDownload::takeBytes()
{
    // m_reply is a QPointer and reads null once the reply has been deleted.
    if (m_ended || !m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    if (m_options.maxBytes > 0 && m_received > m_options.maxBytes) {
        fail(QStringLiteral("%1 sends more than the %2 bytes allowed").arg(m_url.toDisplayString()).arg(m_options.maxBytes));
        return;
    }
    if (!m_options.sink) {
        m_data += chunk;
        return;
    }
    // Cleared so that a non-file sink's error text reflects this write's errno, not a stale one.
    errno = 0;
    if (m_options.sink->write(chunk) != chunk.size())
        fail(QStringLiteral("cannot write %1: %2").arg(m_url.fileName(), sinkErrorText(*m_options.sink)));
}

void ResourceDownload::finish()
{
    if (m_ended || !m_reply)
        return;
    // Drains the remaining bytes before the status check, so an oversized or unwritable last chunk
    // still fails.
    takeBytes();
    if (m_ended)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() != QNetworkReply::NoError)
        return fail(QStringLiteral("%1: %2").arg(m_url.toDisplayString(), networkErrorText(m_reply->error())));
    // Status 0 means no HTTP status was set and passes; any status outside 2xx, such as 304,
    // fails.
    if (status != 0 && (status < 200 || status > 299))
        return fail(QStringLiteral("%1: HTTP status %2").arg(m_url.toDisplayString()).arg(status));
    m_ended = true;
    m_reply->deleteLater();
    emit done(true);
}

void ResourceDownload::fail(const QString& reason)
{
    if (m_ended)
        return;
    m_ended = true;
    m_error = reason;
    // Partial bytes are dropped, so data() is empty after any failure.
    m_data.clear();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    emit done(false);
}

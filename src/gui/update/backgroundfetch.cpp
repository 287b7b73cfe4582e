/*
 * Runs the main window's start-up network work as a chain of asynchronous downloads from the
 * update server named in the ini file. Each download's completion lambda starts the next step.
 * start fetches the bulletin, then loads the side page and runs the update check; refresh repeats
 * only the bulletin and side page. finished is emitted when the start-up chain ends: when no
 * server is set, when the check is turned off, when it fails, or after the update prompt.
 */
#include "gui/update/backgroundfetch.h"
#include "core/model/logging.h"
#include "core/model/sharedhelpers.h"
#include "core/update/resourcedownload.h"
#include "core/update/updateserver.h"
#include "core/update/versiontext.h"
#include "gui/update/sidepagebrowser.h"

#include <QLabel>

namespace {

// Per-download limits: a ten-second timeout, and size caps of 1 MiB for the bulletin, 4 MiB for
// the side page and 64 KiB for the version text.
constexpr int kTimeoutMs = 10000;
constexpr qint64 kMaxBulletin = 1 << 20;
constexpr qint64 kMaxPage = 4 << 20;
constexpr qint64 kMaxVersionText = 64 << 10;

} // namespace

BackgroundFetch::BackgroundFetch(AppServices& services, Targets targets, QObject* parent)
    : QObject(parent), m_services(services), m_targets(std::move(targets)),
      m_server(readUpdateServer(services.ctx.config.iniPath))
{
}

void BackgroundFetch::fetch(const QString& resource, qint64 maxBytes, std::function<void(bool, const QByteArray&)> then)
{
    ResourceDownload::Options options{kTimeoutMs, maxBytes, nullptr};
    // Each download is parented to this object and only deleted later from its done handler, so it
    // still exists while the handler reads its data. A failure is logged, and the callback still
    // runs with ok false.
    auto* transfer = new ResourceDownload(m_client, updateResourceUrl(m_server, resource), options, this);
    connect(transfer, &ResourceDownload::done, this, [transfer, then](bool ok) {
        transfer->deleteLater();
        if (!ok)
            qCInfo(lcUpdate).noquote() << transfer->error();
        then(ok, transfer->data());
    });
}

void BackgroundFetch::start()
{
    if (m_server.isEmpty()) {
        emit finished();
        return;
    }
    fetchBulletin([this] {
        fetchSidePage();
        checkForUpdate();
    });
}

void BackgroundFetch::refresh()
{
    if (m_server.isEmpty())
        return;
    fetchBulletin([this] { fetchSidePage(); });
}

void BackgroundFetch::fetchBulletin(std::function<void()> then)
{
    fetch(updateres::news(), kMaxBulletin, [this, then](bool ok, const QByteArray& bytes) {
        // A failed download leaves the bulletin empty.
        if (m_targets.bulletin)
            m_targets.bulletin->setText(ok ? decodeBulletin(bytes) : QString());
        then();
    });
}

void BackgroundFetch::fetchSidePage()
{
    const QUrl address = updateResourceUrl(m_server, updateres::sidePage());
    fetch(updateres::sidePage(), kMaxPage, [this, address](bool ok, const QByteArray& html) {
        // After a failed download with no local-page callback nothing changes. After a successful
        // one with no side-page browser, the page is dropped.
        if (ok && m_targets.sidePage)
            m_targets.sidePage->showPage(html, address);
        else if (!ok && m_targets.showLocalPage)
            m_targets.showLocalPage();
    });
}

void BackgroundFetch::checkForUpdate()
{
    if (m_services.ctx.config.run.checkupdate == 0) {
        emit finished();
        return;
    }
    fetch(updateres::version(), kMaxVersionText, [this](bool ok, const QByteArray& text) {
        QString md5, reason = QStringLiteral("cannot download the version text");
        // The preset reason covers a failed download. When the download succeeds but parsing
        // fails, reason is handed to readVersionText.
        if (!ok || !readVersionText(text, md5, &reason))
            return reportCheckFailure(reason);
        // The prompt appears only when the version text's MD5 differs from the running program's.
        // The update dialog opens only if the user confirms and a callback is set; finished
        // follows in every outcome.
        if (md5 != exeMd5Hex()
            && m_services.prompts.askOkCancel(QStringLiteral("主程序有新版本！现在要更新吗？"), QStringLiteral("检测到更新"))
            && m_targets.showUpdateDialog)
            m_targets.showUpdateDialog();
        emit finished();
    });
}

void BackgroundFetch::reportCheckFailure(const QString& reason)
{
    qCInfo(lcUpdate).noquote() << "start-up update check:" << reason;
    // A checkupdate value of 1 also shows a message box; any other non-zero value only logs the
    // failure.
    if (m_services.ctx.config.run.checkupdate == 1)
        m_services.prompts.message(
            QStringLiteral("自动检测更新失败！如不需自动检测，请在“设置编辑器配置”处取消。"));
    emit finished();
}

#pragma once
// The online update as the dialog and the command line run it: the version
// check, the program update, the all-files update and the full zip package.
// Downloads never block the caller's thread; the package is unpacked on a
// worker thread. Questions and messages go through Prompts; one request runs
// at a time: another one asked for meanwhile is refused with a message and
// leaves the running one alone.

#include "core/model/jobcontrol.h"
#include "core/model/prompts.h"
#include "core/update/packageinstall.h"
#include "core/update/updatescript.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;
class JobThread;
class ResourceDownload;

/// What the update replaces and where it talks to.
struct UpdateSetup {
    QUrl server;            // base address; empty disables every network action
    QString programPath;    // the program file that is checked and replaced
    QStringList restartArgs;  // given to the program when the script starts it again
    QString iniPath;        // [run] updatapath is written here
    QString updatapath;     // folder of the full zip package, ends in '/'
    qint64 pid = 0;         // the process the replacement script waits for
    // Installed by the system's package manager: the check still runs, the
    // program and its files are never replaced.
    bool installedProgram = false;
    qint64 maxDownload = qint64(512) << 20;
    qint64 maxInflated = qint64(512) << 20;

    /// The running program with the ini it was started with.
    static UpdateSetup runningProgram(const QUrl& server, const QString& iniPath, const QString& updatapath);
};

/// The answer to a program or all-files update of an installed program.
QString packagedUpdateText();

class UpdateSession : public QObject {
    Q_OBJECT
public:
    UpdateSession(const UpdateSetup& setup, Prompts& prompts, QObject* parent = nullptr);
    ~UpdateSession() override;

    bool enabled() const { return !m_setup.server.isEmpty(); }
    bool downloading() const { return m_downloading; }
    /// A check or a download is running.
    bool busy() const { return m_downloading || m_checking; }
    /// Why the last request failed, in English; empty after a success.
    QString failureReason() const { return m_failure; }
    const UpdateSetup& setup() const { return m_setup; }
    QString scriptPath() const;
    void setUpdatapath(const QString& folder) { m_setup.updatapath = folder; }

    /// "检查更新": compares the server's version text with the program.
    void checkForUpdate();
    /// "更新主程序". An installed program is refused with packagedUpdateText(),
    /// as a request refused while another runs: no finished().
    void updateProgram();
    /// "更新全部文件" (asks first); refused as updateProgram() is.
    void updateAllFiles();
    /// "下载完整压缩包".
    void downloadZip();
    /// Closing the dialog: the running job ends without further messages.
    void stop();

signals:
    /// Bytes of the running transfer; `total` is -1 while unknown.
    void transferProgress(qint64 received, qint64 total);
    /// The transfer has all its bytes.
    void transferEnded();
    /// A line for the progress label ("正在解压已下载文件").
    void statusText(const QString& text);
    /// The script is written and the user chose to restart: end the program and run it.
    void restartRequested(const QString& scriptPath);
    /// The user asked to see the downloaded zip package.
    void revealRequested(const QString& path);
    /// The request has ended, once per request that started; `ok` is false
    /// after a failure. A request refused because another runs emits nothing.
    void finished(bool ok);

private:
    using BytesHandler = std::function<void(const QByteArray&)>;
    bool refuseWhileBusy();
    bool refuseInstalledProgram();
    bool startJob();
    void endJob(bool ok);
    void failJob(const QString& message, const QString& reason);
    ResourceDownload* request(const QString& resource, int timeoutMs, QIODevice* sink);
    /// A download of the running job: failures end the job with the download message.
    void fetch(const QString& resource, BytesHandler onBytes, QIODevice* sink = nullptr);
    /// Makes the expected MD5 known (fetched once), then calls `then` with whether it is.
    void fetchExpectedMd5(int timeoutMs, std::function<void(bool ok)> then);
    QString programMd5() const;
    PackagePlace place() const;

    void verifyProgram(const QByteArray& program);
    void installProgram(const QByteArray& program);
    void unpackAllFiles(const QByteArray& compressed);
    void offerAllFiles(const UpdatePackage& package);
    bool writeScript(const std::vector<ScriptFile>& files);
    void saveZip();
    void dropZip();

    UpdateSetup m_setup;
    Prompts& m_prompts;
    QNetworkAccessManager m_client;
    QPointer<ResourceDownload> m_transfer;
    JobThread* m_worker = nullptr;  // unpacks the all-files package
    bool m_downloading = false;
    bool m_checking = false;
    JobControl m_job;  // the running request, downloads and unpacking alike
    QString m_expectedMd5;
    QString m_failure;
    // The zip package being written; it belongs to the download job and ends with it.
    QSaveFile* m_zip = nullptr;
};

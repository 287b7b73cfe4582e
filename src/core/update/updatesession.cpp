/*
 * Runs each update request as a chain of asynchronous callbacks: startJob marks the session busy,
 * fetch and fetchExpectedMd5 start ResourceDownload requests whose done handlers call the next
 * step, and each started job ends in endJob, directly or through failJob, which emits finished
 * once. The program update downloads the program, compares its MD5 with the version text, writes a
 * ".tmp" copy and a replacement script. The all-files update unpacks on m_worker and asks about
 * each existing file; the zip download streams into a QSaveFile. m_job's stop flag is shared by
 * downloads, the worker and the callbacks, so stop() ends any stage without messages.
 */
#include "core/update/updatesession.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/gameconfig.h"
#include "core/model/inifile.h"
#include "core/model/jobthread.h"
#include "core/model/logging.h"
#include "core/model/sharedhelpers.h"
#include "core/update/resourcedownload.h"
#include "core/update/updateserver.h"
#include "core/update/versiontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The check only fetches the short version text, so it gives up sooner than the downloads; both
// are milliseconds passed to ResourceDownload.
constexpr int kCheckTimeoutMs = 5000;
constexpr int kDownloadTimeoutMs = 10000;

QString msg(const char* text) { return QString::fromUtf8(text); }

} // namespace

QString packagedUpdateText()
{
    return msg("本程序由系统的软件包管理器安装，请用软件包管理器更新。");
}

// The restart arguments repeat "--ini" with the same path so the restarted program reads the same
// settings; the pid is what the script waits on.
UpdateSetup UpdateSetup::runningProgram(const QUrl& server, const QString& iniPath, const QString& updatapath)
{
    UpdateSetup s;
    s.server = server;
    s.programPath = QCoreApplication::applicationFilePath();
    s.restartArgs = {QStringLiteral("--ini"), iniPath};
    s.iniPath = iniPath;
    s.updatapath = updatapath;
    s.pid = QCoreApplication::applicationPid();
    return s;
}

UpdateSession::UpdateSession(const UpdateSetup& setup, Prompts& prompts, QObject* parent)
    : QObject(parent), m_setup(setup), m_prompts(prompts), m_worker(new JobThread(this))
{
}

UpdateSession::~UpdateSession()
{
    // The unpacking is given m_job, so the stop request set here is visible to it before
    // waitForEnd below.
    m_job.requestStop();
    // The transfer goes before the zip file it writes into.
    delete m_transfer.data();
    m_worker->waitForEnd();  // the unpacking reads this session's control
}

QString UpdateSession::scriptPath() const
{
    // The script lives beside the program file; place() keeps only its file name.
    return QFileInfo(m_setup.programPath).absolutePath() + QStringLiteral("/UpdateVastor.sh");
}

PackagePlace UpdateSession::place() const
{
    const QFileInfo program(m_setup.programPath);
    // programDir ends in '/', so offerAllFiles joins it with an entry name by plain concatenation.
    return {program.absolutePath() + QLatin1Char('/'), program.fileName(), QFileInfo(scriptPath()).fileName()};
}

QString UpdateSession::programMd5() const
{
    return fileMd5Hex(m_setup.programPath);
}

bool UpdateSession::refuseWhileBusy()
{
    // The running request keeps its transfer, its files and its one finished().
    if (!busy())
        return false;
    m_prompts.message(msg("程序正在下载中！请耐心等待，稍后再进行操作！"));
    return true;
}

bool UpdateSession::refuseInstalledProgram()
{
    // The package manager owns the installed files; a replacement would be
    // undone, or would break, at its next upgrade.
    if (!m_setup.installedProgram)
        return false;
    // No job has started, so no finished() follows; only failureReason() and the message report
    // the refusal.
    m_failure = QStringLiteral("the program was installed by the system's package manager; update it there");
    m_prompts.message(packagedUpdateText());
    return true;
}

bool UpdateSession::startJob()
{
    // A disabled session returns false with no message and no finished(); clearStop keeps a stop
    // from the previous job from ending this one.
    if (!enabled() || refuseWhileBusy())
        return false;
    m_downloading = true;
    m_job.clearStop();
    m_failure.clear();
    return true;
}

void UpdateSession::endJob(bool ok)
{
    dropZip();
    m_downloading = false;
    // A job that was stopped reports false even when its last step succeeded.
    emit finished(ok && !m_job.stopRequested());
}

void UpdateSession::failJob(const QString& message, const QString& reason)
{
    m_failure = reason;
    qCWarning(lcUpdate).noquote() << "update:" << reason;
    // Stops pass an empty message, and a stopped job shows nothing even when a message is given;
    // the reason is still logged.
    if (!m_job.stopRequested() && !message.isEmpty())
        m_prompts.message(message);
    endJob(false);
}

ResourceDownload* UpdateSession::request(const QString& resource, int timeoutMs, QIODevice* sink)
{
    // maxDownload bounds every download; downloadZip passes m_zip as the sink, the other requests
    // read the bytes from data().
    ResourceDownload::Options options{timeoutMs, m_setup.maxDownload, sink};
    return new ResourceDownload(m_client, updateResourceUrl(m_setup.server, resource), options, this);
}

void UpdateSession::fetch(const QString& resource, BytesHandler onBytes, QIODevice* sink)
{
    ResourceDownload* transfer = request(resource, kDownloadTimeoutMs, sink);
    // m_transfer is a QPointer, so it becomes null once deleteLater runs and stop() then skips the
    // abort; version-text requests are not stored here and see only the stop flag.
    m_transfer = transfer;
    connect(transfer, &ResourceDownload::progress, this, &UpdateSession::transferProgress);
    connect(transfer, &ResourceDownload::done, this, [this, transfer, onBytes](bool ok) {
        // deleteLater rather than delete because this runs inside the transfer's own signal and
        // data() and error() are still read below.
        transfer->deleteLater();
        if (ok)
            emit transferEnded();
        // The stop check comes before the failure check, so an aborted transfer ends as "stopped"
        // without the download message.
        if (m_job.stopRequested())
            return failJob(QString(), QStringLiteral("stopped"));
        if (!ok)
            return failJob(msg("下载地址暂时失效，请手动到网站下载。"), transfer->error());
        onBytes(transfer->data());
    });
}

void UpdateSession::fetchExpectedMd5(int timeoutMs, std::function<void(bool ok)> then)
{
    // The MD5 is cached: after a check the user accepted, updateProgram does not fetch the version
    // text again.
    if (!m_expectedMd5.isEmpty())
        return then(true);
    ResourceDownload* transfer = request(updateres::version(), timeoutMs, nullptr);
    connect(transfer, &ResourceDownload::done, this, [this, transfer, then](bool ok) {
        transfer->deleteLater();
        QString md5, reason = transfer->error();
        // reason starts as the transfer error and is replaced by the parsing reason when the text
        // is unusable.
        if (ok && readVersionText(transfer->data(), md5, &reason)) {
            m_expectedMd5 = md5;
        } else {
            m_failure = reason;
            qCWarning(lcUpdate).noquote() << m_failure;
        }
        // The callers ignore this flag; verifyProgram tests m_expectedMd5 itself.
        then(!m_expectedMd5.isEmpty());
    });
}

void UpdateSession::stop()
{
    m_job.requestStop();
    if (m_transfer)
        m_transfer->abort();
}

void UpdateSession::checkForUpdate()
{
    if (!enabled() || refuseWhileBusy())
        return;
    // Cleared at the top of the callback so that updateProgram's startJob, called from it, is not
    // refused as busy.
    m_checking = true;
    m_failure.clear();
    // The check always asks the server again.
    m_expectedMd5.clear();
    fetchExpectedMd5(kCheckTimeoutMs, [this](bool ok) {
        m_checking = false;
        if (!ok) {
            m_prompts.message(msg("检测更新失败！"));
            emit finished(false);
        } else if (m_expectedMd5 != programMd5() && m_setup.installedProgram) {
            m_prompts.message(msg("主程序有新版本！") + packagedUpdateText());
            emit finished(true);
        } else if (m_expectedMd5 != programMd5()) {
            const QString question = msg("主程序有新版本！现在要更新主程序吗？如果选择\"取消\"请自行选择更新方式！");
            // Accepting hands the request to updateProgram, whose job emits the one finished().
            if (m_prompts.askOkCancel(question, msg("检测到更新")))
                updateProgram();
            else
                emit finished(true);
        } else {
            m_prompts.message(msg("已经是最新版本，不需要更新！"));
            emit finished(true);
        }
    });
}

void UpdateSession::updateProgram()
{
    if (refuseInstalledProgram() || !startJob())
        return;
    fetch(updateres::program(), [this](const QByteArray& program) {
        // The program bytes are copied into the second callback because the first one's argument
        // ends with it.
        fetchExpectedMd5(kDownloadTimeoutMs, [this, program](bool) { verifyProgram(program); });
    });
}

void UpdateSession::verifyProgram(const QByteArray& program)
{
    if (m_job.stopRequested())
        return failJob(QString(), QStringLiteral("stopped"));
    // bytesMd5Hex and readVersionText both use 32 upper-case digits, so a plain string comparison
    // decides.
    const QString md5 = bytesMd5Hex(program);
    // A program that does not match the version text is never written.
    if (m_expectedMd5.isEmpty())
        return failJob(msg("下载校验失败。"), QStringLiteral("the downloaded program cannot be checked: %1").arg(m_failure));
    if (md5 != m_expectedMd5)
        return failJob(msg("下载校验失败。"),
                       QStringLiteral("downloaded program has MD5 %1, the version text names %2").arg(md5, m_expectedMd5));
    installProgram(program);
}

void UpdateSession::installProgram(const QByteArray& program)
{
    QString reason;
    // The script below expects the copy at temporaryFileOf(programPath).
    if (!writeTemporaryFile(m_setup.programPath, program, &reason))
        return failJob(msg("保存失败！"), reason);
    const QString question = msg("文件下载完成！现在程序需要自动重启才能完成更新！是否马上重启？");
    if (!m_prompts.askOkCancel(question, msg("下载完成"))) {
        const QString name = QFileInfo(m_setup.programPath).fileName();
        // Declining keeps the ".tmp" copy and still ends the job as a success.
        m_prompts.message(msg("未完成更新！请手动复制%1到%2！").arg(temporaryFileOf(name), name));
        return endJob(true);
    }
    // On failure writeScript has already called failJob, so endJob here would emit finished a
    // second time.
    if (writeScript({{temporaryFileOf(m_setup.programPath), m_setup.programPath, true}}))
        endJob(true);
}

bool UpdateSession::writeScript(const std::vector<ScriptFile>& files)
{
    const PackagePlace where = place();
    ReplacementScript script;
    script.pid = m_setup.pid;
    script.programDir = where.programDir;
    script.program = m_setup.programPath;
    script.programArgs = m_setup.restartArgs;
    script.scriptPath = scriptPath();
    script.files = files;
    QString reason;
    // restartRequested is emitted before the caller's endJob, so listeners get the script path
    // before finished(true).
    if (!writeWholeFile(script.scriptPath, replacementScriptText(script).toUtf8(), &reason)) {
        failJob(msg("保存失败！"), reason);
        return false;
    }
    emit restartRequested(script.scriptPath);
    return true;
}

void UpdateSession::updateAllFiles()
{
    // Checked before asking, so a disabled or busy session never shows the question; cancelling it
    // emits finished(true) though no job started.
    if (refuseInstalledProgram() || !enabled() || refuseWhileBusy())
        return;
    const QString question = msg("更新全部文件会用某一个复刻版的配置文件替换Vastor.ini，除非稍后询问是否覆盖时选择不替换。"
                                 "建议只更新主程序。是否继续更新全部文件？");
    if (!m_prompts.askOkCancel(question, msg("Vastor提示"))) {
        emit finished(true);
        return;
    }
    if (!startJob())
        return;
    // The program inside the package is checked against the version text.
    fetchExpectedMd5(kDownloadTimeoutMs, [this](bool) {
        // Nested so the MD5 is known before unpacking; packageProgramMatches gets whatever
        // m_expectedMd5 holds, even when the fetch failed.
        fetch(updateres::allFiles(), [this](const QByteArray& compressed) { unpackAllFiles(compressed); });
    });
}

void UpdateSession::unpackAllFiles(const QByteArray& compressed)
{
    emit statusText(msg("正在解压已下载文件"));
    enum class Stage { Refused, Corrupt, WriteFailed, Written };
    struct Unpacked {
        UpdatePackage package;
        QString reason;
        Stage stage = Stage::Refused;
    };
    // Shared so the worker writes the result and the finished handler on the session's thread
    // reads it after the worker ends.
    auto result = std::make_shared<Unpacked>();
    const PackagePlace where = place();
    // The worker reads these copies instead of the session's members.
    const QString expected = m_expectedMd5;
    const qint64 bound = m_setup.maxInflated;
    // The session's own control stops the unpacking too: a stop during the download carries over.
    connect(m_worker, &JobThread::finished, this, [this, result] {
        if (m_job.stopRequested())
            return failJob(QString(), QStringLiteral("stopped"));
        switch (result->stage) {
        case Stage::Refused:
            return failJob(msg("更新包内容有误，已拒绝更新，没有写入任何文件！"), result->reason);
        case Stage::Corrupt:
            return failJob(msg("下载校验失败。"), result->reason);
        case Stage::WriteFailed:
            return failJob(msg("保存失败！"), result->reason);
        case Stage::Written:
            return offerAllFiles(result->package);
        }
    }, Qt::SingleShotConnection);
    m_worker->start([=, this](JobControl&) {
        Unpacked& r = *result;
        // Stages in order: Refused when the package cannot be read or its targets fail the check,
        // before anything is written; Corrupt when its program does not match the MD5; then the
        // ".tmp" files are written, given m_job as their stop control.
        if (!readAllFilesPackage(compressed, bound, r.package, &r.reason) || !checkPackageTargets(r.package, where, &r.reason))
            r.stage = Stage::Refused;
        else if (!packageProgramMatches(r.package, where, expected, &r.reason))
            r.stage = Stage::Corrupt;
        else
            r.stage = writePackageTemporaries(r.package, where, m_job, &r.reason) ? Stage::Written : Stage::WriteFailed;
    });
}

void UpdateSession::offerAllFiles(const UpdatePackage& package)
{
    const QString question = msg("文件下载完成！是否马上完成更新(程序会在选择要替换的文件之后自动重启)？");
    // Declining leaves the ".tmp" files written by the worker in place.
    if (!m_prompts.askOkCancel(question, msg("下载完成"))) {
        m_prompts.message(msg("未完成更新！请手动去掉所有文件的.tmp扩展名！"));
        return endJob(true);
    }
    const PackagePlace where = place();
    std::vector<ScriptFile> files;
    for (const UpdatePackageEntry& e : package.files) {
        const QString target = where.programDir + e.name;
        // A file the program folder does not have yet is simply added.
        const bool replace = !QFileInfo::exists(target)
                             || m_prompts.askOkCancel(msg("文件\"%1\"已经存在是否覆盖？").arg(e.name), msg("文件已存在"));
        // Declined files stay in the list with replace false, so the script removes their copies
        // and keeps the existing file.
        files.push_back({temporaryFileOf(target), target, replace});
    }
    if (writeScript(files))
        endJob(true);
}

void UpdateSession::downloadZip()
{
    if (!startJob())
        return;
    // The normalized folder is stored in the setup and in the ini so the next download starts
    // there; a failed ini write is only logged.
    const QString folder = withTrailingSeparator(m_setup.updatapath);
    m_setup.updatapath = folder;
    if (!m_setup.iniPath.isEmpty() && !IniFile::writeKey(m_setup.iniPath, QStringLiteral("run"), QStringLiteral("updatapath"), folder))
        qCWarning(lcUpdate).noquote() << "cannot write [run] updatapath to" << m_setup.iniPath;
    m_zip = new QSaveFile(localPath(folder) + QStringLiteral("vastor.zip"), this);
    errno = 0;
    // The folder is created first because the save file cannot open in a missing one; m_zip is
    // already set, so failJob's dropZip deletes it.
    if (!QDir().mkpath(localPath(folder)) || !m_zip->open(QIODevice::WriteOnly))
        return failJob(msg("保存失败！"), QStringLiteral("cannot write %1: %2").arg(m_zip->fileName(), fileErrorText(*m_zip)));
    // The bytes went into m_zip, so the handler only commits.
    fetch(updateres::zip(), [this](const QByteArray&) { saveZip(); }, m_zip);
}

void UpdateSession::saveZip()
{
    const QString path = m_zip->fileName();
    errno = 0;
    if (!m_zip->commit())
        return failJob(msg("保存失败！"), QStringLiteral("cannot write %1: %2").arg(path, fileErrorText(*m_zip)));
    // Asked before endJob, which deletes m_zip; path was copied at the top.
    if (m_prompts.askOkCancel(msg("压缩包下载完成！是否打开文件存储的目录？"), msg("完成")))
        emit revealRequested(path);
    endJob(true);
}

void UpdateSession::dropZip()
{
    if (!m_zip)
        return;
    // Called once the transfer has ended: a failed or stopped one leaves no
    // half-written package behind, a committed one is kept.
    m_zip->cancelWriting();
    delete m_zip;
    m_zip = nullptr;
}

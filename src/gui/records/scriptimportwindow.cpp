/*
 * Builds the import window: a path row, an import button, an explanation, a forum link and the
 * help text. Pressing the import button runs the converter script through a job dialog. A chosen
 * or routed path goes both into the edit field and into m_dialogFile, so the next file dialog
 * starts from it. Before a run, the event and dialogue files are checked, and the user must agree
 * to save over any problem found. While the script waits, its messages reach the user on the
 * window thread.
 */
#include "gui/records/scriptimportwindow.h"
#include "gui/common/dialogfolders.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"
#include "core/events/eventfilescheck.h"
#include "core/script/scriptrun.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/jobdialog.h"
#include "gui/records/scriptimporthelp.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Runs on the converter's thread: each message waits until the window thread
// has shown it, as the script expects its message box to have been seen.
class WindowThreadHost : public ScriptHost {
public:
    // The host holds only references. In importScript it lives on the stack for exactly as long as
    // dialog.run does.
    WindowThreadHost(QObject& window, Prompts& prompts) : m_window(window), m_prompts(prompts) {}
    void show(const QString& text) override
    {
        // BlockingQueuedConnection makes the calling thread wait until the lambda has run on the
        // thread that owns m_window. Qt deadlocks if the caller is that same thread, so show() may
        // only be called from the converter's thread.
        QMetaObject::invokeMethod(&m_window, [this, text] { m_prompts.message(text); }, Qt::BlockingQueuedConnection);
    }

private:
    QObject& m_window;
    Prompts& m_prompts;
};

} // namespace

ScriptImportWindow::ScriptImportWindow(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("ScriptImportWindow"));
    setWindowTitle(QStringLiteral("剧本导入"));
    m_importButton = new QPushButton(QStringLiteral("导入"), this);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_explanation = new QLabel(QStringLiteral(
        "选择Unicode编码的剧本文件，自动导入到事件文件kdef.idx和kdef.grp文件里面，使用lua脚本。"
        "脚本名字为Vastor根目录下的lua.txt文件。可自行修改。"), this);
    m_explanation->setObjectName(QStringLiteral("explanationLabel"));
    m_explanation->setWordWrap(true);
    m_help = new QPlainTextEdit(scriptImportHelpText(), this);
    m_help->setObjectName(QStringLiteral("helpText"));
    m_help->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    // buildPathRow must run before the connect calls below, because it is what creates
    // m_chooseButton.
    layout->addLayout(buildPathRow());
    layout->addWidget(m_importButton, 0, Qt::AlignLeft);
    layout->addWidget(m_explanation);
    layout->addWidget(buildForumLink(), 0, Qt::AlignLeft);
    layout->addWidget(m_help, 1);
    connect(m_chooseButton, &QPushButton::clicked, this, &ScriptImportWindow::chooseScript);
    connect(m_importButton, &QPushButton::clicked, this, &ScriptImportWindow::importScript);
    setMinimumSize(480, 400);
}

QLayout* ScriptImportWindow::buildPathRow()
{
    auto* caption = new QLabel(QStringLiteral("剧本文件名称"), this);
    caption->setObjectName(QStringLiteral("scriptPathLabel"));  // Label1
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("scriptPathEdit"));
    m_chooseButton = new QPushButton(QStringLiteral("选择剧本文件"), this);
    m_chooseButton->setObjectName(QStringLiteral("chooseScriptButton"));
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_path, 1);
    row->addWidget(m_chooseButton);
    return row;
}

QLabel* ScriptImportWindow::buildForumLink()
{
    // The href is only a marker: openForum ignores it and reads the real address from the ini.
    m_forumLink = new QLabel(QStringLiteral("<a href=\"forum\">剧本格式说明以及lua脚本的修改</a>"), this);
    m_forumLink->setObjectName(QStringLiteral("forumLink"));
    // The label emits linkActivated on a click only when it accepts mouse interaction with links.
    m_forumLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_forumLink->setCursor(Qt::PointingHandCursor);
    connect(m_forumLink, &QLabel::linkActivated, this, &ScriptImportWindow::openForum);
    return m_forumLink;
}

void ScriptImportWindow::openRoutedFile(const QString& path)
{
    m_path->setText(path);
    m_dialogFile = path;
}

void ScriptImportWindow::chooseScript()
{
    const QString path = DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("script"), QStringLiteral("选择剧本文件"), QStringLiteral("TXT File|*.txt|Any File|*.*"), m_dialogFile);
    // An empty path means the dialog was cancelled, so the field and the start file stay as they
    // were.
    if (path.isEmpty())
        return;
    m_path->setText(path);
    m_dialogFile = path;
}

void ScriptImportWindow::importScript()
{
    // The path is taken from the field as it stands, so a path typed by hand is imported too.
    // scriptPath() reports this path even when the run fails.
    m_scriptPath = m_path->text();
    // The import appends to the event and dialogue files as their readers take them.
    LoadCheck check(m_services.ctx.config.run.gamepath);
    // If the check reports something and the user declines to save over it, nothing is run and
    // nothing is written.
    if (checkEventAndTalkFiles(m_services.ctx.config, check) && !EditorLoadState::confirmSaveOver(check, m_services.prompts))
        return;
    const QString lua = findLuaScript(m_services.ctx.config);
    const ScriptEnvironment env = scriptEnvironmentFrom(m_services.ctx.config, m_services.ctx.records, m_services.ctx.events, m_scriptPath);
    ScriptRunOutcome outcome;
    QString reason;
    // A converter reports no progress: the dialog shows a busy bar.
    JobDialog dialog(QStringLiteral("剧本导入"), QStringLiteral("正在运行lua.txt，导入剧本……"), this);
    dialog.setObjectName(QStringLiteral("scriptRunDialog"));
    WindowThreadHost host(dialog, m_services.prompts);
    // The job runs on the dialog's worker thread. outcome and reason are filled through the
    // references the lambda captures, and they are read only after run() has returned.
    const bool finished = dialog.run([&](JobControl& control) { return runScriptImport(lua, env, host, control, outcome, &reason); });
    // A run that ended any other way logs the script, the converter and the reason, then shows a
    // message built from outcome.
    if (finished)
        return;  // the converter told the user what it did
    qCWarning(lcRecords).noquote() << QStringLiteral("importing \"%1\" with \"%2\": %3").arg(m_scriptPath, lua, reason);
    m_services.prompts.message(scriptOutcomeMessage(outcome));
}

// The maker's forum, as configured in [update] forumurl (a web address only).
void ScriptImportWindow::openForum()
{
    // The address is trimmed, so stray spaces in the ini do not make it invalid. A missing key
    // gives an invalid URL, and nothing is opened.
    const QUrl url(IniFile(m_services.ctx.config.iniPath).readString(QStringLiteral("update"), QStringLiteral("forumurl")).trimmed());
    // Only web schemes are opened; a file or other scheme in the ini is ignored.
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

/*
 * Runs either the whole-game reference check or a usage search as a JobThread job. The results are
 * gathered into a shared Outcome that only the job writes, then listed in a two-column tree
 * grouped by place. Every run begins with prepareRun, which stops an earlier job, clears the list
 * and makes a fresh Outcome current. showOutcome, called on the job's finished signal or queued by
 * showFoundUsages, fills the tree from the current Outcome and emits searchFinished. Each
 * reference row stores its index into m_refs, so activating it opens the editor at that place.
 */
#include "gui/refs/gamecheckwindow.h"

#include "core/model/jobthread.h"
#include "core/refs/referencecheck.h"
#include "gui/refs/referenceplaces.h"
#include "gui/refs/referencetexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

// What a run hands back to the window thread; written only by the job.
struct GameCheckWindow::Outcome {
    // This is set for usage runs; the list then shows plain targets instead of the "does not
    // exist" text with a count.
    bool usages = false;
    bool passed = false;  // the references came with the request; no job ran
    bool shown = false;   // listed already (a run cut short may still report its end)
    QString what;
    QStringList unreadable;  // files that could not be read
    std::vector<Reference> refs;
    // counts is filled only by the check job, at the same index as the matching entry in refs.
    std::vector<int> counts;  // check: how many of the target's kind exist, per reference
};

namespace {

constexpr int kRefRole = Qt::UserRole + 1;  // index into the listed references; absent on group rows

} // namespace

GameCheckWindow::GameCheckWindow(AppServices& services, QWidget* parent, Mode mode)
    : QWidget(parent), m_services(services), m_mode(mode), m_job(new JobThread(this))
{
    setObjectName(mode == Mode::Check ? QStringLiteral("GameCheckWindow") : QStringLiteral("ReferenceUsagesWindow"));
    setWindowTitle(mode == Mode::Check ? QStringLiteral("检查游戏数据") : QStringLiteral("查找引用"));
    buildWindow();
    // The range follows each report, and a total of 0 gives a busy bar. For example, startCheck
    // reports (0, 2) and then (1, 2), so the bar shows half full; the usage search reports (0, 0),
    // so it stays busy.
    connect(m_job, &JobThread::progressed, this, [this](qint64 done, qint64 total, const QString& text) {
        m_progress->setRange(0, int(total));
        m_progress->setValue(int(done));
        if (!text.isEmpty())
            m_status->setText(text);
    });
    // finished also comes at the end of a stopped run, so the list shows whatever was gathered up
    // to that point.
    connect(m_job, &JobThread::finished, this, &GameCheckWindow::showOutcome);
}

GameCheckWindow::~GameCheckWindow() = default;

void GameCheckWindow::buildWindow()
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("checkProgress"));
    m_checkButton = new QPushButton(m_mode == Mode::Check ? QStringLiteral("检查游戏数据") : QStringLiteral("重新查找"), this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    connect(m_checkButton, &QPushButton::clicked, this, &GameCheckWindow::repeat);
    m_stopButton = new QPushButton(QStringLiteral("停止"), this);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_stopButton->setEnabled(false);
    connect(m_stopButton, &QPushButton::clicked, this, &GameCheckWindow::stop);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("referenceList"));
    m_list->setHeaderLabels({QStringLiteral("位置"), QStringLiteral("引用")});
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A double click and keyboard activation both lead to the same handler.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { itemActivated(item); });
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { itemActivated(item); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_progress, 1);
    controls->addWidget(m_checkButton);
    controls->addWidget(m_stopButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addLayout(controls);
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QStringLiteral("双击一行，打开相应的编辑器并定位到该处。"), this));
}

// The check window checks once when it first opens from the menu.
void GameCheckWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_checked becomes true in prepareRun, so hiding and showing the window again does not start
    // a new check. !running() keeps a show from restarting a check that is already running.
    if (m_mode == Mode::Check && !m_checked && !running())
        startCheck();
}

void GameCheckWindow::repeat()
{
    if (m_mode == Mode::Check)
        startCheck();
    else if (m_lastQuery)
        showUsages(*m_lastQuery);
}

bool GameCheckWindow::running() const
{
    return m_job->isRunning();
}

void GameCheckWindow::stop()
{
    m_job->requestStop();
}

// A new run replaces the list; a run still going is cut short first.
std::shared_ptr<GameCheckWindow::Outcome> GameCheckWindow::prepareRun(const QString& title, const QString& status)
{
    m_checked = true;
    // The old job is waited for, so it has ended before a new Outcome becomes current.
    if (m_job->isRunning()) {
        m_job->requestStop();
        m_job->waitForEnd();
    }
    // A fresh Outcome is made for each run. The job keeps its own shared_ptr, so the Outcome
    // outlives a later run that replaces m_outcome.
    auto outcome = std::make_shared<Outcome>();
    m_outcome = outcome;
    setWindowTitle(title);
    m_status->setText(status);
    m_list->clear();
    m_refs.clear();
    m_checkButton->setEnabled(false);
    m_stopButton->setEnabled(true);
    // The bar stays busy until the job's first progress report.
    m_progress->setRange(0, 0);
    return outcome;
}

void GameCheckWindow::startCheck()
{
    const std::shared_ptr<Outcome> outcome =
        prepareRun(QStringLiteral("检查游戏数据"), QStringLiteral("正在读取游戏文件…"));
    // A pointer to the context is captured, not a copy, and the job reads through it on the worker
    // thread.
    const GameContext* ctx = &m_services.ctx;
    m_job->start([ctx, outcome](JobControl& control) {
        control.progress(0, 2, QStringLiteral("正在读取游戏文件…"));
        RefGame game;
        loadRefGame(*ctx, game);
        outcome->unreadable = game.problems;
        // Stopping right after the read leaves refs empty, but the unreadable files are still
        // listed.
        if (control.stopRequested())
            return;
        control.progress(1, 2, QStringLiteral("正在检查引用…"));
        // Each dangling reference is split into refs and counts at the same index, and showOutcome
        // relies on that pairing.
        for (DanglingReference& d : findDanglingReferences(game)) {
            outcome->refs.push_back(std::move(d.ref));
            outcome->counts.push_back(d.count);
        }
    }, QStringLiteral("game check"));
}

std::shared_ptr<GameCheckWindow::Outcome> GameCheckWindow::prepareUsages(const UsageQuery& query)
{
    const std::shared_ptr<Outcome> outcome = prepareRun(QStringLiteral("查找引用：%1").arg(query.what),
                                                        QStringLiteral("正在查找%1的引用…").arg(query.what));
    outcome->usages = true;
    outcome->what = query.what;
    // The query is kept so that "重新查找" can run the search again.
    m_lastQuery = query;
    return outcome;
}

void GameCheckWindow::showUsages(const UsageQuery& query)
{
    const std::shared_ptr<Outcome> outcome = prepareUsages(query);
    const GameContext* ctx = &m_services.ctx;
    m_job->start([ctx, query, outcome](JobControl& control) {
        control.progress(0, 0, QStringLiteral("正在查找%1的引用…").arg(query.what));
        outcome->refs = findQueryUsages(*ctx, query, &control);
    }, QStringLiteral("usages"));
}

// The list fills from the event loop, as after a search, so whoever asked
// sees searchFinished() alike.
void GameCheckWindow::showFoundUsages(const UsageQuery& query, std::vector<Reference> found)
{
    const std::shared_ptr<Outcome> outcome = prepareUsages(query);
    // passed makes showOutcome ignore the job's stop flag, which may still be left over from an
    // earlier run.
    outcome->passed = true;
    outcome->refs = std::move(found);
    // The call is queued, so the list fills after the caller has returned. The m_outcome test
    // drops it if another run began in between.
    QMetaObject::invokeMethod(this, [this, outcome] {
        if (m_outcome == outcome)
            showOutcome();
    }, Qt::QueuedConnection);
}

QTreeWidgetItem* GameCheckWindow::groupItem(const QString& group)
{
    // Groups are found by their text and added in the order they first appear.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(0) == group)
            return m_list->topLevelItem(i);
    auto* item = new QTreeWidgetItem(m_list, {group});
    item->setExpanded(true);
    return item;
}

void GameCheckWindow::showOutcome()
{
    // The Outcome is copied, so it stays alive while it is being listed.
    const std::shared_ptr<Outcome> out = m_outcome;
    m_checkButton->setEnabled(true);
    m_stopButton->setEnabled(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(1);
    // The buttons and the bar are reset even when there is nothing new to list, including before
    // any run, when out is null.
    if (!out || out->shown)
        return;
    out->shown = true;
    // A stop request on the job matters only for runs that actually had a job.
    const bool stopped = !out->passed && m_job->stopRequested();
    const GameContext& ctx = m_services.ctx;
    for (const QString& line : out->unreadable)
        new QTreeWidgetItem(groupItem(QStringLiteral("无法读取的文件")), {line});
    // Rows keep an index into m_refs, not into the Outcome, so openReference still works after a
    // later run replaces m_outcome.
    m_refs = out->refs;
    for (size_t i = 0; i < m_refs.size(); ++i) {
        const Reference& r = m_refs[i];
        QString target = targetLineText(ctx, r.target, r.value);
        if (!out->usages)
            target = QStringLiteral("%1 不存在（共 %2 个）").arg(target).arg(out->counts[i]);
        auto* item = new QTreeWidgetItem(groupItem(placeGroupText(ctx, r.place)),
                                         {placeLineText(ctx, r.place), target});
        item->setData(0, kRefRole, int(i));
    }
    m_list->expandAll();
    // For example, 3 missing targets plus 1 unreadable file give 4 problems.
    const int problems = int(m_refs.size() + out->unreadable.size());
    // A stopped run says only that it stopped, because its counts are incomplete.
    if (stopped)
        m_status->setText(QStringLiteral("已停止。"));
    else if (out->usages)
        m_status->setText(m_refs.empty() ? QStringLiteral("没有找到%1的引用。").arg(out->what)
                                         : QStringLiteral("%1 共有 %2 处引用。").arg(out->what).arg(m_refs.size()));
    else
        m_status->setText(problems == 0 ? QStringLiteral("没有发现问题。")
                                        : QStringLiteral("发现 %1 个问题。").arg(problems));
    emit searchFinished();
}

void GameCheckWindow::itemActivated(QTreeWidgetItem* item)
{
    // Group rows and unreadable-file rows carry no index, so activating them opens nothing.
    const QVariant index = item ? item->data(0, kRefRole) : QVariant();
    if (index.isValid())
        openReference(index.toInt());
}

void GameCheckWindow::openReference(int index)
{
    // openReference is public, so an index from outside the list is checked and ignored.
    if (index < 0 || index >= int(m_refs.size()))
        return;
    openReferencePlace(m_services, m_refs[size_t(index)].place);
}

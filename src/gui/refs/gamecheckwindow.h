#pragma once
// GameCheckWindow "检查游戏数据": runs the reference check of the whole game
// off the window thread ("停止" cuts it short), lists the references whose
// target does not exist grouped by the file that holds them, and opens the
// right editor at a reference on a double click. A second window of the same
// class lists the usages of one thing for the "查找引用" commands of the editors.

#include "core/refs/referencetypes.h"
#include "gui/common/appservices.h"
#include "gui/common/usagequery.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class JobThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class GameCheckWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        Check,   // checks the whole game when first shown and on "检查游戏数据"
        Usages,  // lists what showUsages() asks for; "重新查找" asks again
    };
    explicit GameCheckWindow(AppServices& services, QWidget* parent = nullptr, Mode mode = Mode::Check);
    ~GameCheckWindow() override;
    QSize sizeHint() const override { return QSize(760, 520); }

    /// Checks every reference of the game as it is on disk.
    void startCheck();
    /// Lists every place that names what `query` asks for.
    void showUsages(const UsageQuery& query);
    /// Lists `found`, the places a search for `query` found just now, without
    /// reading the game again; "重新查找" searches anew.
    void showFoundUsages(const UsageQuery& query, std::vector<Reference> found);
    void stop();
    bool running() const;
    /// Opens the editor that holds the reference at `index` of the list, at its place.
    void openReference(int index);
    /// The references listed, in list order.
    const std::vector<Reference>& references() const { return m_refs; }

signals:
    /// The check or the usage search has ended (stopped or not) and its list is shown.
    void searchFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Outcome;
    void buildWindow();
    std::shared_ptr<Outcome> prepareRun(const QString& title, const QString& status);
    std::shared_ptr<Outcome> prepareUsages(const UsageQuery& query);
    void showOutcome();
    void itemActivated(QTreeWidgetItem* item);
    void repeat();
    QTreeWidgetItem* groupItem(const QString& group);

    AppServices& m_services;
    const Mode m_mode;
    std::optional<UsageQuery> m_lastQuery;  // Usages: what was asked for last
    JobThread* m_job;
    std::shared_ptr<Outcome> m_outcome;  // filled by the running job
    std::vector<Reference> m_refs;
    bool m_checked = false;  // the window checked once since it opened

    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QTreeWidget* m_list = nullptr;
};

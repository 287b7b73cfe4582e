// The quick-function bar, the bulletin panel and the side panel of the main window.
#include "gui/app/quicklabel.h"
#include "gui/app/shellconstants.h"
#include "gui/app/mainwindow.h"
#include "gui/update/backgroundfetch.h"
#include "gui/update/sidepagebrowser.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Builds the gradient bar with its caption and four clickable labels. Each label is stored by its
// text, so updateEntryStates must use the very same texts to find and grey them.
QWidget* MainWindow::buildQuickBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("quickBar"));
    bar->setFrameShape(QFrame::NoFrame);
    bar->setStyleSheet(QStringLiteral("#quickBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #fbf8f2, stop:1 #e9e2d4); border-bottom: 1px solid #b9ae98; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(28);
    auto* caption = new QLabel(QStringLiteral("快捷功能："), bar);
    QFont f = caption->font();
    f.setPixelSize(16);
    caption->setFont(f);
    row->addWidget(caption);

    // The picture label calls openPictureEditor, which picks the editor from the game version at
    // click time rather than when the bar is built.
    struct Quick { const char* text; std::function<void()> action; };
    const Quick quick[] = {
        {"我要改存档", [this] { openEditor(QStringLiteral("RecordEditor")); }},
        {"我要改图片", [this] { openPictureEditor(); }},
        {"我要改场景", [this] { openEditor(QStringLiteral("SceneMapEditor")); }},
        {"我要改事件", [this] { openEditor(QStringLiteral("EventEditor")); }},
    };
    for (const Quick& q : quick) {
        auto* label = new QuickLabel(QString::fromUtf8(q.text), bar);
        connect(label, &QuickLabel::clicked, this, q.action);
        m_quickLabels[label->text()] = label;
        row->addWidget(label);
    }
    row->addStretch(1);
    return bar;
}

// The frame and the text label are kept in members: setBulletinVisible shows or hides the frame,
// applyResizeRule fixes the text width, and newThread hands the label to BackgroundFetch as its
// bulletin target.
QWidget* MainWindow::buildBulletinPanel()
{
    m_bulletinPanel = new QFrame(this);
    m_bulletinPanel->setObjectName(QStringLiteral("bulletinPanel"));
    m_bulletinPanel->setStyleSheet(QStringLiteral("#bulletinPanel { background: #fffbe6; "
                                                  "border-bottom: 1px solid #d8cfa8; }"));
    auto* row = new QHBoxLayout(m_bulletinPanel);
    row->setContentsMargins(12, 3, 12, 3);
    row->addWidget(new QLabel(QStringLiteral("消息:"), m_bulletinPanel));
    m_bulletinText = new QLabel(m_bulletinPanel);
    m_bulletinText->setObjectName(QStringLiteral("bulletinText"));
    // Plain text, so whatever is set on the label is shown literally rather than read as HTML.
    m_bulletinText->setTextFormat(Qt::PlainText);
    row->addWidget(m_bulletinText);
    row->addStretch(1);
    return m_bulletinPanel;
}

QWidget* MainWindow::buildSidePanel()
{
    m_sidePanel = new QFrame(this);
    m_sidePanel->setObjectName(QStringLiteral("sidePanel"));
    m_sidePanel->setFixedWidth(shell::sidePanelWidth);
    auto* column = new QVBoxLayout(m_sidePanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* refresh = new QPushButton(QStringLiteral("刷新"), m_sidePanel);
    // Once newThread has started the background fetch, refresh asks it to reload; before that,
    // only the local page is redrawn. refreshRequested is emitted in both cases.
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (m_background)
            m_background->refresh();
        else
            showLocalSidePage();
        emit refreshRequested();
    });
    column->addWidget(refresh);
    m_sidePage = new SidePageBrowser(m_sidePanel);
    m_sidePage->setObjectName(QStringLiteral("sidePage"));
    // The side page offers no context menu of its own.
    m_sidePage->setContextMenuPolicy(Qt::NoContextMenu);
    column->addWidget(m_sidePage, 1);
    // The local page is shown at once, so the panel is not blank before any fetch.
    showLocalSidePage();
    return m_sidePanel;
}

// The caption and the game path are both HTML-escaped, so a folder name containing < or & shows as
// text. setPath calls this again after the path changes.
void MainWindow::showLocalSidePage()
{
    // What the side page shows while the maker's page is not loaded.
    const QString html =
        QStringLiteral("<table><tr><td><img src=':/vastor/icon-48.png' width='48' height='48'></td>"
                       "<td style='padding-left:8px'><h2 style='color:#701060; margin:0'>Vastor</h2>%1</td></tr></table>"
                       "<hr><p style='color:#555'>%2</p>")
            .arg(shell::captionBase().toHtmlEscaped(), m_services.ctx.config.run.gamepath.toHtmlEscaped());
    m_sidePage->setHtml(html);
}

// EventEditor: building the window and opening the files.

#include "gui/events/eventeditor.h"
#include "gui/common/saveshortcut.h"

#include "core/events/attribtext.h"
#include "core/events/battledata.h"
#include "core/events/instructiontable.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

EventEditor::EventEditor(AppServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_ctx(services.ctx)
    , m_prompts(services.prompts)
{
    setObjectName(QStringLiteral("EventEditor"));
    setWindowTitle(QStringLiteral("对话事件编辑"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_undo = new EditorUndo(this, m_prompts, [this] { return writeEventFiles(false); });
    m_env = std::make_unique<InstructionEnvironment>(
        InstructionEnvironment{m_ctx, m_prompts, m_table, m_names50, m_talk, m_names});
    m_dialogs = std::make_unique<InstructionDialogs>(m_services.keptForm, this);

    // Long dialogue texts get the whole width below the listing.
    auto* top = new QHBoxLayout;
    top->addWidget(buildListingGroup(), 1);
    top->addWidget(buildInstructionGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buildDialogueGroup());
    buildPopupMenu();
    resize(1100, 720);
    open();
}

EventEditor::~EventEditor() = default;

// The editor opens maximised inside the main window.
void EventEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
}

QPushButton* EventEditor::button(const QString& text, const QString& name, void (EventEditor::*slot)())
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QWidget* EventEditor::buildListingGroup()
{
    auto* group = new QGroupBox(QStringLiteral("正在编辑事件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_listing = new QListWidget(group);
    m_listing->setObjectName(QStringLiteral("ListBox1"));
    m_listing->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listing->setUniformItemSizes(true);
    m_listing->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_listing);
    connect(m_listing, &QListWidget::itemSelectionChanged, this, &EventEditor::listingClicked);
    connect(m_listing, &QListWidget::itemDoubleClicked, this, &EventEditor::editCurrentInstruction);
    connect(m_listing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(m_listing->viewport()->mapToGlobal(pos)); });
    return group;
}

QWidget* EventEditor::buildInstructionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("指令编辑"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    m_eventChoice = new QComboBox(group);
    m_eventChoice->setObjectName(QStringLiteral("ComboBox2"));
    m_eventChoice->setMinimumContentsLength(8);
    m_words = new QListWidget(group);
    m_words->setObjectName(QStringLiteral("ListBox2"));
    m_words->setMinimumWidth(120);
    connect(m_eventChoice, &QComboBox::activated, this, &EventEditor::selectEvent);
    connect(m_words, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editWord(m_words->row(item)); });

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("事件编号："), group));
    choice->addWidget(m_eventChoice, 1);
    auto* buttons = new QGridLayout;
    const std::pair<const char*, std::pair<const char*, void (EventEditor::*)()>> list[] = {
        {"插入指令", {"Button10", &EventEditor::insertInstruction}},
        {"删除指令", {"Button11", &EventEditor::deleteInstruction}},
        {"上移", {"Button15", &EventEditor::moveUp}},
        {"下移", {"Button16", &EventEditor::moveDown}},
        {"应用参数修改", {"Button14", &EventEditor::applyWords}},
        {"添加事件", {"Button12", &EventEditor::addEvent}},
        {"删除最后事件", {"Button13", &EventEditor::deleteLastEvent}},
        {"复制到剪切板", {"Button17", &EventEditor::copyToClipboard}},
        {"从剪切板复制", {"Button18", &EventEditor::pasteFromClipboard}},
        {"导出事件", {"Button7", &EventEditor::exportEvents}},
        {"保存文件", {"Button5", &EventEditor::saveFiles}},
    };
    int i = 0;
    for (const auto& [text, named] : list) {
        QPushButton* b = button(QString::fromUtf8(text), QLatin1String(named.first), named.second);
        buttons->addWidget(b, i / 2, i % 2);
        if (named.second == &EventEditor::saveFiles)
            addSaveShortcut(this, b);
        ++i;
    }
    auto* close = new QPushButton(QStringLiteral("关闭"), group);
    close->setObjectName(QStringLiteral("Button9"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            this->close();
    });
    buttons->addWidget(close, i / 2, i % 2);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(choice);
    layout->addWidget(new QLabel(QStringLiteral("指令参数，双击可编辑"), group));
    layout->addWidget(m_words, 1);
    layout->addLayout(buttons);
    return group;
}

QWidget* EventEditor::buildDialogueGroup()
{
    auto* group = new QGroupBox(QStringLiteral("对话编辑"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    m_talkChoice = new QComboBox(group);
    m_talkChoice->setObjectName(QStringLiteral("ComboBox1"));
    m_talkChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_talkChoice->setMinimumContentsLength(24);
    m_talkChoice->setMaxVisibleItems(24);
    m_talkText = new QLineEdit(group);
    m_talkText->setObjectName(QStringLiteral("Edit1"));
    m_starInterval = new QLineEdit(group);
    m_starInterval->setObjectName(QStringLiteral("Edit2"));
    m_starInterval->setMaximumWidth(50);
    connect(m_talkChoice, &QComboBox::activated, this, &EventEditor::dialogueChosen);

    auto* controls = new QHBoxLayout;
    controls->addWidget(button(QStringLiteral("增加对话"), QStringLiteral("Button1"), &EventEditor::addDialogue));
    controls->addWidget(button(QStringLiteral("修改对话"), QStringLiteral("Button2"), &EventEditor::changeDialogue));
    controls->addWidget(button(QStringLiteral("删除对话"), QStringLiteral("Button3"), &EventEditor::deleteDialogue));
    controls->addWidget(button(QStringLiteral("保存对话文件"), QStringLiteral("Button8"), &EventEditor::saveDialogueFile));
    controls->addWidget(button(QStringLiteral("导出对话"), QStringLiteral("Button6"), &EventEditor::exportDialogues));
    controls->addStretch();
    controls->addWidget(new QLabel(QStringLiteral("星号间隔字数"), group));
    controls->addWidget(m_starInterval);
    controls->addWidget(button(QStringLiteral("重排星号"), QStringLiteral("Button4"), &EventEditor::rearrangeStars));

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_talkChoice);
    layout->addWidget(m_talkText);
    layout->addLayout(controls);
    return group;
}

void EventEditor::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<const char*, std::pair<const char*, void (EventEditor::*)()>> items[] = {
        {"N1", {"复制指令", &EventEditor::copyInstructions}}, {"N2", {"复制整个事件", &EventEditor::copyWholeEvent}},
        {"N3", {"粘贴指令", &EventEditor::pasteInstructions}}, {"N4", {"粘贴事件", &EventEditor::pasteEvent}},
        {"N6", {"删除指令", &EventEditor::deleteInstruction}}, {"N7", {"插入指令", &EventEditor::insertInstruction}},
    };
    for (const auto& [name, entry] : items) {
        QAction* action = m_popup->addAction(QString::fromUtf8(entry.first));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, entry.second);
        if (QLatin1String(name) == QLatin1String("N4"))
            m_popup->addSeparator();
    }
    m_undo->addActionsTo(m_popup);
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        findChild<QAction*>(QStringLiteral("N3"))->setEnabled(m_instructionsCopied > 0);
        findChild<QAction*>(QStringLiteral("N4"))->setEnabled(m_eventCopied > 0);
    });
}

// ---- Opening ------------------------------------------------------------------

void EventEditor::open()
{
    m_starInterval->setText(QString::number(readTalkArrange(m_ctx.config.iniPath)));
    QString error;
    if (!loadBaseWarFile(m_ctx.config, m_ctx.events, &error))
        qCWarning(lcEvents).noquote() << "battle names:" << error;  // the listing shows bare numbers
    readNames();
    m_loadState.setLoaded(readFiles());
    if (m_loadState.loaded())
        checkDamage();
    m_listingNames = ListingNames(m_ctx.config, m_ctx.records, m_ctx.events, m_table, m_names50, m_talk, m_names);
    if (!m_loadState.loaded())
        return;
    arrangeKdef();
    if (m_events.empty())
        return;
    m_eventChoice->setCurrentIndex(0);
    ::showEvent(m_events, 0, m_table, m_shown);
    displayEvent();
}

// The instruction table, the events and the dialogues, in this order; the
// first that fails ends the opening with an empty listing.
bool EventEditor::readFiles()
{
    QString error;
    if (!readKdefIni(m_ctx.config.iniPath, m_table, m_names50, &error))
        return reportReadFailure(QStringLiteral("读取指令配置文件失败！"), m_ctx.config.iniPath, error);
    const QString idx = m_ctx.config.gameFile(m_ctx.config.files.kdefidx), grp = m_ctx.config.gameFile(m_ctx.config.files.kdefgrp);
    EventList events;
    if (!filePairExists(idx, grp))
        return reportReadFailure(QStringLiteral("事件文件不存在！"), grp, QStringLiteral("the pair does not exist"));
    if (!readKdef(idx, grp, events, &error))
        return reportReadFailure(QStringLiteral("读取事件文件失败！"), grp, error);
    if (!readTalk())
        return false;
    m_events = std::move(events);
    return true;
}

// What saving the events and the dialogue unchanged would write.
void EventEditor::checkDamage()
{
    const GameFiles& files = m_ctx.config.files;
    FileBatch save;
    addEventFiles(save, m_ctx.config.gameFile(files.kdefidx), m_ctx.config.gameFile(files.kdefgrp), m_events);
    addTalkFiles(save, m_ctx.config.gameFile(files.talkidx), m_ctx.config.gameFile(files.talkgrp), m_talk,
                 m_ctx.config.run.talkinvert);
    m_loadState.checkDamage(save, m_ctx.config.run.gamepath, m_prompts);
}

bool EventEditor::readTalk()
{
    const QString idx = m_ctx.config.gameFile(m_ctx.config.files.talkidx), grp = m_ctx.config.gameFile(m_ctx.config.files.talkgrp);
    QString error;
    if (!filePairExists(idx, grp))
        return reportReadFailure(QStringLiteral("对话文件不存在！"), grp, QStringLiteral("the pair does not exist"));
    if (!readTalkFile(idx, grp, m_ctx.config.run.talkinvert, m_talk, &error))
        return reportReadFailure(QStringLiteral("对话读取出错！"), grp, error);
    // An empty dialogue list fails too: the window shows dialogue 0 at once.
    if (m_talk.empty())
        return reportReadFailure(QStringLiteral("对话读取出错！"), grp, QStringLiteral("it holds no dialogue"));
    arrangeTalkToComboBox(0);
    return true;
}

bool EventEditor::reportReadFailure(const QString& message, const QString& path, const QString& reason)
{
    qCWarning(lcEvents).noquote() << "reading" << path << ":" << reason;
    m_prompts.message(message);
    return false;
}

// A missing name pair is no failure: there are no names to show, and saving
// creates the pair. Half a pair is not read either, but then saving would
// replace the half that exists, so it is refused.
void EventEditor::readNames()
{
    const QString idx = m_ctx.config.gameFile(m_ctx.config.files.nameidx), grp = m_ctx.config.gameFile(m_ctx.config.files.namegrp);
    const bool configured = !m_ctx.config.files.nameidx.isEmpty() && !m_ctx.config.files.namegrp.isEmpty();
    if (!configured || !filePairExists(idx, grp)) {
        m_env->namesLoad.setLoaded(!configured || (!QFile::exists(idx) && !QFile::exists(grp)));
        return;
    }
    QString error;
    m_env->namesLoad.setLoaded(readTalkFile(idx, grp, m_ctx.config.run.talkinvert, m_names, &error));
    if (!m_env->namesLoad.loaded()) {
        reportReadFailure(QStringLiteral("读取名字出错！"), grp, error);
        return;
    }
    FileBatch save;
    addTalkFiles(save, idx, grp, m_names, m_ctx.config.run.talkinvert);
    m_env->namesLoad.checkDamage(save, m_ctx.config.run.gamepath, m_prompts);
}

void EventEditor::arrangeKdef()
{
    m_eventChoice->clear();
    for (int i = 0; i < int(m_events.size()); ++i)
        m_eventChoice->addItem(QString::number(i));
}

void EventEditor::arrangeTalkToComboBox(int select)
{
    m_talkChoice->clear();
    m_talkChoice->addItems(talkListLines(m_talk, m_ctx.config.run.talkcode));
    if (select >= 0 && select < m_talkChoice->count()) {
        m_talkChoice->setCurrentIndex(select);
        dialogueChosen(select);
    }
}

QString EventEditor::listingLine(const Tattrib& entry) const
{
    return attribText(entry, m_listingNames);
}

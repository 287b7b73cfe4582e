// EventEditor: building the window and opening the files.

#include "gui/events/eventeditor.h"
#include "gui/common/saveshortcut.h"
#include "gui/events/dialoguelistmodel.h"
#include "gui/events/eventnumberchoice.h"

#include "core/events/attribtext.h"
#include "core/events/battledata.h"
#include "core/events/instructiontable.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/model/loadcheck.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"

#include <QAction>
#include <QComboBox>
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
    , m_doc(services.ctx.config)
{
    setObjectName(QStringLiteral("EventEditor"));
    setWindowTitle(QStringLiteral("对话事件编辑"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The undo helper works on the document's stack and saves through writeEventFiles(false).
    m_undo = new EditorUndo(this, m_prompts, m_doc.undoStack(), [this] { return writeEventFiles(false); });
    // After an undo or redo the document reports the row to select and whether the dialogues
    // changed, and showView restores the view from them.
    m_doc.setViewRestored([this](int row, bool talkChanged) { showView(row, talkChanged); });
    // The environment refers to the document's table, names and dialogues, which the instruction
    // dialogs then edit in place.
    m_env = std::make_unique<InstructionEnvironment>(InstructionEnvironment{
        m_ctx, m_prompts, m_doc.table(), m_doc.names50(), m_doc.talkForDialogs(), m_doc.namesForDialogs(), {}});
    m_dialogs = std::make_unique<InstructionDialogs>(m_services.keptFormNamed, this);

    // Long dialogue texts get the whole width below the listing.
    auto* top = new QHBoxLayout;
    // Stretch 1 gives the listing any spare width; the instruction group keeps its size hint.
    top->addWidget(buildListingGroup(), 1);
    top->addWidget(buildInstructionGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buildDialogueGroup());
    buildPopupMenu();
    resize(1100, 720);
    // The files are read during construction, so the window appears already filled, or with an
    // empty listing after a failed read.
    open();
}

// The document's stack goes before the window's children: its last signals
// must not reach the undo actions and the caption. The dialogue list goes
// after the document it shows, so its drop-down no longer reports here.
EventEditor::~EventEditor()
{
    // Cuts every connection from the stack's signals before the children they reach are destroyed.
    m_doc.undoStack()->disconnect();
    // Only connections into this editor are cut; the model itself is a child of the combo box and
    // goes with it.
    m_talkChoice->disconnect(this);
}

// The editor opens maximised inside the main window.
void EventEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs only on the first show; a later show, such as after minimising, does not maximise
    // again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The zero-length timer lets the sub-window finish its own show before it is maximised.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
}

QPushButton* EventEditor::button(const QString& text, const QString& name, void (EventEditor::*slot)())
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // `slot` takes no arguments, so the clicked signal's checked flag is dropped.
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QWidget* EventEditor::buildListingGroup()
{
    auto* group = new QGroupBox(QStringLiteral("正在编辑事件"), this);
    group->setObjectName(QStringLiteral("listingGroup"));
    m_listing = new QListWidget(group);
    m_listing->setObjectName(QStringLiteral("instructionListing"));
    // Extended selection lets several lines be selected at once for the copy commands.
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
    group->setObjectName(QStringLiteral("instructionGroup"));
    m_eventChoice = new EventNumberChoice(group);
    m_eventChoice->setObjectName(QStringLiteral("eventChoice"));
    m_eventChoice->setMinimumContentsLength(8);
    m_words = new QListWidget(group);
    m_words->setObjectName(QStringLiteral("wordList"));
    m_words->setMinimumWidth(120);
    // activated fires only on a user choice, so the index changes made in open do not select the
    // event a second time.
    connect(m_eventChoice, &QComboBox::activated, this, &EventEditor::selectEvent);
    connect(m_words, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editWord(m_words->row(item)); });

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("事件编号："), group));
    choice->addWidget(m_eventChoice, 1);
    auto* buttons = new QGridLayout;
    const std::pair<const char*, std::pair<const char*, void (EventEditor::*)()>> list[] = {
        {"插入指令", {"insertInstructionButton", &EventEditor::insertInstruction}},  // Button10
        {"删除指令", {"deleteInstructionButton", &EventEditor::deleteInstruction}},  // Button11
        {"上移", {"moveUpButton", &EventEditor::moveUp}},  // Button15
        {"下移", {"moveDownButton", &EventEditor::moveDown}},  // Button16
        {"应用参数修改", {"applyWordsButton", &EventEditor::applyWords}},  // Button14
        {"添加事件", {"addEventButton", &EventEditor::addEvent}},  // Button12
        {"删除最后事件", {"deleteLastEventButton", &EventEditor::deleteLastEvent}},  // Button13
        {"复制到剪切板", {"copyToClipboardButton", &EventEditor::copyToClipboard}},  // Button17
        {"从剪切板复制", {"pasteFromClipboardButton", &EventEditor::pasteFromClipboard}},  // Button18
        {"导出事件", {"exportEventsButton", &EventEditor::exportEvents}},  // Button7
        {"保存文件", {"saveFilesButton", &EventEditor::saveFiles}},  // Button5
        {"查找事件引用", {"findEventUsagesButton", &EventEditor::findEventUsages}},
    };
    int i = 0;
    for (const auto& [text, named] : list) {
        QPushButton* b = button(QString::fromUtf8(text), QLatin1String(named.first), named.second);
        // Two buttons per row: entry i goes to row i / 2, column i % 2; the twelfth entry (i = 11)
        // lands at row 5, column 1, and Close then takes row 6, column 0.
        buttons->addWidget(b, i / 2, i % 2);
        // Only the save button gets the save shortcut.
        if (named.second == &EventEditor::saveFiles)
            addSaveShortcut(this, b);
        ++i;
    }
    auto* close = new QPushButton(QStringLiteral("关闭"), group);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, [this] {
        // Inside an MDI sub-window the whole sub-window is closed; otherwise the editor closes
        // itself, and WA_DeleteOnClose deletes it.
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
    group->setObjectName(QStringLiteral("dialogueGroup"));
    m_talkChoice = new QComboBox(group);
    m_talkChoice->setObjectName(QStringLiteral("talkChoice"));
    m_talkChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_talkChoice->setMinimumContentsLength(24);
    m_talkChoice->setMaxVisibleItems(24);
    // The model reads the document's dialogue list by reference and is parented to the combo box.
    m_talkLines = new DialogueListModel(m_doc.talk(), m_talkChoice);
    m_talkChoice->setModel(m_talkLines);
    m_talkText = new QLineEdit(group);
    m_talkText->setObjectName(QStringLiteral("talkTextEdit"));
    m_starInterval = new QLineEdit(group);
    m_starInterval->setObjectName(QStringLiteral("starIntervalEdit"));
    m_starInterval->setMaximumWidth(50);
    // activated handles user choices only, while every index change, including programmatic ones,
    // is remembered by the next connection.
    connect(m_talkChoice, &QComboBox::activated, this, &EventEditor::dialogueChosen);
    connect(m_talkChoice, &QComboBox::currentIndexChanged, this, [this] { rememberSelectedTalkLine(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(button(QStringLiteral("增加对话"), QStringLiteral("addTalkButton"), &EventEditor::addDialogue));  // Button1
    controls->addWidget(button(QStringLiteral("修改对话"), QStringLiteral("changeTalkButton"), &EventEditor::changeDialogue));  // Button2
    controls->addWidget(button(QStringLiteral("删除对话"), QStringLiteral("deleteTalkButton"), &EventEditor::deleteDialogue));  // Button3
    controls->addWidget(button(QStringLiteral("保存对话文件"), QStringLiteral("saveTalkFileButton"), &EventEditor::saveDialogueFile));  // Button8
    controls->addWidget(button(QStringLiteral("导出对话"), QStringLiteral("exportTalkButton"), &EventEditor::exportDialogues));  // Button6
    controls->addWidget(button(QStringLiteral("查找引用"), QStringLiteral("findTalkUsagesButton"), &EventEditor::findDialogueUsages));
    controls->addStretch();
    controls->addWidget(new QLabel(QStringLiteral("星号间隔字数"), group));
    controls->addWidget(m_starInterval);
    controls->addWidget(button(QStringLiteral("重排星号"), QStringLiteral("rearrangeStarsButton"), &EventEditor::rearrangeStars));  // Button4

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_talkChoice);
    layout->addWidget(m_talkText);
    layout->addLayout(controls);
    return group;
}

void EventEditor::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("listingMenu"));
    const std::pair<const char*, std::pair<const char*, void (EventEditor::*)()>> items[] = {
        {"copyInstructionsAction", {"复制指令", &EventEditor::copyInstructions}},    // N1
        {"copyEventAction", {"复制整个事件", &EventEditor::copyWholeEvent}},         // N2
        {"pasteInstructionsAction", {"粘贴指令", &EventEditor::pasteInstructions}},  // N3
        {"pasteEventAction", {"粘贴事件", &EventEditor::pasteEvent}},                // N4
        {"deleteInstructionAction", {"删除指令", &EventEditor::deleteInstruction}},  // N6
        {"insertInstructionAction", {"插入指令", &EventEditor::insertInstruction}},  // N7
    };
    for (const auto& [name, entry] : items) {
        QAction* action = m_popup->addAction(QString::fromUtf8(entry.first));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, entry.second);
        // The separator after the event paste entry divides the copy and paste entries from delete
        // and insert; the undo actions are appended after them.
        if (QLatin1String(name) == QLatin1String("pasteEventAction"))
            m_popup->addSeparator();
    }
    m_undo->addActionsTo(m_popup);
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        // The paste entries are enabled only when something has been copied, re-checked each time
        // the menu opens.
        findChild<QAction*>(QStringLiteral("pasteInstructionsAction"))->setEnabled(m_instructionsCopied > 0);
        findChild<QAction*>(QStringLiteral("pasteEventAction"))->setEnabled(m_eventCopied > 0);
    });
}

// ---- Opening ------------------------------------------------------------------

void EventEditor::open()
{
    m_starInterval->setText(QString::number(readTalkArrange(m_ctx.config.iniPath)));
    QString error;
    if (!refreshBaseWarFile(m_ctx.config, m_ctx.events, &error))
        qCWarning(lcEvents).noquote() << "battle names:" << error;  // the listing shows bare numbers
    // The names have their own load state in the environment, separate from the main files' state.
    readNames();
    m_loadState.setLoaded(readFiles());
    // The check compares against what was read, so it runs only after a successful read.
    if (m_loadState.loaded())
        checkDamage();
    // Built even after a failed read, so the listing's names always exist.
    m_listingNames = ListingNames(m_ctx.config, m_ctx.records, m_ctx.events, m_doc.table(), m_doc.names50(),
                                  m_doc.talk(), m_doc.names());
    if (!m_loadState.loaded())
        return;
    arrangeKdef();
    // With no events the event choice stays empty and nothing is displayed.
    if (m_doc.events().empty())
        return;
    // Setting the index does not emit activated, so the document's selection and the display are
    // updated explicitly.
    m_eventChoice->setCurrentIndex(0);
    m_doc.selectEvent(0);
    displayEvent();
}

// The instruction table, the events and the dialogues; the first that fails
// ends the opening with an empty listing.
bool EventEditor::readFiles()
{
    EventDocument::LoadFailure failure = EventDocument::LoadFailure::None;
    QString path, error;
    if (m_doc.load(&failure, &path, &error)) {
        // After a good load the dialogue list is shown with its first line chosen.
        arrangeTalkToComboBox(0);
        return true;
    }
    switch (failure) {
    case EventDocument::LoadFailure::Table: return reportReadFailure(QStringLiteral("读取指令配置文件失败！"), path, error);
    case EventDocument::LoadFailure::EventsMissing: return reportReadFailure(QStringLiteral("事件文件不存在！"), path, error);
    case EventDocument::LoadFailure::EventsUnreadable: return reportReadFailure(QStringLiteral("读取事件文件失败！"), path, error);
    case EventDocument::LoadFailure::DialoguesMissing: return reportReadFailure(QStringLiteral("对话文件不存在！"), path, error);
    // Every other failure kind gets the generic dialogue read error.
    default: return reportReadFailure(QStringLiteral("对话读取出错！"), path, error);
    }
}

// Whether saving the events and the dialogue unchanged would write what was read.
void EventEditor::checkDamage()
{
    LoadCheck check(m_ctx.config.run.gamepath);
    QString error;
    if (!m_doc.compareWithDisk(check, &error)) {
        qCWarning(lcEvents).noquote() << "checking the files just read:" << error;
        // A comparison that cannot run counts as a failed load, so open stops before filling the
        // event choice.
        m_loadState.setLoaded(false);
        return;
    }
    m_loadState.setDamage(check, m_prompts);
}

bool EventEditor::reportReadFailure(const QString& message, const QString& path, const QString& reason)
{
    qCWarning(lcEvents).noquote() << "reading" << path << ":" << reason;
    m_prompts.message(message);
    // Always false, so readFiles can return its result directly.
    return false;
}

// A missing name pair is no failure: there are no names to show, and saving
// creates the pair. Half a pair is not read either, but then saving would
// replace the half that exists, so it is refused.
void EventEditor::readNames()
{
    QString error;
    const EventDocument::NamesState state = m_doc.loadNames(&error);
    // Absent counts as loaded, so saving may create the pair; Unreadable and any other state do
    // not.
    m_env->namesLoad.setLoaded(state == EventDocument::NamesState::Read || state == EventDocument::NamesState::Absent);
    if (state == EventDocument::NamesState::Unreadable)
        reportReadFailure(QStringLiteral("读取名字出错！"), m_ctx.config.gameFile(m_ctx.config.files.namegrp), error);
    else if (state == EventDocument::NamesState::Read)
        m_env->namesLoad.checkDamage(m_doc.namesSaveBatch(), m_ctx.config.run.gamepath, m_prompts);
}

void EventEditor::arrangeKdef()
{
    m_eventChoice->setNumberCount(int(m_doc.events().size()));
}

void EventEditor::arrangeTalkToComboBox(int select)
{
    m_talkLines->reload(m_ctx.config.run.talkcode);
    // The reload resets the combo to its first line; `select` is applied only when it exists, so 5
    // in a list of 3 leaves the first line chosen without calling dialogueChosen.
    if (select >= 0 && select < m_talkChoice->count()) {
        m_talkChoice->setCurrentIndex(select);
        dialogueChosen(select);
    }
    // The selected line is remembered even when `select` was out of range.
    rememberSelectedTalkLine();
}

QString EventEditor::listingLine(const Tattrib& entry) const
{
    return attribText(entry, m_listingNames);
}

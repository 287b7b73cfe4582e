#pragma once
// Designer name: TForm7.
// EventEditor "对话事件编辑": browses the events of the game as listings, inserts,
// deletes, moves and edits instructions, copies instructions and whole
// events, adds and removes events, edits the dialogue texts and saves both
// file pairs. The files, the shown event and the history live in an
// EventDocument; the window shows it, asks the questions and sends it the
// changes, each of which is one undo step.

#include "core/events/eventdocument.h"
#include "core/events/listingnames.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/usagequery.h"
#include "gui/events/instructiondialogs.h"
#include "gui/events/instructionenvironment.h"

#include <QWidget>
#include <memory>

class DialogueListModel;
class EditorUndo;
class EventNumberChoice;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class EventEditor : public QWidget {
    Q_OBJECT
public:
    explicit EventEditor(AppServices& services, QWidget* parent = nullptr);
    ~EventEditor() override;

    // The state a test or the shell may look at.
    EventDocument& document() { return m_doc; }
    const EventList& events() const { return m_doc.events(); }
    const TalkList& talk() const { return m_doc.talk(); }
    const ShownEvent& shown() const { return m_doc.shown(); }
    const TKDEFini& table() const { return m_doc.table(); }
    /// True when a file failed to read at opening; saving is then refused.
    bool readFailed() const { return !m_loadState.loaded(); }
    InstructionEnvironment& environment() { return *m_env; }
    InstructionDialogs& dialogs() { return *m_dialogs; }

    // Commands (the buttons and the popup menu call these).
    void selectEvent(int n);
    /// Shows event `event` with its instruction at `line` selected.
    void showInstruction(int event, int line);
    /// Lists the places that name the selected dialogue line / the shown event ("查找引用").
    void findDialogueUsages();
    void findEventUsages();
    void insertInstruction();
    void deleteInstruction();
    void applyWords();
    void moveUp();
    void moveDown();
    void editCurrentInstruction();
    void editWord(int row);
    void addEvent();
    void deleteLastEvent();
    void copyToClipboard();
    void pasteFromClipboard();
    void copyInstructions();
    void copyWholeEvent();
    void pasteInstructions();
    void pasteEvent();
    void saveFiles();
    void exportEvents();
    // The dialogue group.
    void dialogueChosen(int n);
    void addDialogue();
    void changeDialogue();
    void deleteDialogue();
    void rearrangeStars();
    void saveDialogueFile();
    void exportDialogues();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Building the window.
    QWidget* buildListingGroup();
    QWidget* buildInstructionGroup();
    QWidget* buildDialogueGroup();
    void buildPopupMenu();
    QPushButton* button(const QString& text, const QString& name, void (EventEditor::*slot)());

    // Undo: every command is one step of the document.
    class ChangeScope;
    void showView(int row, bool talkChanged);
    bool writeEventFiles(bool announce);

    // Opening.
    void open();
    bool readFiles();
    void checkDamage();
    void readNames();
    /// Logs why `path` could not be read, shows `message`; false.
    bool reportReadFailure(const QString& message, const QString& path, const QString& reason);

    // Listing.
    void displayEvent();
    void selectLine(int row);
    void listingClicked();
    void pairSelection();
    int currentRow() const;
    int targetEntry() const;
    void fillWords(int entry);
    void showChangedListing(int row);
    void arrangeKdef();
    void arrangeTalkToComboBox(int select);
    void refreshDialogueList();
    void rememberSelectedTalkLine();
    QString listingLine(const Tattrib& entry) const;
    /// A query for `target` numbers [first, last) over the events and dialogues as edited here.
    UsageQuery usageQuery(TargetKind target, int first, int last, const QString& what) const;

    AppServices& m_services;
    GameContext& m_ctx;
    Prompts& m_prompts;

    EventDocument m_doc;
    ListingNames m_listingNames;
    EditorLoadState m_loadState;
    std::unique_ptr<InstructionEnvironment> m_env;
    std::unique_ptr<InstructionDialogs> m_dialogs;

    std::vector<Tattrib> m_copiedInstructions;
    int m_instructionsCopied = -1;
    Tevent m_copiedEvent;
    int m_eventCopied = -1;
    bool m_shownOnce = false;

    EditorUndo* m_undo = nullptr;

    QListWidget* m_listing = nullptr;   // ListBox1
    QListWidget* m_words = nullptr;     // ListBox2
    EventNumberChoice* m_eventChoice = nullptr; // ComboBox2
    QComboBox* m_talkChoice = nullptr;  // ComboBox1
    DialogueListModel* m_talkLines = nullptr;  // its lines, decoded when shown
    QString m_selectedTalkLine;  // the line of the selected dialogue as the list last showed it
    QLineEdit* m_talkText = nullptr;    // Edit1
    QLineEdit* m_starInterval = nullptr; // Edit2
    QMenu* m_popup = nullptr;           // PopupMenu1
};

#pragma once
// Designer name: TForm5.
// RecordEditor "R文件编辑": reads a save slot's R file into the window's own tree,
// lists every value of one item as a check list line, edits single values
// (references through RecordPicker), changes many at once, appends and removes
// items and saves the slot. Saving slot 0 refreshes the shared base records.
// Every change is a step of its undo stack; rereading asks about unsaved ones.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/usagequery.h"

#include <QWidget>
#include <memory>
#include <vector>

class EditorUndo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class ColumnValueList;
class SheetRoutes;
class RecordPicker;

class RecordEditor : public QWidget {
    Q_OBJECT
public:
    explicit RecordEditor(AppServices& services, QWidget* parent = nullptr);
    ~RecordEditor() override;

    const TRFile& records() const { return m_file; }
    int category() const;
    int item() const;
    int slot() const;
    const std::vector<Tselect>& lineMap() const { return m_lines; }
    ColumnValueList* checkList() const { return m_list; }

    // Commands (the buttons and keys call these).
    void readSlot();
    void checkDamage(int slot);
    void saveSlot();
    void appendItem();
    void removeLastItem();
    void editLine(int line);
    void bulkChange();
    void selectCategory(int category);
    void selectItem(int item);
    /// Shows item `item` of `category` in save slot `slot` (read first when another is shown),
    /// with the line of the field `field` selected when it is given.
    void showItem(int slot, int category, int item, const QString& field = QString());
    /// Lists the places that name the shown item ("查找引用").
    void findItemUsages();

    /// Rebuilds the check list from the shown item (all checks cleared).
    void displayR();
    /// Rewrites one line of the list from the tree.
    void changeRitem(int line);
    /// Refills the item selector of the shown category and selects item 0.
    void arrange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// A query for item `n` of the shown category over the records as edited here.
    UsageQuery itemQuery(int n) const;
    void fitToFreeArea();
    void buildControls();
    QWidget* buildSelectors();
    QWidget* buildBulkBar();
    void connectControls();
    void connectSheetButtons();
    /// A spreadsheet import as one undo step.
    void importTree(TRFile imported);
    /// After the tree was replaced: names located, category 0 and its item 0 shown.
    void showImportedTree();
    void fillCategories();
    void refreshItemEntry(int item);
    TRtype* shownType();
    TRdata* shownItem();
    bool editString(TRdatasingle& v);
    bool editNumber(TRdatasingle& v);
    bool editReference(TRdatasingle& v, int category);
    RecordPicker* picker();
    bool confirmOtherSlot(int s);
    bool writeSlot(int s);
    void changeItems(const QString& text, int first, int removed, std::vector<TRdata> items, bool edits);
    void showChange(int category, int item);

    AppServices& m_services;
    TRFile m_file;
    std::vector<Tselect> m_lines;
    bool m_arranging = false;
    bool m_fitted = false;  // sized to the main window's free area once, when first shown
    EditorLoadState m_loadState;  // a tree that did not read whole is never saved over the slot
    RecordPicker* m_ownPicker = nullptr;
    EditorUndo* m_undo = nullptr;
    int m_fileSlot = -1;  // the slot the items were read from or last saved to
    bool m_fileSlotWasRead = false;  // m_fileSlot is where they were read from, not saved to
    std::unique_ptr<SheetRoutes> m_sheets;  // Button5, Button6, Button11, Button12

    QComboBox* m_categories = nullptr;  // ComboBox1
    QComboBox* m_items = nullptr;       // ComboBox2
    QComboBox* m_slots = nullptr;       // ComboBox3
    QComboBox* m_operation = nullptr;   // ComboBox4
    QLineEdit* m_from = nullptr;        // Edit1
    QLineEdit* m_to = nullptr;          // Edit2
    QLineEdit* m_operand = nullptr;     // Edit3
    QRadioButton* m_checkedScope = nullptr;  // RadioButton1
    QRadioButton* m_rangeScope = nullptr;    // RadioButton2
    ColumnValueList* m_list = nullptr;       // CheckListBox1
    QStatusBar* m_status = nullptr;     // StatusBar1
};

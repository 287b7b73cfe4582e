#pragma once
// Designer name: TForm86.
// RemakeListEditor "复刻版列表文件编辑": the remake's four list tables, one entry of
// each at a time, picked with a scroll bar. Edits go into the tables at once;
// "保存" writes all four files, unless one of them could not be read when the
// window opened. The tables live in the context, so they outlast the window;
// changes given up when it closes are taken back out of them.

#include "core/records/remakelists.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"

#include <QWidget>
#include <vector>

class EditorUndo;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

class RemakeListEditor : public QWidget {
    Q_OBJECT
public:
    explicit RemakeListEditor(AppServices& services, QWidget* parent = nullptr);

    /// Shows entry `entry` of table `table` (0 Leave, 1 Effect, 2 Match, 3 Exp).
    void showEntry(int table, int entry);
    void save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One value of an entry: a drop-down of a BaseRFile category, or an edit.
    struct Field {
        QComboBox* list = nullptr;
        QLineEdit* edit = nullptr;
    };
    struct Table {
        const RemakeListSpec* spec = nullptr;
        QScrollBar* scroll = nullptr;
        QLabel* position = nullptr;
        std::vector<Field> fields;
    };
    QGroupBox* buildTable(int index, const char* title, const std::vector<std::pair<const char*, int>>& fields);
    Field buildField(QWidget* box, int table, int k, int category);
    std::vector<int16_t>& values(int table);
    void changeValue(int table, int index, int16_t value, bool typed);
    bool writeLists();
    void closeWindow();

    AppServices& m_services;
    std::vector<Table> m_tables;
    EditorLoadState m_loadState;  // a table that could not be read is never written over its file
    EditorUndo* m_undo = nullptr;
};

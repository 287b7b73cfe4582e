#pragma once
// One instruction dialog built from its row of the table. Filling it from an
// entry (load) and storing it back (store) are apart from showing it, so the
// whole family can be driven without a modal loop.

#include "core/events/eventtypes.h"
#include "core/events/instructiondialogspec.h"
#include "gui/events/instructionenvironment.h"

#include <QDialog>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class PaletteColourPicker;

class InstructionDialog : public QDialog {
    Q_OBJECT
public:
    explicit InstructionDialog(const DialogSpec& layout, QWidget* parent = nullptr);

    QString className() const { return m_layout.className; }
    /// The data the next load, store and the dialog's own buttons work on.
    void setEnvironment(InstructionEnvironment* env) { m_env = env; }

    /// Fills every control from the entry; the row is chosen by its code
    /// (or, for instruction 50, its sub-command).
    virtual void load(const Tattrib& entry);
    /// Checks every field first, then stores them all into `entry`. False,
    /// with the wrong field named in `error`, when a box does not hold a number.
    virtual bool store(Tattrib& entry, QString* error);
    /// Load, show modally, store on OK. True when the entry was changed.
    bool edit(Tattrib& entry);

    /// The row the dialog was last loaded with.
    const DialogSpec& currentSpec() const { return *m_spec; }

protected:
    struct FieldUi {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;      // Number, HexAddress, HighByte
        QComboBox* combo = nullptr;     // List, QuickPick, Cond
        QCheckBox* check = nullptr;     // Check
        QButtonGroup* radio = nullptr;  // Radio
        QCheckBox* var = nullptr;       // the "变量" box of a number
        PaletteColourPicker* colour = nullptr;
        QBoxLayout* row = nullptr;      // where a quick-pick list joins its number box
        std::vector<QWidget*> widgets;  // everything to enable or disable
    };

    void accept() override;

    /// Hooks of the special members.
    virtual void afterLoad(const Tattrib&) {}
    virtual void categoryChosen(int /*categoryField*/) {}

    FieldUi& ui(int field) { return m_ui[size_t(field)]; }
    const FieldSpec& spec(int field) const { return m_spec->fields[size_t(field)]; }
    int fieldCount() const { return int(m_layout.fields.size()); }
    /// Index of the first field of a word and kind, -1 when none.
    int findField(FieldKind kind, int word) const;
    /// The R category chosen in a category list field (line k = category k + 1), -1 when none.
    int chosenCategory(int categoryField) const;
    /// Refills a list field's lines (fixed lines, then the source's).
    void fillList(int field);
    InstructionEnvironment& env() const { return *m_env; }
    bool hasEnvironment() const { return m_env != nullptr; }

    QBoxLayout* m_body = nullptr;     // fields on the left; special members add columns
    QBoxLayout* m_extras = nullptr;   // below the fields, above the buttons

private:
    void buildField(int field, QFormLayout* form);
    void buildNumber(int field, QFormLayout* form);
    void buildList(int field, QFormLayout* form);
    void attachQuickPick(int field);
    QFormLayout* formFor(const QString& group, QBoxLayout* column);

    void loadField(int field, const Tattrib& entry);
    void loadDependent(int field, const Tattrib& entry);
    void presetQuickPick(int field, const Tattrib& entry);
    void quickPicked(int field, int line);
    void categoryActivated(int field);

    bool checkFields(QString* error) const;
    void storeField(int field, Tattrib& entry) const;
    void storeFlagWord(Tattrib& entry) const;

    const DialogSpec& m_layout;
    const DialogSpec* m_spec = nullptr;
    InstructionEnvironment* m_env = nullptr;
    std::vector<FieldUi> m_ui;
    Tattrib m_loaded;   // the entry as loaded: words no control can show are kept
    Tattrib m_result;   // what OK stored
};

/// Word k of an entry, 0 when the entry is shorter.
int entryWord(const Tattrib& entry, int k);
/// Writes word k (cut to 16 bits); nothing when the entry is shorter.
void setEntryWord(Tattrib& entry, int k, int value);

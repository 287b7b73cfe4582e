#pragma once
// The instruction dialogs as data: every dialog is one row naming its class,
// caption and fields; one builder turns a row into a window, and one pair of
// functions moves the instruction's words in and out of the fields. The same
// rows tell the reference check which words point at what, so a pick list and
// the check never disagree; the table is data only and lives in the core.

#include <QString>
#include <QStringList>
#include <vector>

/// How a field shows its word.
enum class FieldKind {
    Number,     // text box, decimal
    List,       // drop-down list, through a ListMap
    QuickPick,  // drop-down list that writes its line's value into a number box
    Check,      // check box: ticked when the word is not 0, stores 1 or 0
    Radio,      // radio group, through a ListMap
    Cond,       // jump condition ("满足条件跳转" / "不满足跳转")
    Colour,     // colour word: palette grid, text and background bytes
    HexAddress, // 32-bit memory address in hexadecimal over two words (word, word + 1)
    HighByte,   // the high byte of the word (the low byte holds "变量" bits)
};

/// Word <-> line of a list.
enum class ListMap {
    Index,        // line = word
    Clamped,      // line = word, a negative word selects line 0
    MinusTwo,     // line 0 = -2, value s = line s + 1; a negative word selects line 0
    PlusTwo,      // line = word + 2 (lines "-2...", "-1...", then the items)
    Sex,          // words 0..2 select that line, anything else the last; the last stores 256
    NonzeroFirst, // line 0 = any non-zero word (stores 1), line 1 = 0
};

/// Where a list takes its lines from (after the row's own fixed lines).
enum class ListSource {
    Fixed,             // only the row's lines
    Characters,        // rItemName category 1
    Items,             // category 2
    Scenes,            // category 3
    MartialArts,       // category 4
    Battles,           // warName
    Dialogues,         // "n:text"
    Names,             // "j:name" of the speaker names
    CategoryNames,     // configured names of R categories 1..4
    AllCategoryNames,  // configured names of R categories 1..count-1
    CategoryItems,     // names of the category chosen in the list `categoryField`
    CategoryOffsets,   // value offsets of an item of that category
    SceneEventFields,  // "i:name" of the scene event fields
    MemoryList,        // address in hexadecimal followed by its note
    Portraits,         // 0 .. portrait count - 1
};

struct FieldSpec {
    FieldKind kind = FieldKind::Number;
    int word = 0;          // k of pk (par[k]); the code word is 0
    QString label;
    ListSource source = ListSource::Fixed;
    QStringList lines;     // fixed lines standing before the source's lines
    ListMap map = ListMap::Index;
    int bit = 0;           // value of the field's "变量" box in p2; 0 = no box
    bool flag = false;     // the box is the single flag p2: ticked when p2 != 0, stores 1 or 0
    int target = -1;       // QuickPick: index of the number field it writes
    int categoryField = -1;  // CategoryItems / CategoryOffsets: index of the category list
    QString group;         // fields sharing a group text stand in one frame
    QString suffix;        // text after the box
    bool readOnly = false;
    bool eventNumber = false;  // Number: the word names an event (negative = none)
};

struct DialogSpec {
    QString className;     // "TForm14" .. "TForm85"
    QString caption;
    bool sub50 = false;    // `codes` are sub-commands of instruction 50
    std::vector<int> codes;
    std::vector<FieldSpec> fields;
    QStringList condLines; // the jump condition lines when not the usual pair
};

/// Every instruction dialog row, codes other than 50 first. Rows that share a
/// class (TForm21, TForm22) have the same fields but other lists.
const std::vector<DialogSpec>& instructionDialogSpecs();

/// The row for an instruction code (not 50), or nullptr when it has no dialog.
const DialogSpec* dialogSpecForCode(int code);
/// The row for a sub-command of instruction 50, or nullptr.
const DialogSpec* dialogSpecForSub50(int sub);
/// The first row of a class: the one its window is built from.
const DialogSpec* dialogSpecForClass(const QString& className);
/// Class names of every instruction dialog, in class-number order.
QStringList instructionDialogClasses();

/// The usual jump condition lines.
QStringList defaultCondLines();

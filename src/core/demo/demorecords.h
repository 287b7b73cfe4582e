#pragma once
// Shared pieces of the demo game's records: the [R_Modify] layout, the name
// tables and a helper that fills items field by field.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QString>
#include <QStringList>
#include <vector>

/// One field definition as it goes into data(c,j).
struct DemoRField {
    int datanum, incnum, datalen, isstr, isname, quote;
    const char* name;
    const char* note;
};

struct DemoRCategory {
    const char* name;
    std::vector<DemoRField> fields;
};

/// The six categories: basic data, characters, items, scenes, martial arts, shops.
const std::vector<DemoRCategory>& demoRCategories();
/// The ini value of one field definition ("1 1 10 1 1 -1 姓名 人物姓名").
QString demoRFieldValue(const DemoRField& f);
/// The layout as the editor reads it back (for building the demo files).
std::vector<TRini> demoRLayout();

/// Text in the script of the demo encoding: traditional characters for BIG5.
QString demoScript(const QString& text, int encoding);

/// Sets values of one item by field name (repetition `rep` of the field's group).
class DemoItem {
public:
    DemoItem(const TRini& layout, TRdata& item, int encoding);
    DemoItem& num(const char* field, int value, int rep = 0);
    DemoItem& text(const char* field, const QString& value, int rep = 0);
    int get(const char* field, int rep = 0) const;

private:
    TRdatasingle* find(const char* field, int rep) const;
    const TRini& m_layout;
    TRdata& m_item;
    int m_encoding;
};

/// Demo data tables, filled into the base records by demorecords.cpp.
struct DemoPerson {
    const char* name;
    const char* nick;
    int female;
    int level;
    int weapon;   // item number or -1
    int arts[3];  // martial art numbers, -1 = none
};
struct DemoThing {
    const char* name;
    const char* note;
    int kind;     // 0 quest, 1 equipment, 2 book, 3 medicine, 4 hidden weapon
    int art;      // martial art taught, -1 none
    int price;
};
struct DemoArt {
    const char* name;
    int kind;     // 1 fist, 2 sword, 3 blade, 4 special
    int power;
};

const std::vector<DemoPerson>& demoPeople();
const std::vector<DemoThing>& demoThings();
const std::vector<DemoArt>& demoArts();
const QStringList& demoSceneNames();

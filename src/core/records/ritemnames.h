#pragma once
// Names and labels of R items: the name is the first value of the item's name
// line; a label is the item number followed directly by its name.

#include "core/records/recordsstate.h"
#include "core/records/recordtree.h"

#include <QString>
#include <QStringList>

/// Items of a category, 0 when the file has no such category.
int rItemCount(const TRFile& file, int category);
/// True when the category exists and has a name line.
bool rHasNameLine(const TRFile& file, int category);
/// The item's name cut at the first zero character; empty when it has none.
QString rItemNameOf(const TRFile& file, int category, int item, int datacode);
/// The decimal item number followed directly by its name; the number alone when
/// the item does not exist or the category has no name line.
QString rItemLabel(const TRFile& file, int category, int item, int datacode);
/// One label per item of the category (the pick lists of every editor).
QStringList rItemLabels(const TRFile& file, int category, int datacode);
/// The first item whose name equals `name` exactly, -1 when none or no name line.
int rFindItemByName(const TRFile& file, int category, const QString& name, int datacode);

/// Label of an item of BaseRFile (the event listing's rItemName).
QString rItemName(const RecordsState& records, int datacode, int category, int item);
/// Name only of an item of BaseRFile; empty when it has none.
QString rItemNameText(const RecordsState& records, int datacode, int category, int item);

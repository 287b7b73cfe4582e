#pragma once
// A record file as JSON, for modders' scripts: per category its name, name
// line, the editor's line labels and every item's values in the same order.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QJsonObject>
#include <QStringList>
#include <vector>

/// {"slot": K, "categories": [{"name", "namepos", "fields", "items"}, ...]}; when
/// `category` >= 0 only that category is listed.
QJsonObject rFileToJson(const TRFile& file, const std::vector<TRini>& layout, const QStringList& typeNames,
                        int datacode, int slot, int category = -1);

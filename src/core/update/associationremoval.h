#pragma once
// Undoing a file association: what registerAssociations wrote goes, and
// nothing else. Other programs' defaults, other types and files of the same
// name that Vastor did not write stay as they are.

#include "core/update/fileassociation.h"

/// Takes the program out of the defaults of `types` in the user's
/// mimeapps.list. A portable copy's desktop entry also gives up those types;
/// once it names none, the entry, the type descriptions and the icon go too,
/// each only when it holds what Vastor writes. Adds every file changed or
/// removed to `changed`; with nothing of the program associated it touches
/// no file.
bool unregisterAssociations(const AssociationPlace& place, const std::vector<const AssociationType*>& types,
                            QStringList* changed = nullptr, QString* error = nullptr);

#pragma once
// The main map export dialog as the main map editor reaches it: the editor
// hands over its map and its pictures (which carry the editor's picture mode)
// and the dialog runs modally over the editor.

#include "core/maps/mappictures.h"
#include "core/maps/maptypes.h"

class WorldMapExporter {
public:
    virtual ~WorldMapExporter() = default;
    /// Shows the export dialog modally for `map`, drawn with `pictures`.
    virtual void exportMap(const Tmap& map, const MapPictures& pictures) = 0;
};

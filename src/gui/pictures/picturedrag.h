#pragma once
// Dragging a picture out of a picture chooser (the group viewer or the pack
// editor) onto a map editor. The drop handlers take the number from
// AppServices: it is published before the drag runs, together with whether
// it came from a pack, and the pack flag is cleared when the drag ends.

#include "gui/common/appservices.h"

#include <functional>

class QWidget;

class PictureDrag {
public:
    PictureDrag(AppServices& services, QWidget* source, bool fromPack);

    /// Publishes `picture` and runs the drag.
    void start(int picture);

    /// Runs the drag itself; the real one runs a QDrag carrying the number as
    /// text. Tests replace it.
    std::function<void(int picture)> run;

private:
    AppServices& m_services;
    bool m_fromPack;
};

#pragma once
// WorldMapEditor on a fresh demo game: the window onto the map moved by its scroll
// bars, cells found through that window.

#include "gui/maps/worldmapeditor.h"
#include "gui/maps/mapsession.h"

#include <QComboBox>
#include <QScrollBar>

struct MainMapSession : MapSession<WorldMapEditor> {
    /// Opened and shown at a known size, the view centred on `cell`.
    WorldMapEditor& openShown(QPoint cell = QPoint(240, 240))
    {
        open();
        form->resize(1100, 800);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("not exposed");
        QCoreApplication::processEvents();
        centreOn(cell);
        return *form;
    }
    void centreOn(QPoint cell)
    {
        const MainMapWindow w = MainMapWindow::centredOn(cell, form->viewWindow().bitmap);
        bar("horizontalScroll")->setValue(w.hs);
        bar("verticalScroll")->setValue(w.vs);
        form->viewTick();
    }
    QComboBox* combo() const { return child<QComboBox>("layerChoice"); }
    /// Chooses an "操作层" entry as the user does (also the one already shown).
    void chooseLayer(int item) const
    {
        combo()->setCurrentIndex(item);
        emit combo()->activated(item);
    }
    QScrollBar* bar(const char* name) const { return child<QScrollBar>(name); }
    QPoint pixelOf(QPoint cell) const override { return form->viewWindow().cellAnchor(cell) - QPoint(200, 9); }
};

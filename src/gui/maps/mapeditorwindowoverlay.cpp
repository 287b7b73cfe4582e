// The hovered cell of every map editor and what is drawn over the map on the
// working copy: the cell's picture, block, drag rectangle or label.
#include "core/maps/isogeometry.h"
#include "core/maps/mapoverlays.h"
#include "gui/maps/mapeditorwindow.h"
#include "gui/maps/mapimagewidget.h"

#include <QLabel>

bool MapEditorWindow::followMouse()
{
    const QPoint cell = m_mouse.x() <= -10000 ? m_hovered : cellAt(m_mouse);
    if (cell == m_hovered)
        return false;
    m_hovered = cell;
    m_status->setText(QStringLiteral("X=%1,Y=%2").arg(cell.x()).arg(cell.y()));
    return true;
}

void MapEditorWindow::showHoverOverlay()
{
    const HoverOverlay overlay = hoverOverlay();
    switch (overlay.shows) {
    case HoverOverlay::Shows::Nothing:
        break;
    case HoverOverlay::Shows::Outline:
        outlineRectangle(overlay.from, m_hovered);
        break;
    case HoverOverlay::Shows::Picture: {
        const QPoint a = anchorOf(m_hovered);
        m_pictures.drawOnImage(m_working, overlay.picture, a.x(), a.y());
        break;
    }
    case HoverOverlay::Shows::Block:
        drawBlockHover(m_working, m_pictures, *overlay.block, m_hovered, overlay.blockLayer, overlay.kind,
                       [this](int c, int r) { return anchorOf(QPoint(c, r)); });
        break;
    case HoverOverlay::Shows::Label:
        drawCellLabel(m_hovered, overlay.label);
        break;
    }
}

void MapEditorWindow::outlineRectangle(QPoint a, QPoint b)
{
    // A drag may span the whole main map; only diamonds that reach the bitmap
    // are drawn (a diamond reaches 18 pixels left and right of its anchor and
    // 17 above it).
    const QRect reach = m_working.rect().adjusted(-18, 0, 18, 18);
    for (const QPoint& c : iso::rectangleCells(a, b))
        if (const QPoint anchor = anchorOf(c); reach.contains(anchor))
            drawSquare(m_working, anchor, CursorColour);
}

void MapEditorWindow::drawCellLabel(QPoint cell, const QString& text)
{
    drawMapText(m_working, anchorOf(cell) - QPoint(18, 9), text, 9, m_clean.indexOf(qRgb(255, 255, 0)), 0xFFFFFF00);
}

void MapEditorWindow::showWorking()
{
    // The image shares the working copy's pixels until either changes, so the
    // same pixels need no new hand-over (nor a repaint).
    if (m_mapImage->image().constBits() != m_working.constBits())
        m_mapImage->setImage(m_working);
}

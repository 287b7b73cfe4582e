// PictureGroupViewer's grid: drawing, hover frame, scrolling, drag and the menu's opening.

#include "core/pictures/picturegrid.h"
#include "core/pictures/picturehealth.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/imzclickimage.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace {

// Font for the grid's text, passed by display to renderPictureGrid; setFamilies lists fallback
// families tried in order.
QFont gridFont()
{
    QFont font(QStringLiteral("SimSun"));
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    return font;
}

} // namespace

void PictureGroupViewer::clearGrid()
{
    m_scroll->setMaximum(0);
    // expandedTo keeps the blank at least 1x1, so a grid not yet laid out still gets a valid image
    // to fill.
    QImage blank(m_grid->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    blank.fill(m_background);
    m_shownGrid = m_plainGrid = blank;
    showGrid(blank);
}

void PictureGroupViewer::showGrid(const QImage& image)
{
    m_shownGrid = image;
    m_grid->setImage(image);
}

void PictureGroupViewer::display()
{
    // Integer division: pixels past the last full column belong to no cell.
    m_cellWidth = m_grid->width() / kGridColumns;
    const PictureGridResult grid = renderPictureGrid(m_group, m_firstShown, m_lastShown, m_grid->size(), m_palette,
                                                     {m_background, m_textColour, gridFont()});
    m_plainGrid = grid.image;
    showGrid(grid.image);
    // A lastRow of 6 gives a page step of 5 rows; 0 or 1 still gives 1, so paging never stands
    // still.
    m_scroll->setPageStep(std::max(1, grid.lastRow - 1));
}

void PictureGroupViewer::resizeGrid()
{
    m_cellWidth = m_grid->width() / kGridColumns;
    if (m_loaded)
        display();
    else
        clearGrid();
}

void PictureGroupViewer::scrollTo(int position)
{
    // The scroll value counts rows: value 3 starts the grid at m_sectionFirst + 3 * kGridColumns.
    m_firstShown = position * kGridColumns + m_sectionFirst;
    display();
}

void PictureGroupViewer::wheelGrid(int steps)
{
    // Positive steps (wheel up) move to earlier rows; the scroll bar clamps the value and, when it
    // changes, valueChanged runs scrollTo.
    m_scroll->setValue(m_scroll->value() - steps);
}

void PictureGroupViewer::drawHoverFrame(int column, int row)
{
    // Drawn on a copy of the plain grid, so the frame of the cell hovered before disappears.
    QImage framed = m_plainGrid;
    QPainter p(&framed);
    p.setPen(m_textColour);
    const int x = column * m_cellWidth, y = row * kGridCellHeight;
    p.drawLine(x, y, x + m_cellWidth, y);
    p.drawLine(x, y + kGridCellHeight, x + m_cellWidth, y + kGridCellHeight);
    p.drawLine(x, y, x, y + kGridCellHeight);
    p.drawLine(x + m_cellWidth, y, x + m_cellWidth, y + kGridCellHeight);
    p.end();
    showGrid(framed);
}

void PictureGroupViewer::hoverGrid(QPoint pos)
{
    // A zero cell width, as before the first layout, would divide by zero below.
    if (!m_loaded || m_cellWidth <= 0)
        return;
    if (m_redrawAtNextMove) {  // the pixel editor changed a picture
        m_redrawAtNextMove = false;
        display();
        // Forgetting the hovered number makes the check below draw the frame again on the fresh
        // image, even if the mouse stays in the same cell.
        m_hovered = -1;
    }
    const int column = pos.x() / m_cellWidth, row = pos.y() / kGridCellHeight;
    int number = m_firstShown + column + row * kGridColumns;
    // Division truncates small negative positions to column or row 0, so they are rejected here;
    // cells past m_lastShown hold no picture.
    if (pos.x() < 0 || pos.y() < 0 || number > m_lastShown)
        number = -1;
    if (number == m_hovered)
        return;
    showGrid(m_plainGrid);
    // The leftover strip right of the last column hovers nothing even when its number is in range.
    if (column < kGridColumns && number >= 0) {
        m_hovered = number;
        drawHoverFrame(column, row);
    } else {
        m_hovered = -1;
    }
    showHoveredHealth();
}

// The grid's tool tip names what is wrong with a damaged picture under the mouse.
void PictureGroupViewer::showHoveredHealth()
{
    const PictureHealth health =
        m_hovered >= 0 && m_hovered < pictureCount() ? groupPictureHealth(m_group[size_t(m_hovered)].data) : PictureHealth{};
    m_grid->setToolTip(health.damaged() ? damagedPictureText(m_hovered, health) : QString());
}

void PictureGroupViewer::pressGrid(QPoint pos, Qt::MouseButton button)
{
    // Hovering first makes m_hovered match the press point even if no move event preceded it.
    hoverGrid(pos);
    if (button == Qt::LeftButton && m_loaded && m_hovered >= 0 && m_hovered < pictureCount())
        m_drag.start(m_hovered);
}

void PictureGroupViewer::releaseGrid(QPoint pos, Qt::MouseButton button)
{
    if (button != Qt::RightButton || !m_loaded)
        return;
    hoverGrid(pos);
    // An empty cell (-1) passes, so the menu still opens, with the picture actions disabled by
    // enableMenu.
    if (m_hovered >= pictureCount())
        return;
    // Fixed here so the menu's actions keep acting on this picture after the mouse moves on.
    m_menuPicture = m_hovered;
    enableMenu();
    popupMenu(m_grid->mapToGlobal(pos));
}

void PictureGroupViewer::enableMenu()
{
    const bool onPicture = m_menuPicture >= 0;
    for (QAction* a : {m_editAction, m_replaceAction, m_replaceRle8Action, m_copyAction, m_insertAction, m_deleteAction,
                       m_findUsagesAction})
        a->setEnabled(onPicture);
    m_pasteAction->setEnabled(onPicture && !m_services.ctx.pictures.PictureClipboard.isNull());
    m_saveAction->setEnabled(true);
    m_appendAction->setEnabled(true);
    m_exportAction->setEnabled(true);
}

bool PictureGroupViewer::menuPictureValid() const
{
    return m_menuPicture >= 0 && m_menuPicture < pictureCount();
}

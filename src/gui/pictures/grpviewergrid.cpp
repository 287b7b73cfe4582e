// TForm3's grid: drawing, hover frame, scrolling, drag and the menu's opening.

#include "core/pictures/picturegrid.h"
#include "gui/pictures/grpviewer.h"
#include "gui/pictures/imzclickimage.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace {

QFont gridFont()
{
    // The family list falls back when SimSun is not installed. A pixel size keeps the text height
    // fixed against the fixed cell height.
    QFont font(QStringLiteral("SimSun"));
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    return font;
}

} // namespace

void TForm3::clearGrid()
{
    // With no range the scroll bar is idle. The blank image is at least 1×1 so it can be filled
    // before Image1 has a size.
    ScrollBar2->setMaximum(0);
    QImage blank(Image1->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    blank.fill(backgroundColor);
    listBitmap = backupBitmap = blank;
    showBitmap(blank);
}

void TForm3::showBitmap(const QImage& image)
{
    Image1->setImage(image);
}

void TForm3::display()
{
    // Integer division leaves any spare pixels past the last column unused; Image1MouseMove treats
    // them as outside the grid.
    cellWidth = Image1->width() / kGridColumns;
    const PictureGridResult grid = renderPictureGrid(grppic, firstpic, lastpic, Image1->size(), palette,
                                                     {backgroundColor, textColor, gridFont()});
    listBitmap = grid.image;
    // backupBitmap keeps a copy without a frame, so a hover frame is erased by showing it again.
    backupBitmap = grid.image;
    showBitmap(listBitmap);
    // The page step is one row less than lastRow, at least 1. For example, a lastRow of 6 gives 5,
    // and 0 or 1 gives 1.
    ScrollBar2->setPageStep(std::max(1, grid.lastRow - 1));
}

void TForm3::resizeGrid(QSize)
{
    cellWidth = Image1->width() / kGridColumns;
    if (loaded)
        display();
    else
        clearGrid();
}

void TForm3::ScrollBar2Change()
{
    // The scroll value counts rows from the section start. A value of 3 with sectionFirst 40
    // starts at picture 40 + 3·kGridColumns.
    firstpic = ScrollBar2->value() * kGridColumns + sectionFirst;
    display();
}

void TForm3::Image1Wheel(int steps)
{
    // A positive step scrolls up. setValue fires ScrollBar2Change, which redraws.
    ScrollBar2->setValue(ScrollBar2->value() - steps);
}

void TForm3::Drawsquare(int column, int row)
{
    // The frame is drawn on a fresh copy of the backup, so only one frame shows at a time.
    QImage framed = backupBitmap;
    QPainter p(&framed);
    p.setPen(textColor);
    const int x = column * cellWidth, y = row * kGridCellHeight;
    p.drawLine(x, y, x + cellWidth, y);
    p.drawLine(x, y + kGridCellHeight, x + cellWidth, y + kGridCellHeight);
    p.drawLine(x, y, x, y + kGridCellHeight);
    p.drawLine(x + cellWidth, y, x + cellWidth, y + kGridCellHeight);
    p.end();
    listBitmap = framed;
    showBitmap(framed);
}

void TForm3::Image1MouseMove(QPoint pos)
{
    if (!loaded || cellWidth <= 0)
        return;
    if (redrawAtNextMove) {  // the pixel editor changed a picture
        redrawAtNextMove = false;
        display();
        nowpic = -1;
    }
    const int column = pos.x() / cellWidth, row = pos.y() / kGridCellHeight;
    int number = firstpic + column + row * kGridColumns;
    // A point above or left of the grid, or past lastpic, counts as no picture.
    if (pos.x() < 0 || pos.y() < 0 || number > lastpic)
        number = -1;
    // The same picture under the cursor needs no repaint, so small moves inside a cell cost
    // nothing.
    if (number == nowpic)
        return;
    // The old frame is erased before the new one is drawn, or before none is drawn.
    showBitmap(backupBitmap);
    if (column < kGridColumns && number >= 0) {
        nowpic = number;
        Drawsquare(column, row);
    } else {
        nowpic = -1;
    }
}

void TForm3::Image1MouseDown(QPoint pos, Qt::MouseButton button)
{
    // nowpic is brought up to date for the press position before it is used.
    Image1MouseMove(pos);
    if (button != Qt::LeftButton || !loaded || nowpic < 0 || nowpic >= grppicnum())
        return;
    // The map editors read the number when the picture is dropped on them.
    m_services.draggedPicture = nowpic;
    m_services.draggedFromImz = false;
    runDrag(nowpic);
}

void TForm3::Image1MouseUp(QPoint pos, Qt::MouseButton button)
{
    // The menu opens when the right button is released, not when it is pressed.
    if (button != Qt::RightButton || !loaded)
        return;
    Image1MouseMove(pos);
    // nowpic may be -1 over empty space. The menu then opens with the picture actions disabled.
    if (nowpic >= grppicnum())
        return;
    popmenupic = nowpic;
    enableMenu();
    popupMenu(Image1->mapToGlobal(pos));
}

void TForm3::enableMenu()
{
    // popmenupic -1 (no picture) disables every per-picture action.
    const bool onPicture = popmenupic >= 0;
    for (QAction* a : {N1, PNG2, PNGRLE81, N3, N7, N2})
        a->setEnabled(onPicture);
    N4->setEnabled(onPicture && !m_services.ctx.PictureClipboard.isNull());
    N5->setEnabled(true);
    N6->setEnabled(true);
    PNG1->setEnabled(false);  // the PNG export window is not part of this build yet
}

bool TForm3::menuPictureValid() const
{
    return popmenupic >= 0 && popmenupic < grppicnum();
}

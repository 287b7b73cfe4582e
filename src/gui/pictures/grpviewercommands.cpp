// TForm3's context menu commands and bulk offsets, all on the menu picture.

#include "core/pictures/palettematch.h"
#include "core/pictures/picturegroupedit.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/grpviewer.h"
#include "gui/pictures/pixeleditor.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, which replaceFromPng reports as an
    // error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QString TForm3::choosePng()
{
    return m_services.prompts.openFile(QStringLiteral("选择一个PNG图片替换当前"), QString(),
                                       QStringLiteral("PNG files (*.Png)|*.Png|All files (*.*)|*.*"));
}

QByteArray TForm3::pngAsRLE8(const QByteArray& png) const
{
    // Bytes that do not decode as PNG give an empty result, which the caller treats as a failure.
    const QImage bitmap = bitmapFromPng(png);
    if (bitmap.isNull())
        return QByteArray();
    // Encodes against the viewer's current palette and treats pixels of TransparentKeyColor as
    // transparent.
    return EncodeRLE8(bitmap, bitmap.rect(), RLE8Transparency::KeyColor, TransparentKeyColor, 0, 0, palette, 256);
}

void TForm3::replaceFromPng(bool asRLE8)
{
    if (!menuPictureValid())
        return;
    const QString path = choosePng();
    if (path.isEmpty())
        return;
    const QByteArray bytes = readFile(path);
    const QByteArray picture = asRLE8 ? pngAsRLE8(bytes) : bytes;
    if (picture.isEmpty()) {
        // Not a readable picture: the old picture stays.
        m_services.prompts.message(QStringLiteral("错误！"));
        return;
    }
    // Only the entry is replaced and the count stays the same, so the scroll range needs no
    // update.
    grppic[size_t(popmenupic)] = makePicture(picture);
    display();
}

void TForm3::PNG2Click() { replaceFromPng(false); }
void TForm3::PNGRLE81Click() { replaceFromPng(true); }

void TForm3::N1Click()
{
    if (!menuPictureValid())
        return;
    const QByteArray& picture = grppic[size_t(popmenupic)].data;
    if (isPngPicture(picture)) {
        // Mode 0 asks each time, 1 replaces the picture with another PNG, and 2 opens it in the
        // editor. Yes maps to 2 and No to 1.
        int choice = pngEditMode;
        if (choice == 0) {
            const Prompts::Answer a = m_services.prompts.askYesNoCancel(
                QStringLiteral("此图片为PNG格式，是否想存为RLE8格式？选择“是”保存为RLE8格式；选择“否”用一个PNG替换；"
                               "选择“取消”结束当前操作。"),
                QStringLiteral("提示"));
            if (a == Prompts::Answer::Cancel)
                return;
            choice = a == Prompts::Answer::Yes ? 2 : 1;
        }
        if (choice == 1) {
            replaceFromPng(false);
            return;
        }
        // The PNG is opened with zero offsets; the editor's stored result replaces it.
        editPicture(bitmapFromPng(picture), 0, 0);
        return;
    }
    RLE8Header h;
    const QImage bitmap = bitmapFromRLE8(picture, palette);
    // A picture that decodes as neither PNG nor RLE8 opens the editor with a null image.
    if (bitmap.isNull() || !ReadRLE8Header(picture, h))
        editPicture(QImage(), 0, 0);
    else
        editPicture(bitmap, h.xOffset, h.yOffset);
}

void TForm3::editPicture(const QImage& bitmap, int xOffset, int yOffset)
{
    TForm2* editor = pixelEditor();
    // The number is taken before the modal run, and the result is stored only while that index is
    // still inside the group.
    const int picture = popmenupic;
    editor->openForViewer(bitmap, xOffset, yOffset, palette, picture);
    execEditor(*editor);
    if (editor->pictureStored() && picture < grppicnum()) {
        grppic[size_t(picture)] = makePicture(editor->storedPicture());
        // Also marks the grid to be drawn again at the next mouse move over it.
        redrawAtNextMove = true;
    }
    editor->endSession();
    display();
    // Clearing nowpic makes the next mouse move draw the hover frame again.
    nowpic = -1;
}

void TForm3::N3Click()
{
    if (!menuPictureValid())
        return;
    const Tgrppic& p = grppic[size_t(popmenupic)];
    // A copied empty picture still counts as copied, so the clipboard is never null here.
    QByteArray bytes = p.size > 0 ? p.data.left(p.size) : QByteArray("", 0);
    // Other windows receive the same bytes through broadcastPicture when that hook is set.
    m_services.ctx.PictureClipboard = bytes;
    if (m_services.broadcastPicture)
        m_services.broadcastPicture(bytes);
}

void TForm3::N4Click()
{
    // A null clipboard means nothing was copied; a copied empty picture is non-null and pastes as
    // empty.
    if (!menuPictureValid() || m_services.ctx.PictureClipboard.isNull())
        return;
    grppic[size_t(popmenupic)] = makePicture(m_services.ctx.PictureClipboard);
    display();
}

void TForm3::N7Click()
{
    if (!menuPictureValid())
        return;
    // afterCountChange recomputes lastpic and the scroll range for the new count.
    insertEmptyPicture(grppic, popmenupic);
    afterCountChange();
}

void TForm3::N2Click()
{
    if (!menuPictureValid())
        return;
    // deletePicture refuses when only one picture is left.
    if (!deletePicture(grppic, popmenupic)) {
        m_services.prompts.message(QStringLiteral("只剩一张图片，不可以删除"));
        return;
    }
    afterCountChange();
}

void TForm3::N6Click()
{
    // The menu keeps append enabled even with nothing loaded, so the check is made here.
    if (!loaded)
        return;
    appendBlankPicture(grppic);
    afterCountChange();
}

void TForm3::bulkOffsets(bool x, bool y)
{
    bool okFrom = false, okTo = false, okX = true, okY = true;
    // toInt fails on empty or non-numeric text, and that cancels the command below.
    const int from = Edit4->text().trimmed().toInt(&okFrom);
    const int to = Edit5->text().trimmed().toInt(&okTo);
    const int dx = x ? Edit6->text().trimmed().toInt(&okX) : 0;
    const int dy = y ? Edit7->text().trimmed().toInt(&okY) : 0;
    // The operator comes from ComboBox3's text, one of = + - * /.
    const std::optional<OffsetOperator> op = offsetOperatorFromText(ComboBox3->currentText());
    if (!okFrom || !okTo || !okX || !okY || !op)
        return;  // a field that is not a number cancels silently
    QString error;
    // Only the axes the button names are passed; the other is nullopt. A failure shows
    // applyOffsets' own error text.
    if (!applyOffsets(grppic, from, to, *op, x ? std::optional<int>(dx) : std::nullopt,
                      y ? std::optional<int>(dy) : std::nullopt, &error))
        m_services.prompts.message(error);
}

// Button8 sets x only, Button9 sets both axes and Button10 sets y only.
void TForm3::Button8Click() { bulkOffsets(true, false); }
void TForm3::Button9Click() { bulkOffsets(true, true); }
void TForm3::Button10Click() { bulkOffsets(false, true); }

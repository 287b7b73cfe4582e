/*
 * Helpers shared by the map editors: they build the picture mode radio group and check its buttons
 * quietly, fall back to RLE pictures, and open the chooser for a mode through the app's editor
 * opener. They also paint a cell's picture into a panel label, bring an editor forward and map Qt
 * mouse buttons to MapButton. The builders name each control through named so tests can find it,
 * and they return the widgets for the caller to place in its layouts. The functions keep no state
 * of their own.
 */
#include "gui/maps/mapeditorparts.h"
#include "core/model/logging.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

QGroupBox* buildModeChoice(QWidget* owner, QButtonGroup*& buttons)
{
    auto* group = new QGroupBox(QStringLiteral("贴图模式选择"));
    group->setObjectName(QStringLiteral("pictureModeGroup"));  // RadioGroup1
    auto* row = new QHBoxLayout(group);
    buttons = new QButtonGroup(owner);
    // Ids count from 0 in caption order, and checkModeButton looks buttons up by modeValue, so
    // this order must match the modes' values.
    int id = 0;
    for (const char* item : {"原始rle贴图", "PNG打包", "PNG文件夹"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(item));
        radio->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // never cut its text
        buttons->addButton(radio, id++);
        row->addWidget(radio);
    }
    return group;
}

void checkModeButton(QButtonGroup* buttons, TMapEditMode mode)
{
    // The blocker keeps the group from emitting while the button is checked. A mode with no button
    // is left unchecked without a message.
    const QSignalBlocker block(buttons);
    if (QAbstractButton* b = buttons->button(modeValue(mode)))
        b->setChecked(true);
}

bool loadRleFallback(MapPictures& pictures, const GameContext& ctx, const MapPictureKeys& keys)
{
    QString error;
    // The reason goes only to the log, and the caller decides what to tell the user.
    if (pictures.load(TMapEditMode::RLEMode, ctx.config, keys, &error))
        return true;
    qCWarning(lcMaps).noquote() << keys.modeKey << "pictures, RLE mode:" << error;
    return false;
}

void openPictureChooser(AppServices& app, TMapEditMode mode, const MapPictureKeys& keys)
{
    // Without an editor opener nothing happens.
    if (!app.openEditor)
        return;
    const GameContext& ctx = app.ctx;
    if (mode == TMapEditMode::RLEMode) {
        // The viewer is called by slot name, so showGroup must stay invocable with two QString
        // arguments.
        if (QWidget* viewer = app.openEditor(QStringLiteral("PictureGroupViewer")))
            QMetaObject::invokeMethod(viewer, "showGroup", Q_ARG(QString, ctx.config.gameFile(keys.idx)),
                                      Q_ARG(QString, ctx.config.gameFile(keys.grp)));
        return;
    }
    // The IMZ mode opens the pack file, and any other non-RLE mode opens the picture folder. The
    // bool tells the editor which of the two it got.
    const bool pack = mode == TMapEditMode::IMZMode;
    if (QWidget* imz = app.openEditor(QStringLiteral("ImzEditor")))
        QMetaObject::invokeMethod(imz, "showPack", Q_ARG(QString, ctx.config.gameFile(pack ? keys.imz : keys.pngFolder)),
                                  Q_ARG(bool, pack));
}

void showPanelPicture(QLabel* image, const MapPictures& pictures, int picture)
{
    // A fresh white image the label's size is made each time, so an earlier picture never shows
    // through.
    QImage img(image->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (picture >= 0)
        pictures.drawUnanchored(img, picture, 0, 0);
    image->setPixmap(QPixmap::fromImage(img));
}

void bringEditorToFront(QWidget* editor)
{
    // Inside an MDI area the sub-window is made active and raised as well as the editor itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
    }
    editor->raise();
    editor->activateWindow();
}

MapButton mapButton(Qt::MouseButton button)
{
    // Any button other than left and right becomes Other.
    return button == Qt::LeftButton ? MapButton::Left : button == Qt::RightButton ? MapButton::Right : MapButton::Other;
}

QPushButton* addButton(QLayout* layout, const char* caption, const char* name)
{
    auto* b = named(new QPushButton(QString::fromUtf8(caption)), name);
    layout->addWidget(b);
    return b;
}

QLabel* buildPanelImage()
{
    auto* image = new QLabel;
    image->setFixedSize(110, 110);
    image->setFrameShape(QFrame::Box);
    return image;
}

QGroupBox* buildPictureGrid(const std::array<const char*, 4>& captions, const std::array<const char*, 4>& numberNames,
                            std::array<QLabel*, 4>& numbers, std::array<QLabel*, 4>& images)
{
    auto* group = new QGroupBox(QStringLiteral("当前贴图"));
    auto* grid = new QGridLayout(group);
    for (size_t i = 0; i < 4; ++i) {
        // Each item takes three grid rows: caption, number and image. Items 0 and 1 fill rows 0 to
        // 2 and items 2 and 3 fill rows 3 to 5; for example, i = 3 gives row 3, column 1.
        const int row = int(i / 2) * 3;
        const int column = int(i % 2);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i])), row, column);
        numbers[i] = named(new QLabel(QStringLiteral("0")), numberNames[i]);
        grid->addWidget(numbers[i], row + 1, column);
        images[i] = buildPanelImage();
        grid->addWidget(images[i], row + 2, column);
    }
    return group;
}

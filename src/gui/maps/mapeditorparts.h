#pragma once
// Pieces the three map editors share: the picture mode radio group, the
// picture chooser of a mode, a cell picture panel image, bringing an editor
// to the front, the mouse buttons the models know, and small builders of
// the controls they have in common.

#include "core/maps/mapbutton.h"
#include "core/maps/mappictures.h"
#include "gui/common/appservices.h"

#include <QLatin1String>
#include <Qt>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

/// `widget` with its object name, by which tests find it.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

/// A button `caption` named `name` at the end of `layout`.
QPushButton* addButton(QLayout* layout, const char* caption, const char* name);
/// A framed 110 x 110 label that shows a cell's picture.
QLabel* buildPanelImage();
/// "当前贴图": four captions over their numbers (named by `numberNames`) and
/// pictures, two a row.
QGroupBox* buildPictureGrid(const std::array<const char*, 4>& captions, const std::array<const char*, 4>& numberNames,
                            std::array<QLabel*, 4>& numbers, std::array<QLabel*, 4>& images);

/// "贴图模式选择" (RadioGroup1) with "原始rle贴图", "PNG打包", "PNG文件夹";
/// the buttons' ids are the modes' values.
QGroupBox* buildModeChoice(QWidget* owner, QButtonGroup*& buttons);
/// Checks the button of `mode` without running its handler.
void checkModeButton(QButtonGroup* buttons, TMapEditMode mode);

/// After the remembered mode failed at opening: the RLE pictures, loaded
/// quietly (the reason is logged); false when they cannot be read either.
bool loadRleFallback(MapPictures& pictures, const GameContext& ctx, const MapPictureKeys& keys);

/// Opens or fronts the chooser of the mode: the group viewer with the idx and
/// grp files, or the imz editor with the pack or the picture folder.
void openPictureChooser(AppServices& app, TMapEditMode mode, const MapPictureKeys& keys);

/// A panel image cleared to white with `picture` at its top-left (none when negative).
void showPanelPicture(QLabel* image, const MapPictures& pictures, int picture);

/// The editor (inside its MDI sub-window when it has one) becomes the active window.
void bringEditorToFront(QWidget* editor);

MapButton mapButton(Qt::MouseButton button);

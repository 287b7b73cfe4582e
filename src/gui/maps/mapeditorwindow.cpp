/*
 * Gives every map editor window its shared lifecycle: the constructor only makes the 25 ms view
 * timer, and the subclass builds its controls and calls trackUnsavedWork before open, since
 * writeFiles and the undo buttons use m_undo. open runs the subclass's formCreate; on success it
 * connects the controls and starts the timer, whose ticks go to viewTick, and on failure it queues
 * a close. The picture mode is read from the ini's File section, and setEditMode writes it back
 * only after its pictures load and applyMode has run. Saving, module import and export send each
 * failure through failed, which logs the reason and shows the user a message.
 */
#include "gui/maps/mapeditorwindow.h"
#include "gui/common/dialogfolders.h"
#include "core/maps/exchangefiles.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/mapmessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// Only the view timer is made here; m_scroll and m_mapImage stay null until the subclass builds
// its controls, so showEvent and scrollToCell check m_scroll first.
MapEditorWindow::MapEditorWindow(AppServices& app, const char* name, MapModeNames names, QWidget* parent)
    : QWidget(parent), m_app(app), m_pictures(app.ctx.config.iniPath), m_names(names)
{
    setObjectName(QLatin1String(name));
    // The close queued by a failed open therefore also destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    m_viewTimer = new QTimer(this);
    m_viewTimer->setInterval(25);
    // The timer is not started until open succeeds, so no tick reaches a model that formCreate has
    // not loaded.
    connect(m_viewTimer, &QTimer::timeout, this, [this] { viewTick(); });
}

MapEditorWindow::~MapEditorWindow() = default;

// Room for a good part of the map beside the panels; the main window's free
// area may make it smaller.
QSize MapEditorWindow::sizeHint() const
{
    return QSize(1100, 760);
}

void MapEditorWindow::trackUnsavedWork(std::function<bool()> save)
{
    // The undo is parented to this window and goes with it; `save` is what it calls when the
    // unsaved-work question is answered by saving.
    m_undo = new EditorUndo(this, m_app.prompts, std::move(save));
}

bool MapEditorWindow::open()
{
    // close is queued rather than called because open runs inside the subclass constructor: the
    // caller still gets the object, can read openFailed, and the window is deleted once the event
    // loop runs.
    if (!formCreate()) {
        m_openFailed = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    connectControls();
    m_viewTimer->start();
    return true;
}

void MapEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show centres the view, and not at all when scrollToCell has already placed it
    // or there is no scroll area.
    if (m_centred || !m_scroll)
        return;
    m_centred = true;
    // Start with the middle of the map's diamond in view.
    QTimer::singleShot(0, this, [this] {
        // Deferred because the scroll ranges are only right after the first show's layout; half of
        // each maximum puts the image's middle in view, e.g. a maximum of 2000 gives 1000.
        m_scroll->horizontalScrollBar()->setValue(m_scroll->horizontalScrollBar()->maximum() / 2);
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum() / 2);
    });
}

void MapEditorWindow::scrollToCell(QPoint cell)
{
    if (!m_scroll)
        return;
    // Marks the view as placed so the first showEvent does not move it back to the map's middle.
    m_centred = true;
    // Once now and once more when a window opened for this has been laid out.
    auto scroll = [this, cell] {
        const QPoint at = anchorOf(cell);
        // The half-viewport margins keep the anchor at least that far from each edge, which puts
        // it near the centre wherever the map is large enough.
        m_scroll->ensureVisible(at.x(), at.y(), m_scroll->viewport()->width() / 2, m_scroll->viewport()->height() / 2);
    };
    scroll();
    QTimer::singleShot(0, this, scroll);
}

void MapEditorWindow::openPictureMode()
{
    const IniFile ini(m_app.ctx.config.iniPath);
    // 0 is read when the key is absent.
    const TMapEditMode remembered =
        modeFromValue(ini.readInt(QStringLiteral("File"), QLatin1String(m_names.iniKey), 0));
    // setEditMode has already shown its message and kept the previous pictures; RLE is tried only
    // when it was not RLE that failed, and when the fallback fails too no mode is applied.
    if (!setEditMode(remembered) && remembered != TMapEditMode::RLEMode &&
        loadRleFallback(m_pictures, m_app.ctx, pictureKeys()))
        applyMode(TMapEditMode::RLEMode);
}

bool MapEditorWindow::setEditMode(TMapEditMode mode)
{
    QString error;
    // Loading before applyMode is what lets a failure leave the pictures and the mode as they
    // were.
    if (!m_pictures.load(mode, m_app.ctx.config, pictureKeys(), &error)) {
        // The previous pictures stay loaded: the editor goes on in its mode.
        failed(modeFailureMessage(mode),
               QStringLiteral("%1 pictures, mode %2").arg(QLatin1String(m_names.logName)).arg(modeValue(mode)), error);
        // The radio the user clicked is already checked, so the mode still in use is checked
        // again.
        checkModeButton(m_modeChoice, editMode());
        return false;
    }
    applyMode(mode);
    // Written from editMode() after applyMode, so the ini never remembers a mode whose pictures
    // failed.
    IniFile::writeKey(m_app.ctx.config.iniPath, QStringLiteral("File"), QLatin1String(m_names.iniKey),
                      QString::number(modeValue(editMode())));
    return true;
}

void MapEditorWindow::choosePictures()
{
    openPictureChooser(m_app, editMode(), pictureKeys());
}

bool MapEditorWindow::droppedPictureFits() const
{
    // Any mode but RLE draws from the IMZ pictures, so a drag fits when its source flag matches; a
    // negative index means nothing is being dragged.
    const bool packMode = editMode() != TMapEditMode::RLEMode;
    return m_app.draggedPicture >= 0 && m_app.draggedFromImz == packMode;
}

void MapEditorWindow::connectMapControls()
{
    // The strip starts hidden (layOut); showing it asks for a redraw, hiding it does not.
    connect(m_moreSettings, &QCheckBox::toggled, this, [this](bool on) {
        m_settingsStrip->setVisible(on);
        if (on)
            requestRedraw();
    });
    // A failed mode change puts the radio back to the old mode inside setEditMode.
    connect(m_modeChoice, &QButtonGroup::idClicked, this, [this](int id) { setEditMode(modeFromValue(id)); });
    connect(m_mapImage, &MapImageWidget::pressed, this, &MapEditorWindow::mouseDown);
    connect(m_mapImage, &MapImageWidget::released, this, &MapEditorWindow::mouseUp);
    // Moves only record the point; the next view tick turns it into a hovered cell through
    // followMouse.
    connect(m_mapImage, &MapImageWidget::moved, this, [this](QPoint at) { m_mouse = at; });
    // Off the map nothing is hovered: the preview goes and the view tick keeps it gone.
    connect(m_mapImage, &MapImageWidget::left, this, [this] {
        // -10000 is the off-map marker followMouse tests for; with m_hovered set to it too, the
        // next tick finds no change and draws no overlay.
        m_mouse = m_hovered = QPoint(-10000, -10000);
        // A fresh copy of the clean image wipes the previous hover drawings.
        m_working = m_clean.image().copy();
        showWorking();
    });
    connect(m_mapImage, &MapImageWidget::dropped, this, &MapEditorWindow::pictureDropped);
}

bool MapEditorWindow::writeFiles(const std::function<bool(QString*)>& write, const QString& what)
{
    // Refusal writes nothing and returns false.
    if (!m_loadState.allowSave(m_app.prompts))
        return false;
    QString error;
    // The writer reports its reason through the string; the reason goes only to the log, and the
    // unsaved mark stays.
    if (!write(&error)) {
        failed(QStringLiteral("保存失败！"), what, error);
        return false;
    }
    m_undo->markSaved();
    return true;
}

bool MapEditorWindow::readModule(const ModuleFiles& files, int layers, Tmap& block)
{
    // The filter is in "description|pattern" pairs with an all-files pair added; an empty path
    // means the dialog was cancelled.
    const QString path =
        DialogFolders(m_app.prompts, m_app.ctx.config).openFile(QStringLiteral("module"), QString(), files.filter + QStringLiteral("|All files (*.*)|*.*"));
    if (path.isEmpty())
        return false;
    QString error;
    if (!readModuleFile(path, layers, block, &error)) {
        failed(QStringLiteral("地图错误！"), QStringLiteral("importing a ") + files.logName, error);
        return false;
    }
    return true;
}

bool MapEditorWindow::exportModule(const ModuleFiles& files, bool allLayers, const Tmap* held)
{
    // This is the only false return: export needs the all-layers operation and a dragged-out area.
    if (!allLayers) {
        message(QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        return false;
    }
    const QString name = DialogFolders(m_app.prompts, m_app.ctx.config).saveFile(QStringLiteral("module"), QString(), files.filter);
    // A cancelled dialog or no held block writes nothing yet still counts as not refused.
    if (name.isEmpty() || !held)
        return true;
    // The preview is drawn from the held block with the current pictures and palette and written
    // into the file beside it.
    const QImage preview = blockPreviewPicture(*held, m_pictures, m_app.ctx.pictures.paletteTable, files.kind);
    QString error;
    // A failed write is logged and shown but still returns true, as the export was not refused.
    if (!writeModuleFile(name, files.ext, *held, preview, nullptr, &error))
        failed(QStringLiteral("保存失败！"), QStringLiteral("exporting a ") + files.logName, error);
    return true;
}

void MapEditorWindow::message(const QString& text)
{
    m_app.prompts.message(text);
}

void MapEditorWindow::failed(const QString& text, const QString& what, const QString& reason)
{
    qCWarning(lcMaps).noquote() << what << ":" << reason;
    message(text);
}

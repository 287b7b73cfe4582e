// BattleDataEditor: opening, the battle list, the thumbnail and the mouse on it.
#include "gui/maps/battledataeditor.h"
#include "core/events/battledata.h"
#include "core/events/battlelist.h"
#include "core/events/battlemarkers.h"
#include "core/maps/mapfiles.h"
#include "core/maps/warthumbnail.h"
#include "core/model/inifile.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"
#include "gui/common/sheetroutes.h"
#include "gui/common/columnvaluelist.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/common/undobuttons.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QStatusBar>

BattleDataEditor::BattleDataEditor(AppServices& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_pictures(app.ctx.config.iniPath)
{
    // Closing the window destroys the editor along with its model, pictures and undo stack.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // The undo stack is given writeBattles as its way to save, so a save it asks for goes through
    // the same checks and rereading as the save button.
    m_undo = new EditorUndo(this, m_app.prompts, [this] { return writeBattles(); });
    // findChild looks the delete button up by the object name buildControls gave it, so this must
    // come after buildControls or the undo buttons have nothing to follow.
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("deleteBattleButton")), *m_undo);
    formCreate();
    // Handlers are connected last, so nothing set on the controls while building and opening runs
    // a command on a model that is not loaded yet.
    connectControls();
}

BattleDataEditor::~BattleDataEditor() = default;

void BattleDataEditor::formCreate()
{
    // loadPictures reads WarEditMode, so the mode must come from the ini first.
    readWModeIni();
    m_scaleValue = readScale();
    {
        // Blocked so that setting the spin box does not run setScale, which would redraw and write
        // the value back to the ini.
        const QSignalBlocker block(m_scale);
        m_scale->setValue(m_scaleValue);
    }
    m_model.setLayout(m_app.ctx.events.WarLayout);
    QString error;
    // Only the success is stored; the error text waits until the list and drop-down show whatever
    // the model holds.
    m_loadState.setLoaded(m_model.load(warDefinePath(), &error));
    QString fieldError;
    // A missing field table is only logged: shownField then finds no map and the thumbnail is
    // drawn from a null field.
    if (!loadWarFields(m_app.ctx.config, m_fields, &fieldError))
        qCWarning(lcMaps).noquote() << "battle fields for the thumbnail:" << fieldError;
    loadPictures();
    // Only the value 1 keeps the selection; a missing key reads as 0 and any other number also
    // means off.
    const bool keep = IniFile(m_app.ctx.config.iniPath).readInt(QStringLiteral("W_Modify"), QStringLiteral("selectcontinue"), 0) == 1;
    {
        const QSignalBlocker block(m_keepSelection);
        m_keepSelection->setChecked(keep);
    }
    // The checkbox signal was blocked, so the model flag is set here directly.
    m_model.keepSelectionAfterMove = keep;
    fillBattleChoice();
    displayW();
    // After a failed read neither the damage check nor the thumbnail runs.
    if (!m_loadState.loaded()) {
        failed(QStringLiteral("打开战斗数据出错！"), QStringLiteral("reading the battle data"), error);
        return;
    }
    checkDamage();
    // redoThumbnail fails only when the stretched picture comes back null; the reason gives its
    // side, e.g. scale 3 gives 384.
    if (!redoThumbnail())
        failed(QStringLiteral("显示战斗缩略图出错！"), QStringLiteral("drawing the thumbnail"),
               QStringLiteral("no memory for a %1 pixel square").arg(128 * m_scaleValue));
}

void BattleDataEditor::readWModeIni()
{
    const IniFile ini(m_app.ctx.config.iniPath);
    // WarMode in section File, default 0, is turned into an edit mode.
    WarEditMode = modeFromValue(ini.readInt(QStringLiteral("File"), QStringLiteral("WarMode"), 0));
}

// The thumbnail shows what it can: the remembered mode's pictures, else the
// RLE pictures as the battle map editor falls back to, else a black field.
void BattleDataEditor::loadPictures()
{
    m_pictures.setPalette(m_app.ctx.pictures.paletteTable);
    const MapPictureKeys keys = MapPictureKeys::war(m_app.ctx.config);
    QString error;
    if (m_pictures.load(WarEditMode, m_app.ctx.config, keys, &error))
        return;
    qCWarning(lcMaps).noquote() << "battle field pictures, mode" << modeValue(WarEditMode) << ":" << error;
    // The RLE fallback is tried only when another mode failed; when it loads, the mode becomes RLE
    // so editMode() reports the pictures actually loaded.
    if (WarEditMode != TMapEditMode::RLEMode && loadRleFallback(m_pictures, m_app.ctx, keys))
        WarEditMode = TMapEditMode::RLEMode;
}

int BattleDataEditor::readScale() const
{
    const IniFile ini(m_app.ctx.config.iniPath);
    // A missing key gives DefaultScale, and a stored value outside MinScale..MaxScale is pulled to
    // the nearer bound.
    const int s = ini.readInt(QStringLiteral("file"), QStringLiteral("warsmallmapsize"), warthumb::DefaultScale);
    return std::clamp(s, warthumb::MinScale, warthumb::MaxScale);
}

QString BattleDataEditor::warDefinePath() const
{
    return m_app.ctx.config.gameFile(m_app.ctx.config.files.WarDefine);
}

void BattleDataEditor::failed(const QString& text, const QString& what, const QString& reason)
{
    qCWarning(lcEvents).noquote() << what << warDefinePath() << ":" << reason;
    m_app.prompts.message(text);
}

void BattleDataEditor::fillBattleChoice()
{
    // One item per battle, named from the model; the index then follows the model's current
    // battle.
    const QSignalBlocker block(m_battleChoice);
    m_battleChoice->clear();
    for (int n = 0; n < m_model.battleCount(); ++n)
        m_battleChoice->addItem(warName(m_model.file(), n, m_app.ctx.config.run.datacode));
    m_battleChoice->setCurrentIndex(m_model.battle());
}

void BattleDataEditor::displayW()
{
    QStringList lines;
    // With no battle shown the list is emptied.
    if (const TRdata* battle = m_model.shownBattle()) {
        const QFontMetrics metrics = m_list->fontMetrics();
        // Widths are measured in the list's own font, so warLineText can line up columns in the
        // pixels actually drawn.
        const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
        for (const TWselect& e : m_model.entries())
            lines << warLineText(m_app.ctx.records.BaseRFile, *battle, e, m_app.ctx.config.run.datacode, width);
    }
    m_list->setLines(lines);
}

// The list and, while it is shown, the thumbnail of the battle now shown.
void BattleDataEditor::showBattle()
{
    displayW();
    // When the thumbnail is hidden, or redrawing it fails, only the markers are drawn again over
    // the kept clean picture; a successful redo already draws them.
    if (!m_showThumbnail->isChecked() || !redoThumbnail())
        drawWarPos();
}

void BattleDataEditor::selectBattle(int n)
{
    m_model.selectBattle(n);
    const QSignalBlocker block(m_battleChoice);
    // The drop-down takes the model's battle rather than n, so it shows whatever the model settled
    // on.
    m_battleChoice->setCurrentIndex(m_model.battle());
    showBattle();
}

// Undone, the import brings back the battles and the one shown before it;
// done or redone, battle 0 shows. The unsaved mark follows the undo stack.
void BattleDataEditor::importBattles(TWfile imported)
{
    // Both sides are whole copies: undo restores the old battles and the battle shown before, redo
    // puts back the imported file and shows battle 0.
    m_undo->change(QStringLiteral("导入Excel"), BattleList{battles(), m_model.battle()}, BattleList{std::move(imported), 0},
                   [this](const BattleList& list) { showBattleList(list); });
}

void BattleDataEditor::showBattleList(const BattleList& list)
{
    battles() = list.file;
    // The model is refreshed before the drop-down is refilled from it.
    m_model.refresh();
    fillBattleChoice();
    selectBattle(list.shown);
}

const Tmap* BattleDataEditor::shownField() const
{
    const int n = m_model.fieldNumber();
    // A negative or too large field number gives no field, e.g. field 5 with 3 maps loaded is
    // null.
    return n >= 0 && n < int(m_fields.map.size()) ? &m_fields.map[size_t(n)] : nullptr;
}

bool BattleDataEditor::redoThumbnail()
{
    const QImage view = drawWarThumbnailView(shownField(), m_pictures, m_app.ctx.pictures.paletteTable);
    QImage stretched = stretchWarThumbnail(view, m_scaleValue);
    // On failure m_clean keeps the previous picture and the caller decides what to tell.
    if (stretched.isNull()) {
        qCWarning(lcMaps).noquote() << "drawing the battle thumbnail: no picture at scale" << m_scaleValue;
        return false;
    }
    // The clean picture is kept without markers so moving or selecting redraws only the markers.
    m_clean = std::move(stretched);
    drawWarPos();
    return true;
}

void BattleDataEditor::drawWarPos()
{
    // The markers go on a fresh copy each time; with no clean picture the widget is still given
    // the empty image.
    m_shown = m_clean;
    if (!m_shown.isNull())
        ::drawWarPos(m_shown, m_model.positions(), m_model.selected(), m_scaleValue);
    m_image->setImage(m_shown);
}

void BattleDataEditor::setScale(int scale)
{
    m_scaleValue = std::clamp(scale, warthumb::MinScale, warthumb::MaxScale);
    // The field is redrawn only while shown; the ini still gets the clamped scale when the redraw
    // fails.
    if (m_showThumbnail->isChecked() && !redoThumbnail())
        m_app.prompts.message(QStringLiteral("显示战斗缩略图出错！"));
    IniFile::writeKey(m_app.ctx.config.iniPath, QStringLiteral("file"), QStringLiteral("warsmallmapsize"),
                      QString::number(m_scaleValue));
}

void BattleDataEditor::showThumbnail(bool on)
{
    m_image->setVisible(on);
    // setScale skips the redraw while hidden, so turning the thumbnail on draws it again at the
    // current scale.
    if (on && !redoThumbnail())
        m_app.prompts.message(QStringLiteral("显示战斗缩略图出错！"));
}

void BattleDataEditor::setKeepSelection(bool on)
{
    m_model.keepSelectionAfterMove = on;
    // Written as 1 or 0, matching the check formCreate reads back.
    IniFile::writeKey(m_app.ctx.config.iniPath, QStringLiteral("W_Modify"), QStringLiteral("selectcontinue"),
                      on ? QStringLiteral("1") : QStringLiteral("0"));
}

void BattleDataEditor::thumbnailPressed(QPoint at, Qt::MouseButton button)
{
    const TRdata* shown = m_model.shownBattle();
    if (button != Qt::LeftButton || !shown)
        return;
    const int battle = m_model.battle();
    // The battle is copied before the click, so a move can become an undo step holding the old
    // values.
    TRdata before = *shown;
    // The pixel under the mouse is turned into a field cell at the current scale.
    switch (m_model.click(warThumbnailCell(at, m_scaleValue))) {
    case BattleEditModel::Click::Nothing:
        return;
    case BattleEditModel::Click::Moved:
        // A move changes the battle's values, so it is recorded and the list rebuilt; a selection
        // only needs the markers redrawn, and Nothing returns without drawing.
        recordShownBattle(QStringLiteral("移动位置"), battle, std::move(before));
        displayW();
        break;
    case BattleEditModel::Click::Selected:
        break;
    }
    drawWarPos();
}

void BattleDataEditor::thumbnailHovered(QPoint at)
{
    m_hoverBar->showMessage(m_model.hoverText(warThumbnailCell(at, m_scaleValue)));
}

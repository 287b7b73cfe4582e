#pragma once
// Designer name: TForm10.
// BattleDataEditor "战斗数据编辑": edits the battle data file. Lists the values of one
// battle, edits them (references through RecordPicker), adds and removes battles,
// saves, and shows the battle field as a thumbnail on which both sides'
// starting positions are marked and moved with the mouse. The rules live in
// BattleEditModel; this window turns input into model calls and draws. Every
// change is an undo step keeping only the battles it replaced.

#include "core/events/battleeditmodel.h"
#include "core/maps/mappictures.h"
#include "gui/common/appservices.h"
#include "gui/common/usagequery.h"
#include "gui/common/editorloadstate.h"
#include "core/model/replacestep.h"

#include <QImage>
#include <QWidget>
#include <memory>

class ColumnValueList;
class EditorUndo;
class MapImageWidget;
class QCheckBox;
class QComboBox;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class SheetRoutes;
class RecordPicker;

class BattleDataEditor : public QWidget {
    Q_OBJECT
public:
    explicit BattleDataEditor(AppServices& app, QWidget* parent = nullptr);
    ~BattleDataEditor() override;
    QSize sizeHint() const override { return QSize(1100, 680); }

    // ---- for the spreadsheet routes
    /// The editor's copy of the battle file.
    TWfile& battles() { return m_model.file(); }
    // The four spreadsheet buttons: the battles out to a workbook and back in.
    void exportSheetViaProgram();  // Button5 "导出Excel"
    void importSheetViaProgram();  // Button6 "导入Excel"
    void exportSheetFile();        // Button11 "导出Excel(快速)"
    void importSheetFile();        // Button12 "导入Excel(快速)"

    // ---- state a test may look at
    BattleEditModel& model() { return m_model; }
    const QImage& thumbnail() const { return m_shown; }
    const QImage& cleanThumbnail() const { return m_clean; }
    int scale() const { return m_scaleValue; }
    bool readFailed() const { return !m_loadState.loaded(); }
    TMapEditMode editMode() const { return WarEditMode; }
    ColumnValueList* valueList() const { return m_list; }

    // ---- commands (the buttons, lists and the image call these)
    void readBattles();            // Button1 "读取战斗文件"
    void checkDamage();
    void saveBattles();            // Button2 "保存战斗文件"
    void addBattle();              // Button3 "新增战斗到最后"
    void deleteLastBattle();       // Button4 "删除最后一个战斗"
    void selectBattle(int n);      // ComboBox1 selection
    void findBattleUsages();       // "查找引用": the places that name the shown battle
    void clickLine(int line);      // ListBox1 click
    void editLine(int line);       // ListBox1 double click
    void setScale(int scale);      // SpinEdit1 "比例："
    void showThumbnail(bool on);   // CheckBox1 "显示缩略图"
    void setKeepSelection(bool on);  // CheckBox2 "使用鼠标设定位置后不取消选择"
    void thumbnailPressed(QPoint at, Qt::MouseButton button);  // Image1 mouse down
    void thumbnailHovered(QPoint at);                          // Image1 mouse move

private:
    /// A query for battle `n`.
    UsageQuery battleQuery(int n);
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildThumbnailPanel();
    void connectControls();

    // Opening and the ini.
    void formCreate();
    void readWModeIni();
    void loadPictures();
    int readScale() const;

    // Lists and drawing.
    void fillBattleChoice();
    void displayW();
    void showBattle();
    bool redoThumbnail();
    void drawWarPos();
    const Tmap* shownField() const;

    // Editing one value.
    BattleEditModel::Effect editString(int line, const TRdatasingle& v);
    BattleEditModel::Effect editNumber(int line, const TRdatasingle& v);
    BattleEditModel::Effect editReference(int line, const TRdatasingle& v, int category);
    RecordPicker* picker();
    void afterEdit(int line, const BattleEditModel::Effect& effect);
    bool writeBattles();
    void recordBattles(const QString& text, RangeChange<std::vector<TRdata>> change, int shown);
    void recordShownBattle(const QString& text, int battle, TRdata before);
    void showAfterStep(int battle);
    void failed(const QString& text, const QString& what, const QString& reason);
    QString warDefinePath() const;
    SheetRoutes& sheets();
    // A spreadsheet import: the battles and the one shown, swapped as one undo step.
    struct BattleList {
        TWfile file;
        int shown = 0;
    };
    void importBattles(TWfile imported);
    /// After the battles were replaced: name and map lines found again, the
    /// drop-down refilled, the battle shown.
    void showBattleList(const BattleList& list);

    AppServices& m_app;
    BattleEditModel m_model;
    EditorLoadState m_loadState;
    MapPictures m_pictures;
    Tmapstruct m_fields;
    TMapEditMode WarEditMode = TMapEditMode::RLEMode;
    QImage m_view;   // the battle field drawn at full size
    QImage m_clean;  // the view stretched onto the thumbnail, no markers
    QImage m_shown;  // the thumbnail with the markers
    int m_scaleValue = 3;
    RecordPicker* m_ownPicker = nullptr;
    EditorUndo* m_undo = nullptr;
    std::unique_ptr<SheetRoutes> m_sheets;  // Button5, Button6, Button11, Button12

    QComboBox* m_battleChoice = nullptr;   // ComboBox1 "选择战斗"
    ColumnValueList* m_list = nullptr;     // ListBox1
    QCheckBox* m_showThumbnail = nullptr;  // CheckBox1 "显示缩略图"
    QCheckBox* m_keepSelection = nullptr;  // CheckBox2 "使用鼠标设定位置后不取消选择"
    QSpinBox* m_scale = nullptr;           // SpinEdit1 "比例："
    MapImageWidget* m_image = nullptr;     // Image1
    QScrollArea* m_scroll = nullptr;       // ScrollBox1
    QStatusBar* m_hoverBar = nullptr;      // StatusBar1: the hovered cell and position
    QStatusBar* m_noteBar = nullptr;       // StatusBar2: the note of the clicked value
};

#pragma once
// Designer name: TForm89.
// HeadPortraitEditor "zu头像编辑": pages through the zu remake's head portrait group one
// portrait at a time (numbered from 1), replaces a portrait by a PNG file,
// saves the pair and exports every portrait to PNG files (PortraitPngExportDialog).
// Each replacement is an undo step keeping the portrait it replaced;
// opening another pair with unsaved changes asks first.

#include "core/pictures/picturegroup.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class ClickLabel;
class EditorUndo;
class PictureFilesPicker;
class PngExportDialog;
class QLabel;
class QPushButton;

class HeadPortraitEditor : public QWidget {
    Q_OBJECT
public:
    explicit HeadPortraitEditor(AppServices& services, QWidget* parent = nullptr);
    ~HeadPortraitEditor() override;
    /// The size it opens at in the main window.
    QSize sizeHint() const override;

    const PictureGroup& group() const { return m_group; }
    int portraitCount() const { return int(m_group.size()); }
    /// The portrait shown, 1..count (0 when none is loaded).
    int currentPortrait() const { return m_current; }
    /// What the portrait box shows.
    const QImage& shownPortrait() const { return m_shown; }

    void openFiles();         // Button3Click "打开文件"
    void saveFiles();         // Button4Click "保存文件"
    void previous();          // Button5Click "<<"
    void next();              // Button6Click ">>"
    void back10();            // Button9Click "-10"
    void forward10();         // Button8Click "+10"
    void replacePortrait();   // Button7Click "替换当前图片"
    void exportPortraits();   // Button10Click "导出头像到PNG"

    /// Replaceable for tests: the export window's modal run.
    std::function<void(PngExportDialog& dialog)> execExport;

private:
    void buildUi();
    QWidget* buildFileRows();
    void fillConfiguredPaths();
    QWidget* buildCommandRow();
    QWidget* buildPagingRow();
    QPushButton* button(const QString& text, const QString& name, void (HeadPortraitEditor::*slot)(), QWidget* parent);
    void page(int step);
    void showNumber();
    void drawPNG(int num);
    PngExportDialog* exportDialog();
    bool writeFiles(const QString& idxPath, const QString& grpPath);
    void showPortrait(int num);

    AppServices& m_services;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    QString m_fileIdx, m_fileGrp;  // the pair the portraits were read from or last saved to
    std::unique_ptr<PngExportDialog> m_ownExport;
    PictureGroup m_group;
    int m_current = 0;
    QImage m_shown;

    PictureFilesPicker* m_files = nullptr;  // Edit1, Edit2, Button1 "选择idx", Button2 "选择grp"
    QLabel* m_number = nullptr;       // Label3
    ClickLabel* m_image = nullptr;    // Image1
};

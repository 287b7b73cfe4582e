#pragma once
// Designer name: TForm94.
// "PNG批量导入": a list of PNG files, each with its offsets or kept as
// a PNG picture, appended to the end of a picture group. The files are
// encoded on a worker thread while the window is disabled (only its stop
// button works); the pair is replaced only after the whole list was encoded,
// in one save, so a stopped or failed batch leaves it as it was. Closing the
// window or quitting the program stops a running import and says what was
// imported (nothing, unless the save had already begun).

#include "core/pictures/pngbatchimport.h"
#include "gui/common/appservices.h"
#include "gui/common/stoppablejob.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class JobControl;
class JobThread;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class OffsetDialog;
class PictureFilesPicker;

class PngBatchImportWindow : public QWidget, public StoppableJob {
    Q_OBJECT
public:
    explicit PngBatchImportWindow(AppServices& services, QWidget* parent = nullptr);
    ~PngBatchImportWindow() override;
    /// The size it opens at in the main window.
    QSize sizeHint() const override;

    const std::vector<PngImportEntry>& entries() const { return m_entries; }
    bool isImporting() const;

    void chooseConfiguredGroup(int index);  // ComboBox1Change
    void addFiles();                        // Button4Click "添加新文件", popup "添加文件"
    void modifyEntry();                     // Button5Click "修改当前选择", popup "修改偏移", double click
    void removeEntries();                   // Button6Click "删除当前选择", popup "删除所选"
    void startImport();                     // Button8Click "开始导入"
    void stopImport();                      // "停止导入"
    void closeWindow();                     // Button7Click "关闭窗口"

    bool jobRunning() const override { return isImporting(); }
    /// Stops a running import, waits for it and says how many pictures it added.
    void stopJobAndReport() override;

    /// Replaceable for tests: the offset dialog's modal run and the popup menu.
    std::function<int(OffsetDialog& dialog)> execOffsetDialog;
    std::function<void(QPoint globalPos)> popupMenu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Outcome;
    void buildUi();
    QWidget* buildFileRows();
    QWidget* buildListButtons();
    QWidget* buildProgressRow();
    void buildMenu();
    QPushButton* button(const QString& text, const QString& name, void (PngBatchImportWindow::*slot)(), QWidget* parent);
    void loadPalette(const QString& path);
    void addEntry(const PngImportEntry& entry);
    PngImportEntry entryFromDialog(const QString& path, const OffsetDialog& dialog) const;
    static void runImport(const std::vector<PngImportEntry>& entries, const PaletteTable& palette, const QString& idx,
                          const QString& grp, JobControl& control, Outcome& outcome);
    void importEnded();
    void setImporting(bool importing);
    OffsetDialog* offsetDialog();

    AppServices& m_services;
    std::unique_ptr<OffsetDialog> m_ownDialog;
    std::vector<PngImportEntry> m_entries;
    PaletteTable m_palette;
    QString m_addFolder;                 // where the next "添加新文件" dialog starts
    JobThread* m_job = nullptr;
    std::shared_ptr<Outcome> m_outcome;  // of the import in progress
    bool m_stoppedByClose = false;       // closing the window or quitting

    QWidget* m_controls = nullptr;        // everything disabled while importing
    PictureFilesPicker* m_files = nullptr;  // Edit1-3, Button1-3 "读取col文件" ..., ComboBox1
    QListWidget* m_list = nullptr;        // ListBox1
    QMenu* m_menu = nullptr;              // PopupMenu1
    QProgressBar* m_progress = nullptr;   // ProgressBar1
    QPushButton* m_stop = nullptr;        // "停止导入"
};

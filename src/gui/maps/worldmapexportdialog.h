#pragma once
// Designer name: TForm93.
// "导出大地图": writes the whole main map, as the main map editor
// holds it, into one 8-bit bitmap file. Kept for the whole run; the editor
// shows it modally with its map and pictures. The drawing runs on a worker
// thread (ToutMAPThread's job) that reports its steps in the memo and stops
// when "停止" is pressed or the dialog closes; a close (or the program's quit)
// during an export then says whether the bitmap was written.

#include "core/maps/mainmapexport.h"
#include "gui/common/appservices.h"
#include "gui/common/stoppablejob.h"
#include "gui/maps/worldmapexporter.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class JobThread;

class WorldMapExportDialog : public QDialog, public WorldMapExporter, public StoppableJob {
    Q_OBJECT
public:
    explicit WorldMapExportDialog(AppServices& app, QWidget* parent = nullptr);
    ~WorldMapExportDialog() override;

    /// Shows the dialog modally for the map and pictures; both must stay
    /// unchanged until it closes.
    void exportMap(const Tmap& map, const MapPictures& pictures) override;
    /// Hands over the map and pictures without showing the dialog (tests).
    void setSource(const Tmap* map, const MapPictures* pictures);
    /// An export is running.
    bool exporting() const;

    bool jobRunning() const override { return exporting(); }
    /// Closes the dialog: the export stops and the user learns whether the file was written.
    void stopJobAndReport() override { done(QDialog::Rejected); }

    // The font and colour dialogs; tests answer them instead.
    std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
    std::function<QColor(const QColor& initial)> chooseColour;

signals:
    /// The export thread ended (written, failed or stopped).
    void exportFinished(bool written);

public slots:
    /// Every way of closing ends here: a running export is stopped and
    /// waited for, then the memo is cleared (`FormClose`).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildTextGroup();
    QWidget* buildScaleRow();
    QWidget* buildFileRow();
    QWidget* buildLayerRow();
    QWidget* buildProgressRow();
    QWidget* buildButtonRow();

    void startExport();     // Button1Click "导出"
    void changeFont();      // Button2Click "修改字体"
    void changeColour();    // Button3Click "更改字体色", Image1Click
    void changeFileName();  // Button4Click "修改保存文件名"
    void stopExport();      // "停止"
    bool readSettings(MainMapExportSettings& settings);
    QString outputPath();
    QString defaultFileName() const;
    void settleFileName();  // Edit2 typed into
    void runThread(MainMapExportJob job);
    MainMapExportJob jobFor(const MainMapExportSettings& settings);
    void threadEnded();
    void waitForThread();
    void addMemoLine(const QString& line);
    void setWorking(bool working);
    void showColour();

    AppServices& m_app;
    const Tmap* m_map = nullptr;
    const MapPictures* m_pictures = nullptr;
    QFont m_font = defaultLabelFont();
    QRgb m_colour = qRgb(255, 255, 0);
    JobThread* m_job = nullptr;       // runs OutMAPThread
    bool m_written = false;
    QString m_reason;
    QString m_path;

    QWidget* m_textGroup = nullptr;        // GroupBox1 "文字设置"
    QCheckBox* m_drawNames = nullptr;      // CheckBox1 "绘制场景名称"
    QPushButton* m_fontButton = nullptr;   // Button2 "修改字体"
    QPushButton* m_colourButton = nullptr; // Button3 "更改字体色"
    QLabel* m_colourSample = nullptr;      // Image1
    QLineEdit* m_scale = nullptr;          // Edit1 "缩放比例"
    QPushButton* m_fileButton = nullptr;   // Button4 "修改保存文件名"
    QLineEdit* m_fileName = nullptr;       // Edit2
    QCheckBox* m_ground = nullptr;         // CheckBox2 "绘制地面层"
    QCheckBox* m_surface = nullptr;        // CheckBox3 "绘制表面层"
    QCheckBox* m_buildings = nullptr;      // CheckBox4 "绘制建筑层"
    QPlainTextEdit* m_memo = nullptr;      // Memo1
    QProgressBar* m_progress = nullptr;    // ProgressBar1
    QPushButton* m_stopButton = nullptr;   // Button6 "停止"
    QPushButton* m_exportButton = nullptr; // Button1 "导出"
    QPushButton* m_closeButton = nullptr;  // Button5 "关闭"
};

#pragma once
// Designer name: TImzPNGeditForm.
// ImzEntryEditor "图片编辑": edits one pack entry on its own copy — the
// anchor offsets (by click or edit boxes) and the frames. "保存" marks the
// copy saved and closes; the opener takes the copy back into its pack only
// when that pack is still the one the entry came from. Offsets and frame
// changes are undo steps; closing with changes not saved asks first.

#include "core/pictures/picturetypes.h"
#include "gui/common/appservices.h"

#include <QDialog>
#include <QRect>
#include <functional>

class EditorUndo;
class ImzClickImage;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

class ImzEntryEditor : public QDialog {
    Q_OBJECT
public:
    ImzEntryEditor(AppServices& services, const TimzPng& entry, QWidget* parent = nullptr);

    /// Fills the window from the entry; in folder mode frames cannot be changed.
    void initial(bool folderMode);

    // The working copy and where the window stands.
    const TimzPng& entry() const { return m_entry; }
    bool saved() const { return m_saved; }
    int currentFrame() const { return m_frame; }    // framenum: 1-based, -1 when there are none
    int stripStart() const { return m_stripStart; }  // preindex: first frame of the strip, 1-based
    /// The current frame with the offset cross, as shown.
    QImage frameView() const;

    // Commands, as the buttons and the mouse run them.
    void save();             // Button1Click "保存"
    void confirmOffsets();   // Button2Click "确认偏移"
    void stripBack();        // Button3Click "<<"
    void stripForward();     // Button4Click ">>"
    void insertFrame();      // Button5Click "插入帧"
    void appendFrame();      // Button6Click "添加帧到最后"
    void deleteFrame();      // Button7Click "删除当前帧"
    void replaceFrame();     // Button8Click "替换当前帧"
    void clickStrip(QPoint pos);  // Image1
    void clickFrame(QPoint pos);  // Image2
    void chooseFrame(int value);  // SpinEdit1
    /// Escape or "close": asks about unsaved changes first.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    QPushButton* button(const QString& text, const QString& name, void (ImzEntryEditor::*slot)());
    void drawPNG(int count);
    void drawMove(QImage& img);
    void drawPrePNG();
    void drawPrePNGToImage(QPainter& p, int count, QRect Rct);
    void afterFrameChange();
    QByteArray pickFrame();
    int frameCount() const { return int(m_entry.framedata.size()); }
    bool saveQuietly();
    void changeOffsets(QPoint offsets);
    void showOffsets(QPoint offsets);
    void changeFrames(const QString& step, const std::function<void()>& change);
    void afterFramesRestored();

    AppServices& m_services;
    TimzPng m_entry;          // tempimzPNG
    int m_frame = -1;         // framenum
    int m_stripStart = -1;    // preindex
    bool m_saved = false;
    bool m_filling = false;
    EditorUndo* m_undo = nullptr;
    bool m_closeAsked = false;  // the close question came before the dialog's own reject

    QLineEdit* m_xEdit = nullptr;          // Edit1
    QLineEdit* m_yEdit = nullptr;          // Edit2
    QSpinBox* m_frameChoice = nullptr;     // SpinEdit1
    ImzClickImage* m_strip = nullptr;      // Image1
    ImzClickImage* m_view = nullptr;       // Image2
    QScrollArea* m_viewScroll = nullptr;   // ScrollBox1
    QPushButton* m_insertButton = nullptr;  // Button5
    QPushButton* m_appendButton = nullptr;  // Button6
    QPushButton* m_deleteButton = nullptr;  // Button7
    QPushButton* m_replaceButton = nullptr; // Button8
};

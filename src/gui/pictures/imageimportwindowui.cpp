// Building ImageImportWindow's controls. Each control's object name says what it
// does (the form designer's name stays in a comment beside it); the rows wrap in
// a narrow main window.

#include "gui/pictures/flowlayout.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picturefilespicker.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One width for all six number fields of the selection row, so they line up wherever the flow
// layout wraps.
constexpr int kNumberWidth = 56;

// A fixed-width line edit, owned by `parent` through Qt's parent-child ownership.
QLineEdit* lineEdit(const QString& name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

// An empty `name` leaves the label unnamed, as the selection row's labels are; the transparency
// row's labels are named.
QLabel* label(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

// Connecting with `this` as the context object drops the connection when the window is destroyed.
QPushButton* ImageImportWindow::button(const QString& text, const QString& name, void (ImageImportWindow::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// The three control rows sit on top; the scroll area gets stretch 1, so it alone takes the spare
// height.
void ImageImportWindow::buildUi()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    v->addWidget(buildFileRow());
    v->addWidget(buildSelectionRow());
    v->addWidget(buildTransparencyRow());
    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("pictureScroll"));  // ScrollBox1
    m_picture = new ImzClickImage(m_scrollBox);
    m_picture->setObjectName(QStringLiteral("picture"));  // Image1
    // fitImage makes the control take each image's own size, and with setWidgetResizable(false)
    // the scroll area scrolls over the whole picture instead of squeezing it.
    m_picture->fitImage = true;
    // ImzClickImage turns tracking on in its constructor; turning it off here means move events
    // arrive only while a button is held.
    m_picture->setMouseTracking(false);  // moves matter only while dragging
    m_scrollBox->setWidget(m_picture);
    m_scrollBox->setWidgetResizable(false);
    v->addWidget(m_scrollBox, 1);
    connect(m_picture, &ImzClickImage::pressed, this, &ImageImportWindow::pressPicture);
    connect(m_picture, &ImzClickImage::moved, this, &ImageImportWindow::movePicture);
    connect(m_picture, &ImzClickImage::released, this, &ImageImportWindow::releasePicture);

    m_frameTimer = new QTimer(this);
    m_frameTimer->setObjectName(QStringLiteral("frameTimer"));  // Timer1
    m_frameTimer->setInterval(50);
    // The rectangle is drawn on a 50 ms tick only when m_frameStale is set, so many changes
    // between two ticks cost one drawSquare.
    connect(m_frameTimer, &QTimer::timeout, this, [this] {
        if (m_frameStale)
            drawSquare();
    });
    resize(800, 600);
}

QWidget* ImageImportWindow::buildFileRow()
{
    // Edit1 with Button1, Edit2 with Button2, Edit3 with Button3, then Label8 with ComboBox1.
    m_files = new PictureFilesPicker(m_services, PictureFilesPicker::forImport(PictureFilesPicker::Arrangement::Flow), this);
    // The picker's palette path is loaded by this window's takePalette, which fills m_palette.
    m_files->takePalette = [this](const QString& path) { return takePalette(path); };
    // The picker's inputs join m_lockedWhileImporting together with the controls the other rows
    // add.
    m_lockedWhileImporting << m_files->inputs();
    return m_files;
}

// Left and right (or up and down) arrows that move the rectangle by one pixel.
QWidget* ImageImportWindow::buildArrows(const QString& name, bool horizontal)
{
    auto* box = new QWidget(this);
    box->setObjectName(name);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // Index 0 is left or up with step -1, index 1 right or down with step +1; the object names get
    // "Prev" and "Next" appended, as in "leftArrowsPrev".
    const Qt::ArrowType arrows[2] = {horizontal ? Qt::LeftArrow : Qt::UpArrow,
                                     horizontal ? Qt::RightArrow : Qt::DownArrow};
    const QString suffixes[2] = {QStringLiteral("Prev"), QStringLiteral("Next")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(box);
        b->setObjectName(name + suffixes[i]);
        b->setArrowType(arrows[i]);
        // Auto-repeat makes a held arrow click again and again, each click moving the rectangle
        // one more pixel.
        b->setAutoRepeat(true);
        const int step = i == 0 ? -1 : 1;
        connect(b, &QToolButton::clicked, this, [this, horizontal, step] {
            // A horizontal right arrow calls stepSelection(1, 0); a vertical up arrow calls
            // stepSelection(0, -1).
            stepSelection(horizontal ? step : 0, horizontal ? 0 : step);
        });
        h->addWidget(b);
    }
    return box;
}

QWidget* ImageImportWindow::buildSelectionRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    m_leftEdit = lineEdit(QStringLiteral("leftEdit"), row, kNumberWidth);        // Edit9
    m_topEdit = lineEdit(QStringLiteral("topEdit"), row, kNumberWidth);          // Edit10
    m_widthEdit = lineEdit(QStringLiteral("widthEdit"), row, kNumberWidth);      // Edit6
    m_heightEdit = lineEdit(QStringLiteral("heightEdit"), row, kNumberWidth);    // Edit5
    m_xOffsetEdit = lineEdit(QStringLiteral("xOffsetEdit"), row, kNumberWidth);  // Edit7
    m_yOffsetEdit = lineEdit(QStringLiteral("yOffsetEdit"), row, kNumberWidth);  // Edit8
    QWidget* leftArrows = buildArrows(QStringLiteral("leftArrows"), true);  // UpDown1
    QWidget* topArrows = buildArrows(QStringLiteral("topArrows"), false);  // UpDown2
    // The left and top fields carry their arrow boxes beside them; width with height and the two
    // offsets each share a strip.
    flow->addWidget(flowStrip(row, {label(QStringLiteral("左上角点x"), QString(), row), m_leftEdit, leftArrows}));
    flow->addWidget(flowStrip(row, {label(QStringLiteral("左上角点y"), QString(), row), m_topEdit, topArrows}));
    flow->addWidget(flowStrip(row, {label(QStringLiteral("宽度"), QString(), row), m_widthEdit,
                                label(QStringLiteral("高度"), QString(), row), m_heightEdit}));
    flow->addWidget(flowStrip(row, {label(QStringLiteral("x偏移"), QString(), row), m_xOffsetEdit,
                                label(QStringLiteral("y偏移"), QString(), row), m_yOffsetEdit}));
    QPushButton* confirm = button(QStringLiteral("确认宽高和偏移"), QStringLiteral("confirmSizeButton"),  // Button6
                                  &ImageImportWindow::confirmSizeAndOffsets, row);
    QPushButton* edit = button(QStringLiteral("编辑当前区域"), QStringLiteral("editSelectionButton"), &ImageImportWindow::editSelection, row);  // Button7
    flow->addWidget(flowStrip(row, {confirm, edit}));
    // The six number fields are not in the locked list, only the arrows and the two buttons of
    // this row.
    m_lockedWhileImporting << leftArrows << topArrows << confirm << edit;
    return row;
}

QWidget* ImageImportWindow::buildTransparencyRow()
{
    auto* row = new QWidget(this);
    auto* flow = new FlowLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    QPushButton* open = button(QStringLiteral("打开图片"), QStringLiteral("openPictureButton"), &ImageImportWindow::choosePicture, row);  // Button4
    QPushButton* import = button(QStringLiteral("导入GRP"), QStringLiteral("importButton"), &ImageImportWindow::importPictures, row);  // Button5
    m_transparent = new QCheckBox(QStringLiteral("是否有透明色"), row);
    m_transparent->setObjectName(QStringLiteral("transparentCheck"));  // CheckBox1
    flow->addWidget(flowStrip(row, {open, import, m_transparent}));

    m_keyBox = new QGroupBox(QStringLiteral("透明色选择"), row);
    m_keyBox->setObjectName(QStringLiteral("transparentKeyBox"));  // GroupBox1
    auto* keyLayout = new QHBoxLayout(m_keyBox);
    keyLayout->setContentsMargins(6, 2, 6, 2);
    m_keyText = lineEdit(QStringLiteral("transparentKeyEdit"), m_keyBox, 70);  // Edit4
    // Read-only: the key colour cannot be typed into this box.
    m_keyText->setReadOnly(true);
    m_pickKey = new QToolButton(m_keyBox);
    m_pickKey->setObjectName(QStringLiteral("pickKeyButton"));  // SpeedButton1
    m_pickKey->setText(QStringLiteral("拾取颜色"));
    // Checkable, so the pick button stays down until it is clicked again.
    m_pickKey->setCheckable(true);
    keyLayout->addWidget(label(QStringLiteral("透明色"), QStringLiteral("transparentKeyLabel"), m_keyBox));  // Label1
    keyLayout->addWidget(m_keyText);
    keyLayout->addWidget(m_pickKey);
    // The key box starts hidden and follows the checkbox through the toggled connection, so it
    // shows only while transparency is ticked.
    m_keyBox->setVisible(false);
    flow->addWidget(m_keyBox);
    connect(m_transparent, &QCheckBox::toggled, m_keyBox, &QWidget::setVisible);

    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("importProgress"));  // ProgressBar1
    m_progress->setFixedWidth(200);
    m_progress->setValue(0);
    m_stopButton = button(QStringLiteral("停止"), QStringLiteral("stopButton"), &ImageImportWindow::stopImport, row);
    // The stop button starts disabled and is not in the locked list, unlike the row's other
    // controls.
    m_stopButton->setEnabled(false);
    flow->addWidget(flowStrip(row, {label(QStringLiteral("进度条"), QStringLiteral("progressLabel"), row), m_progress, m_stopButton}));  // Label9
    // Locking m_keyBox as a whole covers its key field and pick button too.
    m_lockedWhileImporting << open << import << m_transparent << m_keyBox;
    return row;
}

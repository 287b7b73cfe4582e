// Building PngBatchImportWindow's controls and menu. Each control's object name
// says what it does; the form designer's name stays in a comment beside it.

#include "gui/pictures/pngbatchimportwindow.h"
#include "gui/pictures/picturefilespicker.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Creates a push button owned by parent, names it and connects clicked to a member slot that takes
// no arguments; the connection drops the signal's bool.
QPushButton* PngBatchImportWindow::button(const QString& text, const QString& name, void (PngBatchImportWindow::*slot)(), QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// The file rows, list and list buttons sit inside m_controls so they can be disabled as one while
// importing. The progress row goes straight into the outer layout and stays usable. The list gets
// stretch 1 and so takes the spare height.
void PngBatchImportWindow::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    m_controls = new QWidget(this);
    auto* v = new QVBoxLayout(m_controls);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(buildFileRows());
    m_list = new QListWidget(m_controls);
    m_list->setObjectName(QStringLiteral("fileList"));  // ListBox1
    // Extended selection lets several entries be selected with shift and control.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(m_list, 1);
    v->addWidget(buildListButtons());
    outer->addWidget(m_controls, 1);
    outer->addWidget(buildProgressRow());
    buildMenu();
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { modifyEntry(); });
    // customContextMenuRequested gives the point in viewport coordinates, so it is mapped to
    // global through the viewport, not the list itself.
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](QPoint at) { popupMenu(m_list->viewport()->mapToGlobal(at)); });
}

QSize PngBatchImportWindow::sizeHint() const
{
    // Defaults to 760 by 520, grown in either direction to the minimum size hint when the controls
    // need more.
    return QSize(760, 520).expandedTo(minimumSizeHint());
}

QWidget* PngBatchImportWindow::buildFileRows()
{
    // Edit1 with Button1, Edit2 with Button2, Edit3 with Button3, then Label8 with ComboBox1.
    m_files = new PictureFilesPicker(m_services, PictureFilesPicker::forImport(PictureFilesPicker::Arrangement::Grid), m_controls);
    // A palette is read as soon as it is chosen.
    m_files->takePalette = [this](const QString& path) {
        // The callback returns true whatever loadPalette does with the file.
        loadPalette(path);
        return true;
    };
    return m_files;
}

QWidget* PngBatchImportWindow::buildListButtons()
{
    auto* row = new QWidget(m_controls);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(button(QStringLiteral("添加新文件"), QStringLiteral("addFilesButton"), &PngBatchImportWindow::addFiles, row));  // Button4
    h->addWidget(button(QStringLiteral("修改当前选择"), QStringLiteral("modifyEntryButton"), &PngBatchImportWindow::modifyEntry, row));  // Button5
    h->addWidget(button(QStringLiteral("删除当前选择"), QStringLiteral("removeEntriesButton"), &PngBatchImportWindow::removeEntries, row));  // Button6
    // The stretch pushes the start and close buttons to the far end, apart from the list-editing
    // buttons.
    h->addStretch(1);
    h->addWidget(button(QStringLiteral("开始导入"), QStringLiteral("startImportButton"), &PngBatchImportWindow::startImport, row));  // Button8
    h->addWidget(button(QStringLiteral("关闭窗口"), QStringLiteral("closeButton"), &PngBatchImportWindow::closeWindow, row));  // Button7
    return row;
}

// Outside the controls that are disabled while importing.
QWidget* PngBatchImportWindow::buildProgressRow()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("进度条"), row);
    label->setObjectName(QStringLiteral("progressLabel"));  // Label9
    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("importProgress"));  // ProgressBar1
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_stop = button(QStringLiteral("停止导入"), QStringLiteral("stopButton"), &PngBatchImportWindow::stopImport, row);
    // The stop button starts disabled, since no import is running when the window is built.
    m_stop->setEnabled(false);
    h->addWidget(label);
    h->addWidget(m_progress, 1);
    h->addWidget(m_stop);
    return row;
}

void PngBatchImportWindow::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("fileMenu"));  // PopupMenu1
    // Each row gives the shown text, the object name and the slot, and the loop below makes one
    // action per row, so another item needs only another row.
    const std::tuple<const char*, const char*, void (PngBatchImportWindow::*)()> items[] = {
        {"添加文件", "addFilesAction", &PngBatchImportWindow::addFiles},         // N1
        {"修改偏移", "modifyEntryAction", &PngBatchImportWindow::modifyEntry},   // N2
        {"删除所选", "removeEntriesAction", &PngBatchImportWindow::removeEntries},  // N3
    };
    for (const auto& [text, name, slot] : items) {
        // fromUtf8 because the menu texts are UTF-8 string literals.
        QAction* a = m_menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    }
}

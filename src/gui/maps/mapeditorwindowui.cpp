// The frame every map editor shares: the bars around the map and the side panel.
#include "gui/common/editorundo.h"
#include "gui/common/undobuttons.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapeditorwindow.h"
#include "gui/maps/mapimagewidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

void MapEditorWindow::layOut(QWidget* topBar, QWidget* settingsStrip, QWidget* mapArea, QWidget* sidePanel)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(topBar);
    m_settingsStrip = settingsStrip;
    m_settingsStrip->hide();
    root->addWidget(m_settingsStrip);
    auto* middle = new QHBoxLayout;
    middle->addWidget(mapArea, 1);
    // The panels scroll when the window is lower than they are, rather than
    // squeezing their labels over the pictures.
    m_sidePanel = sidePanel;
    auto* side = new QScrollArea;
    side->setWidget(sidePanel);
    side->setWidgetResizable(true);
    side->setFrameShape(QFrame::NoFrame);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->setFixedWidth(sidePanel->minimumSizeHint().width() + side->verticalScrollBar()->sizeHint().width());
    middle->addWidget(side);
    root->addLayout(middle, 1);
    m_status = named(new QLabel, "statusLabel");  // StatusBar1
    m_status->setFrameShape(QFrame::StyledPanel);
    root->addWidget(m_status);
    resize(sizeHint());
}

QWidget* MapEditorWindow::buildScrolledMap()
{
    m_scroll = named(new QScrollArea, "mapScroll");  // ScrollBox1
    m_mapImage = named(new MapImageWidget, "mapImage");  // Image1
    m_scroll->setWidget(m_mapImage);
    return m_scroll;
}

QWidget* MapEditorWindow::buildModeStrip()
{
    QGroupBox* group = buildModeChoice(this, m_modeChoice);
    static_cast<QHBoxLayout*>(group->layout())->addStretch(1);
    return group;
}

void MapEditorWindow::placeUndoButtons()
{
    // The top bars are full at 1024 x 768; the side panel has room at its foot.
    QWidget* pair = makeUndoButtons(m_undo->undoAction(), m_undo->redoAction(), m_sidePanel, Qt::Vertical);
    if (auto* grid = qobject_cast<QGridLayout*>(m_sidePanel->layout()))
        grid->addWidget(pair, grid->rowCount(), 0, 1, grid->columnCount());
    else if (m_sidePanel->layout())
        m_sidePanel->layout()->addWidget(pair);
}

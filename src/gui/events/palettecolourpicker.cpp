/*
 * Shows a 256-colour palette grid and edits a 16-bit colour word whose low byte is the text colour
 * and whose high byte is the background. A click on the grid emits picked. pick sends it to
 * whichever byte the radio buttons select, updates that byte's box and swatch, then rebuilds the
 * word with joinBytes. Typing in the word box works in the other direction through wordEdited. The
 * picker keeps its own palette copy for the swatches and gives another copy to the grid for
 * painting, so setPalette should come before any colours are shown.
 */
#include "gui/events/palettecolourpicker.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

PaletteGrid::PaletteGrid(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(16 * Cell, 16 * Cell);
    setCursor(Qt::CrossCursor);
}

void PaletteGrid::setPalette(const PaletteTable& palette)
{
    m_palette = palette;
    update();
}

int PaletteGrid::indexAt(const QPoint& p)
{
    // Points outside the 192 x 192 grid give -1, so a click beyond the cells picks nothing.
    if (p.x() < 0 || p.y() < 0 || p.x() >= 16 * Cell || p.y() >= 16 * Cell)
        return -1;
    // Cells are numbered by row: row times 16 plus column. For example, point (30, 15) is column
    // 2, row 1, which gives index 18.
    return (p.y() / Cell) * 16 + p.x() / Cell;
}

void PaletteGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints every index from 0 to 255 in its cell, using the palette's argb value as the colour.
    for (int i = 0; i < 256; ++i)
        painter.fillRect((i % 16) * Cell, (i / 16) * Cell, Cell, Cell, QColor(m_palette.argb(i)));
}

void PaletteGrid::mousePressEvent(QMouseEvent* event)
{
    // An index of -1 (outside the grid) emits nothing.
    const int index = indexAt(event->position().toPoint());
    if (index >= 0)
        emit picked(index);
}

namespace {

QLabel* makeSwatch(QWidget* parent)
{
    auto* swatch = new QLabel(parent);
    swatch->setFixedSize(24, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    return swatch;
}

QLineEdit* makeByteBox(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMaximumWidth(60);
    return edit;
}

}  // namespace

PaletteColourPicker::PaletteColourPicker(QWidget* parent)
    : QWidget(parent)
{
    m_grid = new PaletteGrid(this);
    auto* modes = new QGroupBox(QStringLiteral("颜色"), this);
    m_foreMode = new QRadioButton(QStringLiteral("前景色"), modes);
    m_backMode = new QRadioButton(QStringLiteral("背景色"), modes);
    m_foreMode->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modes);
    modeLayout->addWidget(m_foreMode);
    modeLayout->addWidget(m_backMode);

    // The byte boxes are read-only, so they change only through the grid or the word box.
    m_fore = makeByteBox(this, QStringLiteral("foreColourEdit"));  // Edit1
    m_back = makeByteBox(this, QStringLiteral("backColourEdit"));  // Edit2
    m_foreSwatch = makeSwatch(this);
    m_backSwatch = makeSwatch(this);
    m_word = new QLineEdit(QStringLiteral("0"), this);
    m_word->setObjectName(QStringLiteral("colourWordEdit"));  // Edit3
    m_word->setMaximumWidth(80);

    auto* bytes = new QFormLayout;
    auto row = [&](QLineEdit* edit, QLabel* swatch) {
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        h->addWidget(swatch);
        h->addStretch();
        return h;
    };
    bytes->addRow(QStringLiteral("前景色"), row(m_fore, m_foreSwatch));
    bytes->addRow(QStringLiteral("背景色"), row(m_back, m_backSwatch));
    bytes->addRow(QStringLiteral("颜色值"), m_word);

    auto* side = new QVBoxLayout;
    side->addWidget(modes);
    side->addLayout(bytes);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, Qt::AlignTop);
    layout->addLayout(side);

    connect(m_grid, &PaletteGrid::picked, this, &PaletteColourPicker::pick);
    // textEdited fires only when the user types, not on setText, so setWord and joinBytes do not
    // run wordEdited again.
    connect(m_word, &QLineEdit::textEdited, this, &PaletteColourPicker::wordEdited);
}

void PaletteColourPicker::setPalette(const PaletteTable& palette)
{
    m_palette = palette;
    m_grid->setPalette(palette);
}

void PaletteColourPicker::setWord(int word, bool showBytes)
{
    // The word is shown as a signed 16-bit value: 0xFFFF shows -1 and 0x8000 shows -32768.
    m_word->setText(QString::number(int16_t(word)));
    // With showBytes false, both byte boxes and swatches show index 0 while the word box still
    // holds the real word.
    setByte(m_fore, m_foreSwatch, showBytes ? word & 0xFF : 0);
    setByte(m_back, m_backSwatch, showBytes ? (word >> 8) & 0xFF : 0);
}

void PaletteColourPicker::setWordReadOnly(bool readOnly)
{
    m_word->setReadOnly(readOnly);
}

void PaletteColourPicker::setBackgroundMode(bool background)
{
    (background ? m_backMode : m_foreMode)->setChecked(true);
}

void PaletteColourPicker::pick(int index)
{
    if (m_backMode->isChecked())
        setByte(m_back, m_backSwatch, index);
    else
        setByte(m_fore, m_foreSwatch, index);
    joinBytes();
}

void PaletteColourPicker::setByte(QLineEdit* edit, QLabel* swatch, int index)
{
    edit->setText(QString::number(index));
    QPalette p = swatch->palette();
    // The swatch colour comes from the picker's own palette copy, so it follows the last
    // setPalette.
    p.setColor(QPalette::Window, QColor(m_palette.argb(index)));
    swatch->setPalette(p);
}

void PaletteColourPicker::joinBytes()
{
    // The bytes are combined as fore + back x 256 and then narrowed to int16. For example, fore 5
    // and back 200 give 51205, which is shown as -14331.
    const int word = m_fore->text().toInt() + m_back->text().toInt() * 256;
    m_word->setText(QString::number(int16_t(word)));
}

// Typing a colour word keeps the byte boxes and swatches in step with it.
void PaletteColourPicker::wordEdited(const QString& text)
{
    bool ok = false;
    // Text that is not an integer leaves the bytes unchanged. A negative word still splits into
    // its two's-complement bytes, e.g. -1 sets both bytes to 255.
    const int word = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    setByte(m_fore, m_foreSwatch, word & 0xFF);
    setByte(m_back, m_backSwatch, (word >> 8) & 0xFF);
}

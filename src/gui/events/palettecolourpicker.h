#pragma once
// The colour word editor of the dialogue and subtitle dialogs: the game
// palette as a 16 x 16 grid of 12-pixel cells, a choice of which byte a click
// sets (text or background colour), both bytes with their swatches, and the
// colour word (text colour + background colour x 256).

#include "core/pictures/palettetable.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

class PaletteGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int Cell = 12;
    explicit PaletteGrid(QWidget* parent = nullptr);
    void setPalette(const PaletteTable& palette);
    QSize sizeHint() const override { return {16 * Cell, 16 * Cell}; }
    /// Palette index under a point of the grid, -1 outside.
    static int indexAt(const QPoint& p);

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PaletteTable m_palette;
};

class PaletteColourPicker : public QWidget {
    Q_OBJECT
public:
    explicit PaletteColourPicker(QWidget* parent = nullptr);

    void setPalette(const PaletteTable& palette);
    /// Shows the word; with `showBytes` false both byte boxes show 0.
    void setWord(int word, bool showBytes = true);
    /// The colour word box (Edit3).
    QLineEdit* wordEdit() const { return m_word; }
    QLineEdit* foregroundEdit() const { return m_fore; }
    QLineEdit* backgroundEdit() const { return m_back; }
    void setWordReadOnly(bool readOnly);
    /// Chooses which byte a click on the grid sets.
    void setBackgroundMode(bool background);
    /// What a click on the cell of palette index `index` does.
    void pick(int index);

private:
    void setByte(QLineEdit* edit, QLabel* swatch, int index);
    void joinBytes();
    void wordEdited(const QString& text);

    PaletteTable m_palette;
    PaletteGrid* m_grid = nullptr;
    QRadioButton* m_foreMode = nullptr;
    QRadioButton* m_backMode = nullptr;
    QLineEdit* m_fore = nullptr;
    QLineEdit* m_back = nullptr;
    QLineEdit* m_word = nullptr;
    QLabel* m_foreSwatch = nullptr;
    QLabel* m_backSwatch = nullptr;
};

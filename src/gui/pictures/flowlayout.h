#pragma once
// A layout that lines its widgets up left to right and starts a new line
// when the next one would not fit, so a row of control groups stays whole in
// a narrow main window instead of running off its right edge.

#include <QLayout>
#include <QList>
#include <initializer_list>

class QWidget;

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    /// Places the items in `rect` (only measures when `place` is false); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
};

/// Widgets side by side in one new widget of `parent`, which a flow keeps together.
QWidget* flowStrip(QWidget* parent, std::initializer_list<QWidget*> widgets);

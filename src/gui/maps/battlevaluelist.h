#pragma once
// The battle data editor's value list: one line per value of the shown
// battle, running down a column and on into the next, with one more column
// for every 300 pixels of width; columns are never narrower than the longest line.

#include <QListWidget>

class BattleValueList : public QListWidget {
    Q_OBJECT
public:
    explicit BattleValueList(QWidget* parent = nullptr);

    /// Replaces every line, keeping the current row when it still exists.
    void setLines(const QStringList& texts);
    int columns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutColumns();
    int m_columns = 3;
    int m_widest = 0;
};

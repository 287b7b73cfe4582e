#pragma once
// A list of value lines laid out in columns: the lines run down a column and
// on into the next, with one more column for every 300 pixels of width. A
// column is never narrower than the longest line, so no value is cut: when
// the lines are wider than the columns would be, the columns that fit share
// the width and the list scrolls sideways. The lines may carry check boxes.

#include <QListWidget>
#include <vector>

class ColumnValueList : public QListWidget {
    Q_OBJECT
public:
    enum class Lines { Plain, Checkable };
    explicit ColumnValueList(Lines lines, QWidget* parent = nullptr);

    /// Replaces every line (checkable ones unchecked), keeping the current row
    /// when it still exists; updates are held back while it fills.
    void setLines(const QStringList& texts);
    void setLineText(int line, const QString& text);
    int columns() const { return m_columns; }
    /// Width a line needs to show whole: check box and spacing, margins and text.
    int lineWidth(const QString& text) const;

    // Check boxes (checkable lines only).
    bool isChecked(int line) const;
    void setChecked(int line, bool on);
    std::vector<int> checkedLines() const;
    enum class Mark { All, None, Invert };
    void mark(Mark how);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutColumns();
    int widestLine() const;

    bool m_checkable = false;
    int m_columns = 1;
};

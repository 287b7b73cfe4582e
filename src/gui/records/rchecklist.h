#pragma once
// The R editor's check list: one checkable line per value, laid out in as
// many columns as the width allows (one more for every 300 pixels). A column
// is never narrower than its longest line, so no value is cut: when the lines
// are wider than the columns would be, the list scrolls sideways instead.

#include <QListWidget>
#include <vector>

class RCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit RCheckList(QWidget* parent = nullptr);

    /// Replaces every line (all unchecked); updates are held back while it fills.
    void setLines(const QStringList& texts);
    void setLineText(int line, const QString& text);
    /// Label, blanks by the label's pixel width, then the value.
    QString lineText(const QString& label, const QString& value) const;

    bool isChecked(int line) const;
    void setChecked(int line, bool on);
    std::vector<int> checkedLines() const;
    enum class Mark { All, None, Invert };
    void mark(Mark how);
    int columns() const { return m_columns; }
    /// Width a line needs to show whole: check box, spacing and text.
    int lineWidth(const QString& text) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutColumns();
    int widestLine() const;
    int m_columns = 1;
};

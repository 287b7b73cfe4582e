#pragma once
// Designer name: TForm6.
// RecordPicker "修改引用项数值": picks the item a reference value points to, from
// the referenced category's labels with "-1" (no item) first.

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;

class RecordPicker : public QDialog {
    Q_OBJECT
public:
    explicit RecordPicker(QWidget* parent = nullptr);

    /// Fills the list ("-1", then the labels), selects `current`, shows the dialog
    /// modally. The chosen item number on "确认"; nullopt on "取消" or when no
    /// entry is selected (the value was outside the list).
    std::optional<int> pick(const QString& categoryName, const QStringList& labels, qint64 current);

    QComboBox* list() const { return m_list; }

private:
    QLabel* m_label;      // Label1
    QComboBox* m_list;    // ComboBox1
};

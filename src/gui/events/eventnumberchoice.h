#pragma once
// The event number drop-down: the numbers 0 … count−1, made as the view asks
// for them, and a size as a combo box that adjusts to its contents but
// without measuring each of thousands of numbers. A number is a short run of
// digits: when none below the count can reach the width the minimum contents
// length asks for, the numbers cannot change the size, and it is that of an
// empty combo box set up alike. Otherwise the numbers are measured as usual.

#include <QComboBox>
#include <memory>

class EventNumberChoice : public QComboBox {
    Q_OBJECT
public:
    explicit EventNumberChoice(QWidget* parent = nullptr);
    ~EventNumberChoice() override;

    /// Lists 0 … count−1 afresh (a reset: the first number becomes current).
    void setNumberCount(int count);
    /// Adds the next number / drops the last one.
    void appendNumber();
    void removeLastNumber();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool numbersFitMinimum() const;
    /// The empty combo box with this one's font and size settings; nullptr
    /// when its size could differ for another reason (a style of its own).
    const QComboBox* emptyTwin() const;

    class Numbers;
    Numbers* m_numbers = nullptr;
    mutable std::unique_ptr<QComboBox> m_twin;
};

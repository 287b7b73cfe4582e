#pragma once
// A quick-function label: hand cursor, purple under the mouse, a click signal.

#include <QLabel>

class QuickLabel : public QLabel {
    Q_OBJECT
public:
    explicit QuickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setTextColour(const QColor& colour);
};

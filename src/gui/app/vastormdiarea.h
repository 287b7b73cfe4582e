#pragma once
// The MDI area of the main window; while it is empty, a faint emblem shows
// where the editors will open.

#include <QMdiArea>

class VastorMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit VastorMdiArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

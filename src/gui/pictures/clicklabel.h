#pragma once
// A label that reports a press in its own pixels: the colour swatches that
// act as their buttons and the pixel editor's palette grid.

#include <QLabel>
#include <QMouseEvent>
#include <functional>

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void(QPoint at)> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (clicked)
            clicked(event->position().toPoint());
    }
};

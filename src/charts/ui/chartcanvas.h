// The league chart's view: it tells the window where the pointer is and where
// it clicked (a press and release at one place), and passes on the keys that
// step through the teams (the arrows, Home and End) and select the one
// stepped to (Enter or the space bar).
#pragma once
#include <QChartView>
#include <functional>

namespace runqlx {

class ChartCanvas : public QChartView {
public:
    explicit ChartCanvas(QChart* chart, QWidget* parent = nullptr);

    std::function<void(QPoint)> hovered;
    std::function<void(QPoint)> clicked;
    // A step to the next team (+1) or the one before (-1).
    std::function<void(int)> stepped;
    // To the first team (false) or the last (true).
    std::function<void(bool)> steppedToEnd;
    // The team stepped to is chosen.
    std::function<void()> chosen;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint pressedAt_;
};

}  // namespace runqlx

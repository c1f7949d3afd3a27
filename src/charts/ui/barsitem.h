// The bars of the league chart's bar view, drawn over the chart's plot area
// on the chart's axes: Qt Charts' area series takes seconds to fill the
// outline of thousands of bars (2.4 s for 3,000 here), a rectangle a bar
// takes milliseconds for 30,000.
#pragma once
#include <QColor>
#include <QGraphicsItem>
#include <vector>

class QChart;
class QValueAxis;

namespace runqlx {

class BarsItem : public QGraphicsItem {
public:
    struct Bar {
        double from, to, value;
        QColor colour;
    };
    BarsItem(QChart* chart, QValueAxis* x, QValueAxis* y);
    void setBars(std::vector<Bar> bars);
    // The plot area moved or changed its size.
    void areaChanged();
    std::size_t count() const { return bars_.size(); }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QChart* chart_;
    QValueAxis* x_;
    QValueAxis* y_;
    std::vector<Bar> bars_;
};

}  // namespace runqlx

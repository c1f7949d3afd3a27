// "Save Image…" of the league chart: the chart view drawn again at a whole
// multiple of its size, as a PNG or an SVG picture, its text as large as
// the screen shows it.
#pragma once
#include <QByteArray>
#include <QString>

#include "charts/chartplan.h"

class QGraphicsView;

namespace runqlx {

// The picture's bytes: `view` at `scale` times its size (the chart drawn
// again at that size, not a picture of the screen enlarged). An SVG picture
// carries `title` and `description` and gives its size in pixels.
QByteArray chartImage(QGraphicsView* view, ImageFormat format, int scale, const QString& title,
                      const QString& description);

}  // namespace runqlx

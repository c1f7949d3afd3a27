#include "charts/ui/chartimage.h"

#include <QBuffer>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace runqlx {

QByteArray chartImage(QGraphicsView* view, ImageFormat format, int scale, const QString& title,
                      const QString& description)
{
    const QSize size = view->size();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (format == ImageFormat::Png) {
        const qreal ratio = view->devicePixelRatioF() * scale;
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            view->render(&painter, QRectF(QPointF(), size), view->rect());
        }
        image.save(&bytes, "PNG");
        return bytes.data();
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    // The screen's resolution: text sized in points takes as many of the
    // picture's units as pixels on the screen (the generator's own 72 dots an
    // inch would make it a quarter smaller than the rest of the chart).
    svg.setResolution(view->logicalDpiY());
    svg.setSize(size * scale);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter painter(&svg);
    view->render(&painter, QRectF(QPointF(), size), view->rect());
    painter.end();
    const QSize pixels = size * scale;
    const QByteArray& drawn = bytes.data();
    const std::string sized = svgSizedInPixels(std::string(drawn.constData(), static_cast<std::size_t>(drawn.size())),
                                               pixels.width(), pixels.height());
    return QByteArray(sized.data(), static_cast<qsizetype>(sized.size()));
}

}  // namespace runqlx

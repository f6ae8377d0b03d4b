#include "icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include <functional>

namespace {

QPixmap draw(int w, int h, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

} // namespace

namespace Icons {

QPixmap open()
{
    return draw(16, 13, [](QPainter &p) {
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(255, 208, 64));
        p.drawRect(0, 2, 13, 10);
        p.setBrush(QColor(255, 232, 128));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(15, 5), QPoint(13, 12), QPoint(0, 12)}));
    });
}

QPixmap save()
{
    return draw(14, 14, [](QPainter &p) {
        p.setPen(QColor(0, 0, 96));
        p.setBrush(QColor(64, 96, 192));
        p.drawRect(0, 0, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 7, 5);
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(3, 8, 7, 5);
    });
}

QPixmap print()
{
    return draw(16, 14, [](QPainter &p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(4, 0, 8, 6);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(0, 5, 15, 6);
        p.setBrush(Qt::white);
        p.drawRect(3, 9, 10, 4);
    });
}

QPixmap zoom()
{
    return draw(17, 17, [](QPainter &p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(1, 1, 10, 10);
        p.setPen(QPen(QColor(96, 64, 0), 3));
        p.drawLine(10, 10, 15, 15);
    });
}

QPixmap route()
{
    return draw(17, 17, [](QPainter &p) {
        p.setPen(QPen(QColor(192, 0, 0), 1.5));
        p.drawPolyline(QPolygon({QPoint(2, 14), QPoint(7, 4), QPoint(14, 9)}));
        p.setBrush(Qt::white);
        p.setPen(Qt::black);
        for (const QPoint &c : {QPoint(2, 14), QPoint(7, 4), QPoint(14, 9)})
            p.drawEllipse(c, 2, 2);
    });
}

QPixmap globe()
{
    return draw(16, 16, [](QPainter &p) {
        p.setPen(QColor(0, 64, 128));
        p.setBrush(QColor(96, 160, 224));
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(4, 1, 7, 13);
        p.drawLine(1, 7, 14, 7);
    });
}

QPixmap airport()
{
    return draw(16, 16, [](QPainter &p) {
        p.setPen(QPen(QColor(0, 0, 160), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 2, 11, 11);
        p.drawLine(7, 0, 7, 15);
        p.drawLine(0, 7, 15, 7);
    });
}

QPixmap navaids()
{
    return draw(16, 16, [](QPainter &p) {
        p.setPen(QPen(QColor(0, 112, 0), 1.5));
        QPolygonF hexagon;
        for (int i = 0; i < 6; ++i) {
            const double a = i * 3.14159265358979 / 3.0;
            hexagon << QPointF(7.5 + 6 * std::cos(a), 7.5 + 6 * std::sin(a));
        }
        p.drawPolygon(hexagon);
        p.setBrush(QColor(0, 112, 0));
        p.drawEllipse(QPointF(7.5, 7.5), 1.5, 1.5);
    });
}

QPixmap airspace()
{
    return draw(16, 16, [](QPainter &p) {
        p.setPen(QPen(QColor(160, 0, 160), 2, Qt::DashLine));
        p.drawEllipse(2, 2, 11, 11);
    });
}

QPixmap track()
{
    return draw(16, 16, [](QPainter &p) {
        p.setPen(QPen(QColor(192, 0, 0), 1.5));
        QPainterPath path(QPointF(1, 14));
        path.cubicTo(QPointF(5, 2), QPointF(10, 16), QPointF(15, 2));
        p.drawPath(path);
    });
}

QPixmap shade()
{
    return draw(32, 32, [](QPainter &p) {
        QLinearGradient g(0, 0, 32, 32);
        g.setColorAt(0, QColor(240, 230, 200));
        g.setColorAt(1, QColor(96, 72, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(QPolygon({QPoint(0, 30), QPoint(11, 6), QPoint(18, 16), QPoint(24, 10),
                                QPoint(31, 30)}));
    });
}

QPixmap window()
{
    return draw(32, 32, [](QPainter &p) {
        p.setPen(QPen(QColor(0, 48, 112), 2));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(2, 2, 27, 27);
        p.setPen(QPen(QColor(192, 0, 0), 2.5));
        p.drawPolyline(QPolygon({QPoint(7, 22), QPoint(15, 9), QPoint(25, 15)}));
    });
}

QPixmap live()
{
    // A receiver's antenna sending: a dot with two arcs.
    return draw(16, 16, [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawEllipse(QPointF(4, 12), 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 128, 0), 1.6));
        p.drawArc(QRectF(-2, 6, 12, 12), 0 * 16, 90 * 16);
        p.drawArc(QRectF(-7, 1, 22, 22), 0 * 16, 90 * 16);
    });
}

} // namespace Icons

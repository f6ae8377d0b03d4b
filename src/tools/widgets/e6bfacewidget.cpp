/*
 * Shows the E6B face and turns its parts under the mouse. A mouse move becomes an angle around the
 * centre of the face, the angle becomes a rotation or hairline, and a changed value asks for a
 * repaint. Painting reuses a stored picture of the face and draws the hairline over it, so moving
 * the hairline doesn't redraw the scales. render() takes the same drawing steps into a separate
 * image.
 */
#include "e6bfacewidget.h"

#include "e6bface.h"
#include "e6bgeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

// Fonts are given in points: a picture takes the font resolution of the
// screen the widget is on.
QImage blankFace(const QSize &pixels, qreal ratio, int dpiX, int dpiY)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Qt stores image resolution in dots per metre, and an inch is 0.0254 m: 96 dpi gives 3779.5,
    // rounded to 3780.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

E6BFaceWidget::E6BFaceWidget(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // The white-filled face picture covers the whole widget, so Qt needn't clear the background
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize E6BFaceWidget::sizeHint() const
{
    return QSize(400, 260);
}

void E6BFaceWidget::setRotation(int degrees)
{
    if (m_rotation == degrees)
        return;
    m_rotation = degrees;
    update();
}

void E6BFaceWidget::setHairline(int degrees)
{
    if (m_hairline == degrees)
        return;
    m_hairline = degrees;
    update();
}

QImage E6BFaceWidget::render(const QSize &size) const
{
    if (size.isEmpty())
        return QImage();
    QImage image = blankFace(size, 1, logicalDpiX(), logicalDpiY());
    const E6BGeometry g(size.width(), size.height());
    QPainter painter(&image);
    PaintE6BFace(painter, g, m_rotation);
    PaintE6BHairline(painter, g, m_hairline);
    return image;
}

void E6BFaceWidget::updateFace(const QSize &size, qreal ratio)
{
    // Rounding up keeps the last partial pixel covered: 401 wide at ratio 1.25 is 501.25, so 502
    // pixels.
    const QSize pixels(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    // The first paint gets past this test although both rotations start at 0, because m_face is
    // still null and its size differs.
    if (m_face.size() == pixels && m_face.devicePixelRatio() == ratio && m_faceRotation == m_rotation)
        return;
    m_face = blankFace(pixels, ratio, logicalDpiX(), logicalDpiY());
    m_faceRotation = m_rotation;
    QPainter painter(&m_face);
    PaintE6BFace(painter, E6BGeometry(size.width(), size.height()), m_rotation);
}

void E6BFaceWidget::paintEvent(QPaintEvent *)
{
    m_paintedSize = size();
    updateFace(m_paintedSize, devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, m_face);
    PaintE6BHairline(painter, E6BGeometry(width(), height()), m_hairline);
}

void E6BFaceWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftHeld = true;
    else if (event->button() == Qt::RightButton)
        m_rightHeld = true;
}

void E6BFaceWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftHeld = false;
    else if (event->button() == Qt::RightButton)
        m_rightHeld = false;
}

void E6BFaceWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking also delivers moves with no button down; those change nothing.
    if (!m_leftHeld && !m_rightHeld)
        return;
    // The centre of the face last shown (before the first paint, of the
    // widget as it is).
    const QSize shown = m_paintedSize.isValid() ? m_paintedSize : size();
    const E6BGeometry g(shown.width(), shown.height());
    const int a = E6BPointerAngle(g.centre, event->position().toPoint());
    if (m_leftHeld)
        setRotation(E6BDragRotation(a, m_offset));
    if (m_rightHeld)
        setHairline(E6BDragHairline(a));
}

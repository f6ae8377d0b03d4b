#include "mapwidget.h"

#include "cgenmapwnd.h"
#include "cinifile.h"
#include "drawprimitives.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace {
// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// A marked position this close to an edge (pixels) recentres the map.
constexpr int kKeepInViewMargin = 40;
}

MapWidget::MapWidget(CGenMapWnd &map, QWidget *parent)
    : QWidget(parent), m_map(map)
{
    CIniFile ini(QStringLiteral("velm.ini"));
    ini.Load();
    m_wheelMode = ini.GetInt(QStringLiteral("Prefs"), QStringLiteral("MouseWheel"), 0);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

QImage MapWidget::BlankImage() const
{
    const qreal dpr = devicePixelRatioF();
    QImage image(size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(palette().color(backgroundRole()));
    return image;
}

void MapWidget::Render()
{
    if (width() <= 0 || height() <= 0)
        return;
    const QImage blank = BlankImage();
    const MapBaseState state = m_map.BaseState(blank.size(), blank.devicePixelRatio());
    QImage image = m_base.base(state, blank, [this](QPainter &painter) {
        m_map.DrawBase(painter);
        m_baseLabels = m_map.LabelBoxes();
    });
    {
        QPainter painter(&image);
        m_map.DrawOverlays(painter);
    }
    m_map.View().SetViewChanged(false);
    m_backBuffer = image;
    m_screen = image;
    update();
}

void MapWidget::ShowPreview(bool erase)
{
    const MapView &view = m_map.View();
    const double mag = view.Mag();
    const int w = view.Width();
    const int h = view.Height();
    QImage preview = erase || m_screen.isNull() ? BlankImage() : m_screen;
    const QSizeF size = m_backBuffer.deviceIndependentSize();
    {
        QPainter painter(&preview);
        if (mag == m_lastPaintedMag) {
            // As if the clicked point had moved to the centre.
            const QPoint at = m_lastX + m_lastY != 0 ? QPoint(w / 2 - m_lastX, h / 2 - m_lastY)
                                                     : QPoint(0, 0);
            painter.drawImage(at, m_backBuffer);
        } else if (mag > m_lastPaintedMag) {
            const QPointF at((w / 2 - m_lastX) * 2 - w / 2, (h / 2 - m_lastY) * 2 - h / 2);
            painter.drawImage(QRectF(at, size * 2), m_backBuffer);
        } else {
            painter.drawImage(QRectF(QPointF(w / 4, h / 4), size / 2), m_backBuffer);
        }
    }
    m_lastPaintedMag = mag;
    m_screen = preview;
    repaint();
}

void MapWidget::Redraw(bool erase)
{
    if (m_paintCache && !m_backBuffer.isNull())
        ShowPreview(erase);
    Render();
}

void MapWidget::ShowBackBuffer()
{
    m_screen = m_backBuffer;
    update();
}

void MapWidget::DrawTrackOverlay(const std::function<void(QPainter &)> &paint)
{
    if (m_screen.isNull())
        return;
    {
        QPainter painter(&m_screen);
        paint(painter);
    }
    update();
}

void MapWidget::MarkPosition(const QColor &colour, double lat, double lon, bool keepInView)
{
    int x, y;
    m_map.GeoToScreen(lon, lat, x, y);
    DrawTrackOverlay([&](QPainter &painter) {
        painter.setPen(QPen(colour, 1, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        DrawRect(painter, x - 2, y - 2, 4, 4);
    });
    if (!keepInView)
        return;
    const QRect r = rect();
    if (x - kKeepInViewMargin < r.left() || x + kKeepInViewMargin > r.right()
        || y - kKeepInViewMargin < r.top() || y + kKeepInViewMargin > r.bottom()) {
        m_map.Recentre(x, y);
        Redraw(true);
    }
}

void MapWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_screen.isNull() || m_screen.deviceIndependentSize().toSize() != size())
        painter.fillRect(rect(), palette().color(backgroundRole()));
    if (!m_screen.isNull())
        painter.drawImage(0, 0, m_screen);
}

void MapWidget::resizeEvent(QResizeEvent *e)
{
    m_map.Resize(e->size().width(), e->size().height());
    Render();
    QWidget::resizeEvent(e);
}

// The press, release and move events are accepted here (not passed to
// QWidget), so that the parent never takes over the mouse grab.
void MapWidget::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    switch (e->button()) {
    case Qt::LeftButton:
        m_map.OnLeftDown(pos.x(), pos.y());
        break;
    case Qt::RightButton:
        m_map.OnRightDown(pos.x(), pos.y());
        break;
    case Qt::MiddleButton:
        m_map.OnMiddleDown(pos.x(), pos.y());
        break;
    default:
        break;
    }
}

void MapWidget::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    m_lastX = pos.x();
    m_lastY = pos.y();
    switch (e->button()) {
    case Qt::LeftButton:
        m_map.OnLeftUp(pos.x(), pos.y());
        break;
    case Qt::RightButton:
        m_map.OnRightUp(pos.x(), pos.y());
        emit infoChanged();
        break;
    case Qt::MiddleButton:
        m_map.OnMiddleUp(pos.x(), pos.y());
        break;
    default:
        break;
    }
    if (m_map.ViewChanged())
        Redraw(m_paintCache || !m_map.ShadeActive());
    else if (m_map.RouteActive())
        Redraw(false);
}

void MapWidget::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const bool leftHeld = e->buttons() & Qt::LeftButton;
    if (!m_screen.isNull()) {
        bool drew;
        {
            QPainter painter(&m_screen);
            drew = leftHeld ? m_map.OnDrag(painter, pos.x(), pos.y())
                            : m_map.OnHover(painter, pos.x(), pos.y());
        }
        if (drew)
            update();
    } else if (!leftHeld) {
        m_map.OnMouseMove(pos.x(), pos.y());
    }
    emit latlonChanged();
}

void MapWidget::wheelEvent(QWheelEvent *e)
{
    e->accept();
    const QPoint pos = e->position().toPoint();
    m_lastX = pos.x();
    m_lastY = pos.y();
    // Fine-grained wheels and touchpads report fractions of a notch; act once
    // per whole notch in either direction.
    m_wheelAngle += e->angleDelta().y();
    if (std::abs(m_wheelAngle) < kWheelNotch)
        return;
    const bool forward = m_wheelAngle > 0;
    m_wheelAngle = 0;
    if (forward) {
        if (m_wheelMode == 2) {
            m_map.Recentre(m_lastX, m_lastY);
            const MapView &view = m_map.View();
            QCursor::setPos(screen(), mapToGlobal(QPoint(view.Width() / 2, view.Height() / 2)));
        }
        m_map.ZoomIn();
    } else {
        m_map.ZoomOut();
    }
    Redraw(true);
}

#pragma once

#include "baseimagecache.h"

#include <QImage>
#include <QWidget>

#include <QRect>

#include <functional>
#include <vector>

class CGenMapWnd;
class QColor;

// The map area of the main window. It shows the map object it is given
// (owned by the application, which outlives the widget), forwards mouse
// buttons, motion, wheel and resize to it, and keeps two pictures: the back
// buffer, the last full render of the map, and the screen image, what is
// shown. A full render (Redraw) replaces both; direct strokes (rubber band,
// hover highlights, DrawTrackOverlay, MarkPosition) go onto the screen image
// only and last until the next full render. paintEvent only copies the
// screen image to the widget.
class MapWidget : public QWidget
{
    Q_OBJECT

public:
    // Reads Prefs/MouseWheel (default 0) from velm.ini in the working
    // directory; the pointing-hand cursor is set.
    explicit MapWidget(CGenMapWnd &map, QWidget *parent = nullptr);

    // Quick preview of the previous picture, shifted or scaled, shown before
    // each full render (Prefs/iPaintCache); off at start.
    void SetPaintCache(bool on) { m_paintCache = on; }
    bool PaintCache() const { return m_paintCache; }
    // Wheel mode read at construction: 2 pans to the pointer and zooms in;
    // anything else zooms about the centre.
    int WheelMode() const { return m_wheelMode; }

    // Renders the whole map now and shows it. `erase`: the preview (paint
    // cache on) is shown on a blank background rather than over the old
    // picture.
    void Redraw(bool erase = true);
    // Shows the last full render again, dropping every direct stroke.
    void ShowBackBuffer();
    // Lets the caller draw straight onto the shown picture (tracks followed
    // live, labels) without a full render; the strokes last until the next
    // one.
    void DrawTrackOverlay(const std::function<void(QPainter &)> &paint);
    // Draws an unfilled 4-pixel square in `colour` on the shown picture at a
    // position (degrees). With keepInView, a point within 40 pixels of an
    // edge recentres the map on it and redraws it.
    void MarkPosition(const QColor &colour, double lat, double lon, bool keepInView);

    const QImage &BackBuffer() const { return m_backBuffer; }
    const QImage &ScreenImage() const { return m_screen; }
    // The base picture kept between renders (see BaseImageCache): a render
    // whose base state is unchanged draws only the map's overlays over it.
    const BaseImageCache &BaseCache() const { return m_base; }
    // The boxes of the map's texts on the kept base (the route's included),
    // so that what is drawn over the picture can keep clear of them.
    const std::vector<QRect> &TextBoxes() const { return m_baseLabels; }

signals:
    // The right mouse button was released over the map.
    void infoChanged();
    // The mouse moved over the map; the map's Readout() may have changed.
    void latlonChanged();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void Render();
    void ShowPreview(bool erase);
    QImage BlankImage() const;

    CGenMapWnd &m_map;
    bool m_paintCache = false;
    int m_wheelMode = 0;
    int m_wheelAngle = 0;  // wheel turn not yet acted on, eighths of a degree
    int m_lastX = 0;       // last button release or wheel position
    int m_lastY = 0;
    double m_lastPaintedMag = 0;
    QImage m_backBuffer;
    std::vector<QRect> m_baseLabels;   // of the kept base
    QImage m_screen;
    BaseImageCache m_base;
};

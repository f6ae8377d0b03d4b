#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class MapView;
class QPainter;

// Where the track animation draws: the map's view and the two pictures of
// the map widget, the last full render (back buffer) and the picture shown
// (screen image), on which strokes last until the next full render.
class TrackCanvas
{
public:
    virtual ~TrackCanvas() = default;

    virtual const MapView &view() const = 0;
    // The last full render (a shared copy); null before the first. Every
    // full render gives a new image (a new cacheKey()).
    virtual QImage backBuffer() const = 0;
    // The boxes of the map's texts on the back buffer, which labels drawn
    // over it keep clear of where they can; none by default.
    virtual std::vector<QRect> textBoxes() const { return {}; }
    // Lets `paint` draw onto the screen image, then shows it; nothing when
    // there is no screen image yet.
    virtual void paintScreen(const std::function<void(QPainter &)> &paint) = 0;
    // Moves the view so that pixel (x, y) becomes its centre and renders
    // the whole map again (a pixel off the map leaves the view).
    virtual void recentreAndRedraw(int x, int y) = 0;
    // Moves the view so that the position (degrees) becomes its centre, on
    // the globe also from its far side (MapView::RecentreOnPixelOf), and
    // renders the whole map again.
    virtual void turnToAndRedraw(double lon, double lat) = 0;
};

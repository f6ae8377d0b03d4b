#pragma once

#include "mapview.h"
#include "movementfix.h"
#include "playbackpanel.h"
#include "trackcanvas.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <vector>

// A playback panel that keeps what it is given.
class FakePanel : public PlaybackPanel
{
public:
    bool isRequested(PlaybackRequest r) const override { return requests[int(r)]; }
    void setRequested(PlaybackRequest r, bool on) override { requests[int(r)] = on; }
    void releasePlay() override
    {
        requests[int(PlaybackRequest::Play)] = false;
        ++playReleased;
    }
    void attach() override
    {
        ++attached;
        shown = true;
        requests[int(PlaybackRequest::Close)] = false;
    }
    void hidePanel() override { shown = false; }
    QString destination() const override { return destinationField; }
    void setDestination(const QString &id) override { destinationField = id; }
    void setLines(const QString &p, const QString &perf, const QString &d) override
    {
        position = p;
        performance = perf;
        destinationLine = d;
    }
    void setInstruments(const InstrumentReadings &r) override { readings.push_back(r); }

    std::array<bool, 5> requests{};
    int attached = 0;
    int playReleased = 0;
    bool shown = false;
    QString destinationField;
    QString position;
    QString performance;
    QString destinationLine;
    std::vector<InstrumentReadings> readings;
};

// The map widget's two pictures over a flat world view of 360 x 180 pixels
// (one pixel per degree: longitude -180 is x 0, latitude 90 is y 0), a
// light grey map with a darker band so that restored pixels show.
class FakeCanvas : public TrackCanvas
{
public:
    FakeCanvas(int w = 360, int h = 180)
    {
        mapView.SetFlatWorld(true);
        mapView.Resize(w, h);
        mapView.ZoomToWorld();
        render();
    }
    const MapView &view() const override { return mapView; }
    QImage backBuffer() const override { return back; }
    std::vector<QRect> textBoxes() const override { return texts; }
    void paintScreen(const std::function<void(QPainter &)> &paint) override
    {
        QPainter p(&screen);
        paint(p);
    }
    void recentreAndRedraw(int x, int y) override
    {
        ++recentres;
        mapView.Recentre(x, y);
        render();
    }
    void turnToAndRedraw(double lon, double lat) override
    {
        ++turns;
        mapView.RecentreOnPixelOf(lon, lat);
        render();
    }
    // A full render: a new back buffer, shown as it is.
    void render()
    {
        back = QImage(mapView.Width(), mapView.Height(), QImage::Format_RGB32);
        back.fill(QColor(230, 230, 230));
        QPainter p(&back);
        p.fillRect(0, mapView.Height() / 3, mapView.Width(), 10, QColor(180, 200, 180));
        p.end();
        screen = back;
    }

    MapView mapView;
    QImage back;
    QImage screen;
    std::vector<QRect> texts;   // the map's texts the labels keep clear of
    int recentres = 0;
    int turns = 0;   // turnToAndRedraw calls
};

// A fix at (lat, lon) `dtg` seconds after 2000, on device 90000000.
inline MovementFix fixAt(double lat, double lon, qint64 dtg = 0, int course = 90, int speed = 100, int height = 1000)
{
    MovementFix f;
    f.deviceId = kGpsDeviceId;
    f.lat = lat;
    f.lon = lon;
    f.dtg = dtg;
    f.course = course;
    f.speed = speed;
    f.height = height;
    return f;
}

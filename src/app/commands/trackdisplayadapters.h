#pragma once

#include "playbackpanel.h"
#include "trackcanvas.h"

#include <QPointer>

class CMapWnd;
class MapWidget;
class PlayControl;

// The main window's playback panel as the track animation sees it. Every
// call does nothing (reads give 0 and empty text) once the panel is gone.
class PlayControlPanel : public PlaybackPanel
{
public:
    explicit PlayControlPanel(PlayControl *panel);

    bool isRequested(PlaybackRequest request) const override;
    void setRequested(PlaybackRequest request, bool on) override;
    void releasePlay() override;
    void attach() override;
    void hidePanel() override;
    QString destination() const override;
    void setDestination(const QString &identifier) override;
    void setLines(const QString &position, const QString &performance, const QString &destination) override;
    void setInstruments(const InstrumentReadings &readings) override;
    // Live GPS: the panel with its instruments shown ("SP" ticked) and
    // without the playback buttons, which have nothing to steer.
    void showLive();

private:
    QPointer<PlayControl> m_panel;
};

// The map widget's pictures and the map's view as the track animation sees
// them. Once the widget is gone there is no picture and drawing does
// nothing.
class MapWidgetCanvas : public TrackCanvas
{
public:
    MapWidgetCanvas(CMapWnd &map, MapWidget *widget);

    const MapView &view() const override;
    QImage backBuffer() const override;
    std::vector<QRect> textBoxes() const override;
    void paintScreen(const std::function<void(QPainter &)> &paint) override;
    void recentreAndRedraw(int x, int y) override;
    void turnToAndRedraw(double lon, double lat) override;

private:
    CMapWnd &m_map;
    QPointer<MapWidget> m_widget;
};

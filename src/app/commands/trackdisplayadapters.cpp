#include "trackdisplayadapters.h"

#include "altgadget.h"
#include "asigadget.h"
#include "cmapwnd.h"
#include "digadget.h"
#include "hudgadget.h"
#include "mapwidget.h"
#include "playcontrol.h"
#include "tsigadget.h"
#include "vsigadget.h"

#include <QLabel>
#include <QLineEdit>

namespace {

PlayControl::Request toPanel(PlaybackRequest request)
{
    switch (request) {
    case PlaybackRequest::Rewind:
        return PlayControl::Rewind;
    case PlaybackRequest::Play:
        return PlayControl::Play;
    case PlaybackRequest::Forward:
        return PlayControl::Forward;
    case PlaybackRequest::Back:
        return PlayControl::Back;
    case PlaybackRequest::Close:
        break;
    }
    return PlayControl::Close;
}

} // namespace

PlayControlPanel::PlayControlPanel(PlayControl *panel)
    : m_panel(panel)
{
}

bool PlayControlPanel::isRequested(PlaybackRequest request) const
{
    return m_panel && m_panel->isRequested(toPanel(request));
}

void PlayControlPanel::setRequested(PlaybackRequest request, bool on)
{
    if (m_panel)
        m_panel->setRequested(toPanel(request), on);
}

void PlayControlPanel::releasePlay()
{
    if (m_panel)
        m_panel->releasePlay();
}

void PlayControlPanel::attach()
{
    if (!m_panel)
        return;
    m_panel->showButtons();
    m_panel->show();
}

void PlayControlPanel::showLive()
{
    if (!m_panel)
        return;
    m_panel->hideButtons();
    m_panel->setSixPackShown(true);
    m_panel->show();
}

void PlayControlPanel::hidePanel()
{
    if (m_panel)
        m_panel->hide();
}

QString PlayControlPanel::destination() const
{
    return m_panel ? m_panel->edtICAO()->text() : QString();
}

void PlayControlPanel::setDestination(const QString &identifier)
{
    if (m_panel && m_panel->edtICAO()->text() != identifier)
        m_panel->edtICAO()->setText(identifier);
}

void PlayControlPanel::setLines(const QString &position, const QString &performance, const QString &destination)
{
    if (!m_panel)
        return;
    m_panel->LCDInfo()->setText(position);
    m_panel->LCDInfoPerformance()->setText(performance);
    m_panel->LCDInfo_2()->setText(destination);
}

void PlayControlPanel::setInstruments(const InstrumentReadings &r)
{
    if (!m_panel)
        return;
    m_panel->AltGadget1()->setValue(r.height);
    m_panel->HudGadget1()->setAltitude(r.height);
    m_panel->vsiGadget1()->setValue(r.verticalSpeed);
    if (r.hasSpeed) {
        m_panel->AsiGadget1()->setValue(r.speed);
        m_panel->HudGadget1()->setSpeed(r.speed);
    }
    if (r.hasCourse) {
        m_panel->diGadget4()->setValue(r.course);
        m_panel->HudGadget1()->setHeading(r.course);
        m_panel->HudGadget1()->setBank(r.turn);
        m_panel->HudGadget1()->setPitch(r.pitch);
        m_panel->tsiGadget1()->setValue(r.courseRate);
    }
}

MapWidgetCanvas::MapWidgetCanvas(CMapWnd &map, MapWidget *widget)
    : m_map(map)
    , m_widget(widget)
{
}

const MapView &MapWidgetCanvas::view() const
{
    return m_map.View();
}

QImage MapWidgetCanvas::backBuffer() const
{
    return m_widget ? m_widget->BackBuffer() : QImage();
}

std::vector<QRect> MapWidgetCanvas::textBoxes() const
{
    return m_widget ? m_widget->TextBoxes() : std::vector<QRect>();
}

void MapWidgetCanvas::paintScreen(const std::function<void(QPainter &)> &paint)
{
    if (m_widget)
        m_widget->DrawTrackOverlay(paint);
}

void MapWidgetCanvas::recentreAndRedraw(int x, int y)
{
    m_map.Recentre(x, y);
    if (m_widget)
        m_widget->Redraw(true);
}

void MapWidgetCanvas::turnToAndRedraw(double lon, double lat)
{
    m_map.View().RecentreOnPixelOf(lon, lat);
    if (m_widget)
        m_widget->Redraw(true);
}

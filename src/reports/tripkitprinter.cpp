#include "tripkitprinter.h"

#include "cmapwnd.h"
#include "logfiles.h"
#include "routewaypoint.h"
#include "savedmapview.h"
#include "webopener.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>

#include <utility>

namespace {

// The pages of one job: the painter is opened on the first page drawn and
// a new page is started before each later one, never after the last.
class PageSequence
{
public:
    explicit PageSequence(QPagedPaintDevice &device) : m_device(device) {}

    // The painter for the next page, or nullptr when the device cannot be
    // painted on.
    QPainter *next()
    {
        if (m_failed)
            return nullptr;
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_device)) {
                m_failed = true;
                return nullptr;
            }
        } else {
            m_device.newPage();
        }
        ++m_pages;
        return &m_painter;
    }

    // Ends the job; the pages drawn, or -1 when the device failed.
    int finish()
    {
        if (m_painter.isActive())
            m_painter.end();
        return m_failed ? -1 : m_pages;
    }

private:
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    int m_pages = 0;
    bool m_failed = false;
};

// Sets a map switch for as long as it lives, then puts back what it was.
class Switch
{
public:
    Switch(std::function<bool()> get, std::function<void(bool)> set, bool on)
        : m_set(std::move(set)), m_was(get())
    {
        m_set(on);
    }
    ~Switch() { m_set(m_was); }
    Switch(const Switch &) = delete;
    Switch &operator=(const Switch &) = delete;

private:
    std::function<void(bool)> m_set;
    bool m_was;
};

} // namespace

TripKitPrinter::TripKitPrinter(CMapWnd &map, TripKitDocuments documents, Clock clock)
    : m_map(map)
    , m_documents(std::move(documents))
    , m_clock(std::move(clock))
{
}

void TripKitPrinter::drawChart(QPainter &painter, bool background)
{
    const MapView &view = m_map.View();
    const QRect page(0, 0, view.Width(), view.Height());
    painter.save();
    painter.setClipRect(page);
    painter.fillRect(page, Qt::white);
    if (background) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(seaColour());
        if (view.FlatWorld()) {
            painter.drawRect(page);
        } else {
            // The globe's disc; space around it stays white.
            const QPointF centre(view.Width() / 2, view.Height() / 2);
            painter.drawEllipse(centre, view.ConvX() * view.Width() * 0.5, view.ConvY() * view.Height() * 0.5);
        }
        painter.setBrush(Qt::NoBrush);
    }
    // Waypoints and labels beyond the edges are drawn (flat view). The
    // relief stays off: it covers only the small magnifications, and where
    // it is on the land is not filled. In outline no fill covers the paper.
    const Switch printing([this] { return m_map.Printing(); }, [this](bool on) { m_map.SetPrinting(on); }, true);
    const Switch fill([this] { return m_map.FillPolygons(); }, [this](bool on) { m_map.SetFillPolygons(on); },
                      background);
    const Switch shade([this] { return m_map.ShadeActive(); }, [this](bool on) { m_map.SetShadeActive(on); },
                       false);
    m_map.Draw(painter);
    painter.restore();
}

void TripKitPrinter::printLog(const std::function<bool(const QString &)> &write, const QString &name)
{
    if (!write)
        return;
    const QString n = logFileNumberText(logFileNumber(m_clock()));
    const QString path = QDir::cleanPath(QStringLiteral("%1/%2~%3.html").arg(temporaryFolder(), name, n));
    if (write(path))
        printHtmlFile(path);
}

int TripKitPrinter::print(QPagedPaintDevice &device, const TripKitChoices &choices)
{
    const SavedMapView saved(m_map.View());
    m_map.Resize(device.width(), device.height());

    PageSequence pages(device);
    const auto chart = [&] {
        if (QPainter *painter = pages.next())
            drawChart(*painter, choices.printBackground);
    };

    if (choices.currentWindow)
        chart();
    if (choices.printsRouteFull()) {
        m_map.zoomToRoute();
        chart();
    }
    if (choices.printsRouteLegs()) {
        const Route &route = m_map.route();
        for (int k = 0; k < route.count(); ++k) {
            const WaypointRecord *w = routeWaypoint(route, m_map.navData().waypoints(), k);
            if (!w)
                continue;
            m_map.ZoomToBox(w->lat - 1, w->lat + 1, w->lon - 1, w->lon + 1);
            chart();
        }
    }
    if (choices.printsMassBalance() && m_documents.loadingSheet) {
        if (QPainter *painter = pages.next()) {
            painter->save();
            m_documents.loadingSheet(*painter);
            painter->restore();
        }
    }
    const int result = pages.finish();

    // The logs are jobs of their own, after the page job has gone out.
    if (choices.printsFlightLog())
        printLog(m_documents.flightLogHtml, QStringLiteral("flightlog"));
    if (choices.printsPlanningLog())
        printLog(m_documents.planningLogHtml, QStringLiteral("planninglog"));
    return result;
}

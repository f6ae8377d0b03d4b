#include "cmapwnd.h"

#include "prompts.h"
#include "routefile.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

CMapWnd::CMapWnd(const QString &settingsFile)
    : CGenMapWnd(settingsFile)
    , m_settingsFile(settingsFile)
{
    if (m_settingsFile.isEmpty())
        return;
    m_layers = LayerFlags::load(m_settingsFile);
    m_navData.load();
}

CMapWnd::~CMapWnd()
{
    std::printf("CMapWnd::~CMapWnd\n");
    if (!m_settingsFile.isEmpty())
        m_layers.save(m_settingsFile);
}

void CMapWnd::Draw(QPainter &painter)
{
    CGenMapWnd::Draw(painter);
    if (MarkerActive())
        DrawMarker(painter);
    if (RoseActive())
        DrawMapRose(painter);
}

void CMapWnd::clearRoute()
{
    m_route.clear();
}

bool CMapWnd::loadRoute(const QString &path, Prompts &prompts, QObject *promptParent)
{
    const WaypointTable &table = m_navData.waypoints();
    const auto indexOf = [&table](int id) {
        for (int i = 0; i < table.count(); ++i) {
            if (table.record(i).id == id)
                return i;
        }
        return -1;
    };
    const RouteFile::LoadResult result = RouteFile::load(path, m_route, indexOf, prompts, promptParent);
    if (result.ok && !result.unknownIds.isEmpty()) {
        QStringList ids;
        for (int id : result.unknownIds)
            ids << QString::number(id);
        prompts.message(Prompts::Kind::Warning, promptParent, QStringLiteral("Velmora"),
                        QStringLiteral("%1: these waypoints are not in the waypoint file and were left out:\n%2")
                            .arg(path, ids.join(QStringLiteral(", "))),
                        {QStringLiteral("OK")});
    }
    return result.ok;
}

bool CMapWnd::saveRoute(const QString &path)
{
    const WaypointTable &table = m_navData.waypoints();
    return RouteFile::save(path, m_route, [&table](int index) { return table.record(index).id; });
}

void CMapWnd::zoomToRoute()
{
    double minLat = 999, maxLat = -999, minLon = 999, maxLon = -999;
    const WaypointTable &table = m_navData.waypoints();
    for (int k = 0; k < m_route.count(); ++k) {
        const int index = m_route.entry(k);
        if (index == 0 || index >= table.count())
            continue;
        const WaypointRecord &r = table.record(index);
        minLat = std::min(minLat, r.lat);
        maxLat = std::max(maxLat, r.lat);
        minLon = std::min(minLon, r.lon);
        maxLon = std::max(maxLon, r.lon);
    }
    ZoomToBox(minLat, maxLat, minLon, maxLon);
}

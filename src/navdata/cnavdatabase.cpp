#include "cnavdatabase.h"

void CNavDatabase::load()
{
    m_streetLabels.load(QStringLiteral("streetnames.csv"));
    m_placeLabelsLoaded = m_placeLabels.load(QStringLiteral("txt.csv"));
    m_waypointsLoaded = m_waypoints.load(QStringLiteral("wpt.csv"));
    if (m_gpsWaypoints.load(QStringLiteral("gps-wpt.csv")))
        m_gpsWaypointsLoaded = true;
}

bool CNavDatabase::reloadGpsWaypoints()
{
    m_gpsWaypoints.clear();
    m_gpsWaypointsLoaded = m_gpsWaypoints.load(QStringLiteral("gps-wpt.csv"));
    return m_gpsWaypointsLoaded;
}

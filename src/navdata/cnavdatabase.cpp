#include "cnavdatabase.h"

#include <QFileInfo>

void CNavDatabase::load()
{
    m_streetLabels.load(QStringLiteral("streetnames.csv"));
    m_placeLabelsLoaded = m_placeLabels.load(QStringLiteral("txt.csv"));
    m_waypointsLoaded = m_waypoints.load(QStringLiteral("wpt.csv"));
    // The user waypoints that route imports added, after the file's own.
    // A missing file is the usual case and is not reported.
    if (QFileInfo::exists(QStringLiteral("user-wpt.csv")) && m_waypoints.load(QStringLiteral("user-wpt.csv")))
        m_waypointsLoaded = true;
    if (m_gpsWaypoints.load(QStringLiteral("gps-wpt.csv")))
        m_gpsWaypointsLoaded = true;
}

bool CNavDatabase::reloadGpsWaypoints()
{
    m_gpsWaypoints.clear();
    m_gpsWaypointsLoaded = m_gpsWaypoints.load(QStringLiteral("gps-wpt.csv"));
    return m_gpsWaypointsLoaded;
}

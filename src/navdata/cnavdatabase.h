#pragma once

#include "labeltable.h"
#include "waypointtable.h"

// The map's navigation data: the waypoint table ("wpt.csv", then the
// user waypoints of "user-wpt.csv" that route imports add), the GPS
// waypoint table ("gps-wpt.csv"), the place labels ("txt.csv") and the
// street labels ("streetnames.csv"), with the flags that say which files
// could be read. Files are named relative to the current directory and are
// never written.
class CNavDatabase
{
public:
    // All tables empty, all flags cleared.
    CNavDatabase() = default;

    CNavDatabase(const CNavDatabase &) = delete;
    CNavDatabase &operator=(const CNavDatabase &) = delete;

    // Loads, in this order, "streetnames.csv", "txt.csv" (sets the place
    // label flag), "wpt.csv" and "user-wpt.csv" into the waypoint table
    // (either sets the waypoint flag) and "gps-wpt.csv" (sets the GPS
    // waypoint flag). A file that cannot be opened prints
    // "Invalid File - <name>", leaves its table empty and its flag cleared.
    // Meant to be called once: the tables are appended to, never emptied.
    void load();
    // Reads "gps-wpt.csv" again after a download: the GPS waypoint table
    // holds that file's records alone and its flag says whether it could be
    // opened. Returns the flag.
    bool reloadGpsWaypoints();

    WaypointTable &waypoints() { return m_waypoints; }
    const WaypointTable &waypoints() const { return m_waypoints; }
    WaypointTable &gpsWaypoints() { return m_gpsWaypoints; }
    const WaypointTable &gpsWaypoints() const { return m_gpsWaypoints; }
    LabelTable &placeLabels() { return m_placeLabels; }
    const LabelTable &placeLabels() const { return m_placeLabels; }
    LabelTable &streetLabels() { return m_streetLabels; }
    const LabelTable &streetLabels() const { return m_streetLabels; }

    // "wpt.csv" could be opened.
    bool waypointsLoaded() const { return m_waypointsLoaded; }
    // "txt.csv" could be opened; both label tables are drawn only then.
    bool placeLabelsLoaded() const { return m_placeLabelsLoaded; }
    // "gps-wpt.csv" could be opened.
    bool gpsWaypointsLoaded() const { return m_gpsWaypointsLoaded; }
    // Changes whenever a table is loaded again (see WaypointTable::loads).
    int generation() const
    {
        return m_waypoints.loads() + m_gpsWaypoints.loads() + m_placeLabels.loads() + m_streetLabels.loads();
    }

private:
    WaypointTable m_waypoints;
    WaypointTable m_gpsWaypoints;
    LabelTable m_placeLabels;
    LabelTable m_streetLabels;
    bool m_waypointsLoaded = false;
    bool m_placeLabelsLoaded = false;
    bool m_gpsWaypointsLoaded = false;
};

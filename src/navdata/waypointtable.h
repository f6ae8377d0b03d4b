#pragma once

#include "waypointgrid.h"

#include <QString>

#include <vector>

// One data line of a waypoint file. A record whose icao is "_rgn" opens a
// region, "_cnt" a country within it (info holds the name).
struct WaypointRecord
{
    int id = 0;              // stable identifier (column 0)
    QString icao;            // ICAO code or identifier (column 1)
    QString info;            // name or description (column 2)
    double elevation = 0.0;  // feet (column 3)
    double lat = 0.0;        // decimal degrees, north positive (column 4)
    double lon = 0.0;        // decimal degrees, east positive (column 5)
    int kind = 0;            // kind bits (column 6): 1/16/32 airport, 2 VOR, 4 NDB, 8 other
};

// A fixed-capacity table of waypoints, read through a cursor that copies
// the record under it. Waypoints are addressed by their zero-based position
// (the waypoint index). Position count() is the empty slot after the last
// record: moving the cursor there yields an all-zero record.
class WaypointTable
{
public:
    static constexpr int Capacity = 15000;   // records ever loaded
    static constexpr int Slots = Capacity + 1;

    WaypointTable();

    WaypointTable(const WaypointTable &) = delete;
    WaypointTable &operator=(const WaypointTable &) = delete;

    // Appends the records of the comma-separated file `path`: every line
    // with at least 7 fields becomes a record (further fields ignored);
    // other lines are passed over. Stops silently when the table is full.
    // False, table unchanged, only when the file cannot be opened.
    bool load(const QString &path);
    // Adds one record after the last (a user waypoint made at run time) and
    // returns its index; -1, table unchanged, when the table is full.
    int append(const WaypointRecord &record);
    // Gives the record at `index` the id `id` (a user waypoint whose file
    // handed out another id than the one it was added with). False, table
    // unchanged, for an index outside 0..count()-1.
    bool setId(int index, int id);
    // How many times load() or append() has run on this table; pictures
    // drawn from the table are stale once it changes.
    int loads() const { return m_loads; }

    // Empties the table; the cursor goes to 0 (the empty slot).
    void clear();

    // Number of loaded records, 0 to Capacity.
    int count() const { return static_cast<int>(m_records.size()); }
    // The record at `index`; the empty record for any index outside
    // 0..count()-1. Does not move the cursor.
    const WaypointRecord &record(int index) const;

    // Cursor to 0 / one further / to `index`, copying the record there
    // into the current record. An index outside 0..count() puts the cursor
    // at count() (the empty slot).
    void first();
    void next();
    void seek(int index);
    // Cursor at or beyond the last record.
    bool atEnd() const { return m_cursor >= count(); }

    // The current record (a copy made when the cursor moved) and the
    // cursor's position.
    const WaypointRecord &current() const { return m_current; }
    int index() const { return m_cursor; }
    int id() const { return m_current.id; }
    QString icao() const { return m_current.icao; }
    QString info() const { return m_current.info; }
    double elevation() const { return m_current.elevation; }
    double lat() const { return m_current.lat; }
    double lon() const { return m_current.lon; }
    int kind() const { return m_current.kind; }

    // The lookups scan from the first record and leave the cursor where
    // they stopped: on the record found, or at count() when none is.

    // Index of the first record whose icao equals `icao` exactly (case
    // matters), or -1.
    int findByICAO(const QString &icao);
    // Index of the first record whose info contains `text`, ignoring case,
    // or -1.
    int findByInfo(const QString &text);
    // Index of the record nearest (lat, lon) (decimal degrees) by the plain
    // distance in degrees, sqrt(dlat^2 + dlon^2), no allowance for meridian
    // convergence; the earlier record wins a tie; 0 for an empty table, for
    // a position that is not finite, and when no record has a finite
    // distance. The first call after the table changed indexes it anew.
    int nearestWaypoint(double lat, double lon);

private:
    void loadCurrent();

    int m_loads = 0;
    std::vector<WaypointRecord> m_records;
    // Positions indexed for nearestWaypoint; stale once records come or go.
    WaypointGrid m_grid;
    bool m_gridStale = true;
    int m_cursor = 0;
    WaypointRecord m_current;
};

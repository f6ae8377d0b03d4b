#pragma once

#include <QString>

// The map's layer switches kept in [Prefs] of the settings file: the
// waypoint mask (kind bits shown; 0x08, other waypoints, is always in it),
// GPS tracks, the airspace switch and its line style, and the node rose.
struct LayerFlags
{
    static constexpr int kAirportBits = 0x31;
    static constexpr int kNavAidBits = 0x06;
    static constexpr int kOtherWaypointBit = 0x08;

    quint16 wptMask = kOtherWaypointBit;
    bool gpsTrack = false;
    bool airspace = false;
    bool airPenWide = true;
    bool nodeRose = true;

    bool allAirports() const { return (wptMask & kAirportBits) == kAirportBits; }
    bool allNavAids() const { return (wptMask & kNavAidBits) == kNavAidBits; }

    // Reads wptMask (0), bGpsTrkActive (0), bAirActive (0), bAirPenWide (1)
    // and bNodeRoseActive (1); the mask is cut to 16 bits and gets 0x08.
    static LayerFlags load(const QString &settingsFile);
    // Writes wptMask, bGpsTrkActive, bAirActive and bNodeRoseActive back,
    // keeping the file's other entries.
    void save(const QString &settingsFile) const;
};

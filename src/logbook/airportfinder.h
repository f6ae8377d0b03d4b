#pragma once

#include <QString>

#include <vector>

class WaypointTable;

// The airports of a waypoint table (the kinds the map draws as airports),
// kept in latitude order so that the nearest one to a position is found
// without measuring the distance to every waypoint.
class AirportFinder
{
public:
    AirportFinder() = default;
    // Takes the airports of `table` as they are now.
    explicit AirportFinder(const WaypointTable &table);

    // Adds one airport (the tests build their own); positions in degrees.
    void add(const QString &identifier, double lat, double lon);

    // The identifier of the airport nearest (lat, lon) by great-circle
    // distance and no farther than `radiusNm` nautical miles; the airport
    // added first wins a tie (an airport on the radius counts). Empty when
    // none is that near, for a negative radius and for a position that is
    // not a number.
    QString nearest(double lat, double lon, double radiusNm) const;

    int count() const { return static_cast<int>(m_airports.size()); }

private:
    struct Airport
    {
        double lat;
        double lon;
        int order;
        QString identifier;
    };

    std::vector<Airport> m_airports;   // by latitude, then order added
};

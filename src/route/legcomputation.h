#pragma once

#include <QString>
#include <QStringList>

class Route;
class RouteLegInputs;
class WaypointTable;
class Worksheet;

// The leg-by-leg working of the route into its two tables: the true
// worksheet (positions, true track, distance, variation, the pilot's TAS,
// wind and fuel flow, true heading and ground speed) and the magnetic
// result (magnetic track and heading, time and fuel per leg, and totals).
// Whole degrees, nautical miles, knots and minutes; a flat-earth
// (mid-latitude) track and distance. Longitudes are taken the short way
// round, so a leg across 180 degrees is as long as it is on the globe and
// its variation is that of its middle.

// Columns of the true worksheet.
enum TrueColumn {
    TrueIcao, TrueInfo, TrueLat, TrueLon, TrueElevation, TrueVariation, TrueTrack,
    TrueDistance, TrueTas, TrueWind, TrueHeading, TrueGroundSpeed, TrueFuelFlow
};
// Columns of the magnetic result.
enum MagneticColumn {
    MagIcao, MagInfo, MagTrack, MagDistance, MagTas, MagWind, MagHeading, MagGroundSpeed,
    MagTime, MagFuel
};

// The true worksheet's columns the pilot may type into: ICAO, Info, TAS,
// wind and fuel flow.
inline constexpr quint32 kTrueEditableColumns =
    (1u << TrueIcao) | (1u << TrueInfo) | (1u << TrueTas) | (1u << TrueWind) | (1u << TrueFuelFlow);

// Shown for the heading, ground speed, time and fuel of a leg whose wind
// triangle has no solution (crosswind stronger than the airspeed, TAS 0),
// and for the totals of time and fuel when such a leg is in the route.
inline constexpr const char kNoSolutionText[] = "----";
inline constexpr const char kNoSolutionTimeText[] = "--:--";

// Column headers (13 each) for the fuel unit: `units` not 0 is US
// gallons, 0 litres.
QStringList TrueWorksheetHeaders(int units);
QStringList MagneticResultHeaders(int units);
// Header of true column 12 and of result column 9.
QString FuelFlowHeader(int units);
QString FuelHeader(int units);

// Fills the true worksheet (which should be empty) from the route, one
// row per waypoint as WorksheetRows lays them out (empty slots and entries
// whose index is not in the table are skipped): the waypoint's ICAO, Info,
// position and elevation, and for every leg of at least one nautical mile
// its variation, track, distance, TAS, wind, heading, ground speed and
// fuel flow taken from the leg inputs of its route position. The row after
// the last waypoint holds "----" in columns 2 to 12 and the totals row
// (Worksheet::totalsRow) after that the total distance. Returns the number
// of waypoint rows.
int fillTrueWorksheet(const Route &route, const RouteLegInputs &inputs,
                      const WaypointTable &waypoints, Worksheet &trueSheet);

// Fills the magnetic result from the true worksheet's cell texts, for the
// waypoint rows above the true worksheet's totals row: per leg magnetic
// track, distance, TAS, wind, magnetic heading, ground speed, time "hh:mm"
// and fuel; then a "---" row and, in the same totals row, total distance,
// time and fuel. A non-numeric cell reads as 0; a ground speed of 0 or
// less counts as 1 knot. A true worksheet without totals gives nothing.
void computeMagneticResult(const Worksheet &trueSheet, Worksheet &result);

// Empties both tables and fills them again from the route.
void rebuildWorksheets(const Route &route, const RouteLegInputs &inputs,
                       const WaypointTable &waypoints, Worksheet &trueSheet, Worksheet &result);

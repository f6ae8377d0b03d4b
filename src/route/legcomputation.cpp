#include "legcomputation.h"

#include "geodesy.h"
#include "magvar.h"
#include "navconstants.h"
#include "printformat.h"
#include "rounding.h"
#include "route.h"
#include "routeleginputs.h"
#include "routewaypoint.h"
#include "waypointtable.h"
#include "windtriangle.h"
#include "worksheet.h"
#include "worksheetrows.h"

#include <cmath>

namespace {

// Half a degree in radians: the cosine of the mean latitude takes the sum
// of the two latitudes.
constexpr double kHalfDegToRad = 0.008726646259972222;

// A cell text in a printf format (see FormatPrintf).
QString cellText(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

QString hoursMinutes(int minutes)
{
    return cellText(FormatPrintf("%02d:%02d", minutes / 60, minutes % 60));
}

// At least three characters, right-aligned, one decimal.
QString fuelText(double fuel)
{
    return cellText(FormatPrintf("%3.1f", fuel));
}

// Shortest general form with up to six significant digits.
QString generalForm(double value)
{
    return cellText(FormatPrintf("%g", value));
}

int cellInt(const Worksheet &sheet, int row, int column)
{
    return sheet.text(row, column).toInt();
}

int intoCircle(int degrees)
{
    if (degrees < 0)
        return degrees + 360;
    if (degrees > 359)
        return degrees - 360;
    return degrees;
}

} // namespace

QStringList TrueWorksheetHeaders(int units)
{
    return {QStringLiteral("ICAO"), QStringLiteral("Info"), QStringLiteral("Lat"),
            QStringLiteral("Lon"), QStringLiteral("Elev '"), QStringLiteral("Var \u00B0"),
            QStringLiteral("Trk \u00B0T"), QStringLiteral("Dist nm"), QStringLiteral("TAS kts"),
            QStringLiteral("Wind "), QStringLiteral("Hdg \u00B0T"), QStringLiteral("GS kts"),
            FuelFlowHeader(units)};
}

QStringList MagneticResultHeaders(int units)
{
    return {QStringLiteral("ICAO"), QStringLiteral("Info"), QStringLiteral("Trk \u00B0M"),
            QStringLiteral("Dist nm"), QStringLiteral("TAS kts"), QStringLiteral("Wind "),
            QStringLiteral("Hdg \u00B0M"), QStringLiteral("GS kts"), QStringLiteral("Time"),
            FuelHeader(units), QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("  ")};
}

QString FuelFlowHeader(int units)
{
    return units != 0 ? QStringLiteral("FF usg/hr") : QStringLiteral("FF lit/hr");
}

QString FuelHeader(int units)
{
    return units != 0 ? QStringLiteral("Fuel usg") : QStringLiteral("Fuel lit");
}

int fillTrueWorksheet(const Route &route, const RouteLegInputs &inputs,
                      const WaypointTable &waypoints, Worksheet &sheet)
{
    const QString noSolution = QString::fromLatin1(kNoSolutionText);
    const WorksheetRows rows(route, waypoints);
    bool havePrevious = false;
    double prevLat = 9999, prevLon = 9999;
    int totalDistance = 0;

    for (int row = 0; row < rows.waypointRows(); ++row) {
        // The leg into the waypoint takes the inputs of its route position.
        const int i = rows.position(row);
        const WaypointRecord &wpt = *routeWaypoint(route, waypoints, i);
        sheet.setText(row, TrueIcao, wpt.icao);
        sheet.setText(row, TrueInfo, wpt.info);
        sheet.setText(row, TrueLat, cellText(FormatPrintf("%04.2f", wpt.lat)));
        sheet.setText(row, TrueLon, cellText(FormatPrintf("%05.2f", wpt.lon)));
        sheet.setText(row, TrueElevation, generalForm(wpt.elevation));

        if (havePrevious) {
            // Longitudes the short way round: a leg across 180 is a few
            // degrees long and its middle lies near 180, not near 0.
            const double dLon = LongitudeDifference(prevLon, wpt.lon);
            const int variation =
                MagneticVariation((wpt.lat + prevLat) / 2, NormalizeLongitude(prevLon + dLon / 2));
            const double dLat = wpt.lat - prevLat;
            const double dx = std::cos((wpt.lat + prevLat) * kHalfDegToRad) * dLon;
            double trackDeg = std::atan(dx / dLat) * kRadToDeg;
            if (dLat < 0)
                trackDeg += 180;
            int track = Trunc(trackDeg);
            const int distance = Trunc(60 * std::sqrt(dx * dx + dLat * dLat));

            const int tas = inputs.tas(i);
            const int wind = inputs.wind(i);
            double heading = 0, groundSpeed = 0;
            const bool solved = WindTrianglePacked(track, tas, wind, heading, groundSpeed);
            if (track < 0)
                track += 360 * ((359 - track) / 360);

            sheet.setText(row, TrueVariation, generalForm(variation));
            if (distance != 0) {
                sheet.setText(row, TrueTrack, QString::number(track));
                sheet.setText(row, TrueDistance, QString::number(distance));
                sheet.setText(row, TrueTas, QString::number(tas));
                sheet.setText(row, TrueWind, cellText(FormatPrintf("%04i", wind)));
                sheet.setText(row, TrueHeading, solved ? QString::number(Trunc(heading)) : noSolution);
                sheet.setText(row, TrueGroundSpeed,
                              solved ? QString::number(Trunc(groundSpeed)) : noSolution);
                sheet.setText(row, TrueFuelFlow, QString::number(inputs.fuelFlow(i)));
                totalDistance += distance;
            }
        }
        havePrevious = true;
        prevLat = wpt.lat;
        prevLon = wpt.lon;
    }

    const QString dashes = QStringLiteral("----");
    for (int c = TrueLat; c <= TrueFuelFlow; ++c)
        sheet.setText(rows.endRow(), c, dashes);
    sheet.setText(rows.totalsRow(), TrueDistance, QString::number(totalDistance), false);
    sheet.setTotalsRow(rows.totalsRow());
    return rows.waypointRows();
}

void computeMagneticResult(const Worksheet &trueSheet, Worksheet &result)
{
    const int totals = trueSheet.totalsRow();
    if (totals < 1)
        return;
    const int waypointRows = totals - 1;
    result.setText(0, MagIcao, trueSheet.text(0, TrueIcao), false);
    result.setText(0, MagInfo, trueSheet.text(0, TrueInfo), false);

    const QString noSolution = QString::fromLatin1(kNoSolutionText);
    int totalTime = 0;
    double totalFuel = 0;
    bool totalsKnown = true;
    for (int i = 1; i < waypointRows; ++i) {
        const int variation = cellInt(trueSheet, i, TrueVariation);
        const int track = cellInt(trueSheet, i, TrueTrack);
        const int distance = cellInt(trueSheet, i, TrueDistance);
        const int tas = cellInt(trueSheet, i, TrueTas);
        const int wind = cellInt(trueSheet, i, TrueWind);
        const int fuelFlow = cellInt(trueSheet, i, TrueFuelFlow);

        double heading = 0, groundSpeed = 0;
        const bool solved = WindTrianglePacked(track, tas, wind, heading, groundSpeed);

        result.setText(i, MagIcao, trueSheet.text(i, TrueIcao), false);
        result.setText(i, MagInfo, trueSheet.text(i, TrueInfo), false);
        result.setText(i, MagTrack, QString::number(intoCircle(track + variation)), false);
        result.setText(i, MagDistance, trueSheet.text(i, TrueDistance), false);
        result.setText(i, MagTas, trueSheet.text(i, TrueTas), false);
        result.setText(i, MagWind, trueSheet.text(i, TrueWind), false);
        result.setText(i, MagGroundSpeed, trueSheet.text(i, TrueGroundSpeed), false);

        if (distance == 0) {
            // A leg shorter than a mile has no heading; it takes no time.
            result.setText(i, MagHeading, QString(), false);
            result.setText(i, MagTime, hoursMinutes(0), false);
            result.setText(i, MagFuel, fuelText(0), false);
        } else if (!solved) {
            totalsKnown = false;
            result.setText(i, MagHeading, noSolution, false);
            result.setText(i, MagTime, QString::fromLatin1(kNoSolutionTimeText), false);
            result.setText(i, MagFuel, noSolution, false);
        } else {
            // Below one knot (a headwind as strong as the airspeed) the
            // time is worked out at 1 knot.
            int g = Trunc(groundSpeed);
            if (g < 1)
                g = 1;
            const int time = distance * 60 / g;
            // time x fuel flow is whole, but beyond int for long legs at
            // large flows; 64 bits hold it exactly.
            const double fuel = double(qint64(time) * fuelFlow) * 0.016666666666666666;
            totalTime += time;
            totalFuel += fuel;
            result.setText(i, MagHeading, QString::number(intoCircle(Trunc(heading) + variation)), false);
            result.setText(i, MagTime, hoursMinutes(time), false);
            result.setText(i, MagFuel, fuelText(fuel), false);
        }
    }

    const QString dashes = QStringLiteral("---");
    for (int c = 0; c < Worksheet::kColumns; ++c)
        result.setText(waypointRows, c, dashes, false);
    result.clearRows(totals, totals + 1);
    result.setText(totals, MagDistance, trueSheet.text(totals, TrueDistance), false);
    result.setText(totals, MagTime,
                   totalsKnown ? hoursMinutes(totalTime) : QString::fromLatin1(kNoSolutionTimeText),
                   false);
    result.setText(totals, MagFuel, totalsKnown ? fuelText(totalFuel) : noSolution, false);
    result.setTotalsRow(totals);
}

void rebuildWorksheets(const Route &route, const RouteLegInputs &inputs,
                       const WaypointTable &waypoints, Worksheet &trueSheet, Worksheet &result)
{
    trueSheet.clear();
    result.clear();
    fillTrueWorksheet(route, inputs, waypoints, trueSheet);
    computeMagneticResult(trueSheet, result);
}

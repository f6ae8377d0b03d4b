#include "worksheetedit.h"

#include "cinifile.h"
#include "legcomputation.h"
#include "route.h"
#include "routeleginputs.h"
#include "waypointtable.h"
#include "worksheetrows.h"

#include <QRegularExpression>

#include <cstdio>

namespace {

// Index of the waypoint named by the typed text, or -1. Index 0 is the
// route's empty-slot marker and never names a waypoint here.
int lookUp(int column, const QString &text, WaypointTable &waypoints)
{
    const QString capitals = text.trimmed().toUpper();
    if (capitals.isEmpty())
        return -1;
    const int index = column == TrueIcao ? waypoints.findByICAO(capitals)
                                         : waypoints.findByInfo(capitals);
    return index > 0 ? index : -1;
}

// A typed TAS, wind or fuel flow: a decimal integer, held at the end of
// the int range when it lies beyond it; 0 for any other text.
int typedInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    return integer.match(text).hasMatch() ? ParseLeadingInt(text) : 0;
}

} // namespace

WorksheetEditResult applyTrueWorksheetEdit(int row, int column, const QString &text,
                                           bool insertArmed, Route &route,
                                           RouteLegInputs &inputs, WaypointTable &waypoints)
{
    WorksheetEditResult result;
    if (row < 0 || column < 0)
        return result;
    const int position = WorksheetRows(route, waypoints).position(row);

    switch (column) {
    case TrueIcao:
    case TrueInfo: {
        std::printf(column == TrueIcao ? "ICAO (wpt) entry detected\n" : "Info (wpt) entry detected\n");
        const int index = lookUp(column, text, waypoints);
        if (index >= 0 && !insertArmed)
            result.routeChanged = route.put(index, position);
        result.fitView = true;
        break;
    }
    case TrueTas:
    case TrueWind:
    case TrueFuelFlow: {
        if (row == 0)
            break;
        const int value = typedInteger(text);
        if (column == TrueTas) {
            std::printf("TAS entry detected: %d", value);
            inputs.setTas(position, value);
        } else if (column == TrueWind) {
            std::printf("Wind entry detected: %05d", value);
            inputs.setWind(position, value);
        } else {
            std::printf("Fuel Flow entry detected: %05d", value);
            inputs.setFuelFlow(position, value);
        }
        std::fflush(stdout);
        result.inputChanged = position < RouteLegInputs::kPositions;
        break;
    }
    default:
        break;
    }
    return result;
}

bool insertAtRoutePosition(Route &route, int position)
{
    if (route.isFull() || position < 0 || position > route.count())
        return false;
    if (position < route.count())
        return route.insert(route.entry(position), position);
    return route.insert(route.count() == 0 ? 1 : 0, position);
}

bool deleteRoutePosition(Route &route, int position)
{
    return route.remove(position);
}

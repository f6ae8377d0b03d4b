#pragma once

#include <QString>

class Route;
class RouteLegInputs;
class WaypointTable;

// What the pilot's typing and the worksheet popup do to the route and the
// leg inputs. The caller repaints the map afterwards, which rebuilds both
// worksheets so that every cell shows the stored value in its own format.

struct WorksheetEditResult
{
    bool routeChanged = false;  // an entry was placed (undo copy taken)
    bool inputChanged = false;  // a TAS, wind or fuel flow was stored
    bool fitView = false;       // the caller should frame the route (zoomToRoute)
};

// Applies the text typed into cell (row, column) of the true worksheet.
// The row is a worksheet row: it stands for the route position
// WorksheetRows gives it (the position of the waypoint the row shows, or
// after the last waypoint for the rows below). Column 0 (ICAO, looked up in
// capitals, exact) and column 1 (Info, looked up as a part of a name, any
// case): the waypoint found goes to that position (Route::put) unless a
// drag insertion is armed (`insertArmed`); positions 28 and up hold no
// entry and are refused; an empty text or an unknown code changes nothing.
// Either way the view is to be fitted to the route. Columns 8 (TAS), 9
// (wind dddss) and 12 (fuel flow) in rows 1 and up: the text as a decimal
// integer (0 when it is not one, the end of the int range for one beyond
// it) becomes that input of the row's route position; row 0 has no leg and
// is ignored. Other cells, and negative rows or columns, change nothing.
// Prints the trace lines of each kind of edit.
WorksheetEditResult applyTrueWorksheetEdit(int row, int column, const QString &text,
                                           bool insertArmed, Route &route,
                                           RouteLegInputs &inputs, WaypointTable &waypoints);

// Popup Insert at a route position (a worksheet row translated with
// WorksheetRows): an entry there gets a second copy of itself just before
// it (so it can be overtyped); the position just after the last entry gets
// an empty entry appended (waypoint index 1 when the route is empty).
// False, nothing changed, on a full route or any other position.
bool insertAtRoutePosition(Route &route, int position);

// Popup Delete at a route position: removes that entry; false, nothing
// changed, when the route holds no entry there.
bool deleteRoutePosition(Route &route, int position);

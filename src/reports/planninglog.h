#pragma once

#include <QString>

class Worksheet;

// The planning log: the whole route as the magnetic result shows it, read
// from the worksheets' cell texts as they stand (never from the route).

// Fixed-width text, 84 characters a line, each line ended by "\n": a
// border, the headings ICAO, Info, Trk, Dis, TAS, Wind, Hdg, GS, Time and
// Fuel, a border, one line per route row holding the result's columns 0 to
// 9, and a border. No route rows give the headings and borders alone.
QString planningLogText(const Worksheet &result);

// HTML: the header block, a table of the route rows (result columns 0 to
// 9, each waypoint's position and elevation from the true worksheet under
// its Info) and the result's totals row. The fuel heading names the unit
// of `units` (not 0: US gallons, 0: litres). Cell texts are HTML-escaped.
QString planningLogHtml(const Worksheet &trueSheet, const Worksheet &result, int units);

#pragma once

#include <QString>

class Worksheet;

// The flight log: a kneeboard form listing each check point of the route
// with a box for the leg that follows it (heading, distance, fuel, ground
// speed, estimated elapsed time and a blank flight-level box), read from
// the worksheets' cell texts as they stand. Fuel is named in the unit of
// `units` (not 0: US gallons "usg", 0: litres "lit").

// Fixed-width text, each line ended by "\n": a border, the headings Hdg,
// Dis, Fuel, GS, EET and FL, a border; then per route row an empty line,
// "ICAO - Info", "lat lon  (elevft)", an empty line, and the box of the leg
// that follows (none after the last row). Borders and the lines holding
// texts are 81 characters long, the empty lines of a box 84.
QString flightLogText(const Worksheet &trueSheet, const Worksheet &result, int units);

// HTML: the header block, a table with one row per check point and one per
// following leg, and a summary of total distance, fuel and time from the
// result's totals row. Cell texts are HTML-escaped.
QString flightLogHtml(const Worksheet &trueSheet, const Worksheet &result, int units);

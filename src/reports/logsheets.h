#pragma once

#include <QString>

class Worksheet;

// What every log reads from the worksheets as they stand.

// Number of route rows of the magnetic result: the rows above the "---"
// row that precedes its totals row (Worksheet::totalsRow). 0 while the
// result holds no totals.
int logRouteRows(const Worksheet &result);

// The fuel unit the logs name: "usg" when `units` is not 0 (US gallons),
// "lit" when it is 0 (litres).
QString logFuelUnit(int units);

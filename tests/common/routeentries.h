#pragma once

#include "route.h"

#include <QList>

// A route holding `entries` (waypoint indices, at most 28) in that order,
// as a loaded route file would set it; its saved mark and undo copy are
// those of a new route.
Route routeOf(const QList<int> &entries);

// The route's entries from 0 to count - 1.
QList<int> entriesOf(const Route &route);
